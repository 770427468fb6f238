// The range language loader: which lines land in a program's slice, the
// header check, and the start-up choice with its failure message.

#include <gtest/gtest.h>

#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "common/modLanguage.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "privacy/core/LangM.h"
#include "support/boxes.h"
#include "support/scratch.h"

using LangM::RangeTable;

namespace {

// Ends each line with CR LF, the last one too, so a case lists bare lines and the loader still
// sees a complete text file.
std::wstring file(std::initializer_list<std::wstring> lines) {
  std::wstring text;
  for (auto& l : lines) text += l + L"\r\n";
  return text;
}

// Entry 0 carries the header, and ParseRange returns 0 only if that entry holds LanguageFileHeader
// at the end.
const std::wstring H = L"000 " + std::wstring(modLanguage::LanguageFileHeader);

}  // namespace

TEST(RangeLoader, Lines) {
  // The first three characters of a line are its number, so "1005 thousand" is entry 100 and falls
  // outside 401 to 500. An expected empty text means that the entry was not taken into the slice.
  struct Case {
    const char* what;
    int first, last;
    std::wstring text;
    // 0 when the header agrees, 1 when it does not. A 1 does not mean an empty table: with a wrong
    // header entry 402 is still filled, so a caller has to look at the result before using the
    // entries.
    int result;
    int entry;
    std::wstring expected;
  } cases[] = {
      {"first entry of privscrub", 401, 500, file({H, L"401 Select all"}), 0, 401, L"Select all"},
      {"last entry of privscrub", 401, 500, file({H, L"500 Last"}), 0, 500, L"Last"},
      {"tweaker keeps 200", 200, 300, file({H, L"200 low"}), 0, 200, L"low"},
      {"tweaker keeps 300", 200, 300, file({H, L"300 high"}), 0, 300, L"high"},
      {"199 is another program's", 200, 300, file({H, L"199 other"}), 0, 199, L""},
      {"301 is another program's", 200, 300, file({H, L"301 other"}), 0, 301, L""},
      {"underscore becomes a carriage return", 401, 500, file({H, L"405 Soft_ware"}), 0, 405, L"Soft\rware"},
      {"trimmed of blanks", 401, 500, file({H, L"406    Windows   "}), 0, 406, L"Windows"},
      {"later line replaces", 401, 500, file({H, L"407 a", L"407 b"}), 0, 407, L"b"},
      {"comment and blank lines skipped", 401, 500, file({H, L";408 no", L"   ", L"408 yes"}), 0, 408, L"yes"},
      {"four digits read as a tenth", 401, 500, file({H, L"1005 thousand"}), 0, 100, L""},
      {"wrong header still fills", 401, 500, file({L"000 Another header", L"402 Clean"}), 1, 402, L"Clean"},
      {"header missing", 401, 500, file({L"402 Clean"}), 1, 402, L"Clean"},
      {"no number replaces the header", 401, 500, file({H, L"abc text"}), 1, 401, L""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RangeTable table(c.first, c.last);
    EXPECT_EQ(LangM::ParseRange(c.text, table), c.result);
    // Some cases ask for an entry outside first to last, such as 199 in a table of 200 to 300; the
    // table must answer with an empty text there.
    EXPECT_EQ(table[c.entry], c.expected);
  }
}

TEST(RangeLoader, HeaderAndFailureMessageKeptBesideTheRange) {
  RangeTable table(401, 500);
  // The header comes last here and still counts, so it is judged after all lines are read. Entry
  // 137 lies outside 401 to 500 as well, but is kept in failureMessage.
  EXPECT_EQ(LangM::ParseRange(file({L"  7 seven", L"137 Could not load", H}), table), 0);
  EXPECT_EQ(table.header, modLanguage::LanguageFileHeader);
  EXPECT_EQ(table.failureMessage, L"Could not load");
  EXPECT_EQ(table[7], L"") << "two blanks and a 7 are entry 7, outside the range";

  // A line without a number is entry 0 and replaces the header, unless it
  // is the header itself.
  RangeTable same(401, 500);
  EXPECT_EQ(LangM::ParseRange(file({H, L"xyz " + std::wstring(modLanguage::LanguageFileHeader)}), same), 0);
}

TEST(RangeLoader, FilesAndStartUpChoice) {
  testing_support::ScratchFolder program(L"privlang");
  auto& f = platform::files();
  f.createDirectories(program / L"Lang");
  // Copies the header one wide character to one byte, which holds as long as the header is plain
  // ASCII.
  std::string good = "000 " + std::string(modLanguage::LanguageFileHeader.begin(), modLanguage::LanguageFileHeader.end()) +
                     "\r\n137 Load failed\r\n401 Select all\r\n";
  // Its 401 differs from the good file's, so a table wrongly taken over would show "Tout".
  std::string bad = "000 Old header\r\n137 Load failed\r\n401 Tout\r\n";
  f.writeFile(program / L"Lang\\English.lng", std::as_bytes(std::span(good)));
  f.writeFile(program / L"Lang\\Bad.lng", std::as_bytes(std::span(bad)));

  RangeTable table(401, 500);
  // No path and no such file give the same 1 as a wrong header; the caller cannot tell them apart
  // by the result.
  EXPECT_EQ(LangM::LoadLanguageFile(L"", table), 1);
  EXPECT_EQ(LangM::LoadLanguageFile(program / L"Lang\\Missing.lng", table), 1);
  EXPECT_EQ(LangM::LoadLanguageFile(program / L"Lang\\English.lng", table), 0);
  EXPECT_EQ(table[401], L"Select all");
  // A file that fails its header check changes nothing of what was loaded.
  EXPECT_EQ(LangM::LoadLanguageFile(program / L"Lang\\Bad.lng", table), 1);
  EXPECT_EQ(table[401], L"Select all");
  EXPECT_EQ(table.header, modLanguage::LanguageFileHeader);

  using namespace LanguageChoice;
  // The default is a text nobody would store, so a setting that does not exist can be told from
  // one that is empty. The end of the test needs this to decide between deleting and saving.
  const std::wstring saved = SettingsStore::GetSetting(kApp, kSection, kKey, L"\x1");
  {
    // An empty setting: English.lng is written into it and loaded.
    SettingsStore::DeleteSetting(kApp, kSection, kKey);
    // Made anew in each block, so that shown holds just the boxes of that block's start-up.
    testing_support::MessageBoxes boxes;
    RangeTable start(401, 500);
    EXPECT_EQ(LangM::LoadStartupLanguage(program.path(), start), 0);
    EXPECT_EQ(SettingsStore::GetSetting(kApp, kSection, kKey), L"English.lng");
    EXPECT_EQ(start[401], L"Select all");
    EXPECT_TRUE(boxes.shown.empty());
  }
  {
    // Another header: the table stays as it was, and the failure is shown
    // with the critical icon.
    SettingsStore::SaveSetting(kApp, kSection, kKey, L"Bad.lng");
    testing_support::MessageBoxes boxes;
    RangeTable start(401, 500);
    EXPECT_EQ(LangM::LoadStartupLanguage(program.path(), start), 1);
    EXPECT_EQ(start[401], L"");
    ASSERT_EQ(boxes.shown.size(), 1u);
    // Bad.lng does have an entry 137, "Load failed", but a rejected file hands nothing over, its
    // failure message included. The fixed English text is shown instead.
    EXPECT_EQ(boxes.shown[0].text, L"The language file could not be loaded.");
    // The icon sits in bits 4 to 7 of a message box style; the mask drops the button and
    // default-button bits.
    EXPECT_EQ(boxes.shown[0].style & 0xF0, platform::kMbIconError);
  }
  {
    // A missing file gives no entry 137 to show: the box still says what
    // went wrong, and the windows keep their own texts.
    SettingsStore::SaveSetting(kApp, kSection, kKey, L"Missing.lng");
    testing_support::MessageBoxes boxes;
    RangeTable start(401, 500);
    EXPECT_EQ(LangM::LoadStartupLanguage(program.path(), start), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, L"The language file could not be loaded.");
    // Entry 401 is blank in start, so the caller's own text comes back. The older table still
    // holds English.lng, where the same call ignores the fallback.
    EXPECT_EQ(start.textOr(401, L"Select all"), L"Select all");
    EXPECT_EQ(table.textOr(401, L"design"), L"Select all") << "a loaded entry wins";
  }
  // Puts the user's language choice back as it was, including the state of having none.
  if (saved == L"\x1")
    SettingsStore::DeleteSetting(kApp, kSection, kKey);
  else
    SettingsStore::SaveSetting(kApp, kSection, kKey, saved);
}
