// The common language loader: a table of file texts and what each gives.

#include <gtest/gtest.h>

#include <cwchar>

#include "common/RangeLanguage.h"
#include "common/modLanguage.h"
#include "platform/files.h"
#include "support/scratch.h"

using modLanguage::LanguageFileHeader;

namespace {

// Ends each line, the last included, with CRLF. Cases about other line endings append to H by hand
// instead.
std::wstring file(std::initializer_list<std::wstring> lines) {
  std::wstring text;
  for (auto& l : lines) text += l + L"\r\n";
  return text;
}

// Entry 0 of a good file. The number and blank take four characters, so H.substr(4) is the text a
// load leaves in table[0].
const std::wstring H = L"000 " + std::wstring(LanguageFileHeader);

}  // namespace

TEST(CommonLoader, CaseTable) {
  // The number comes from the first three characters and the text from position 5, then outer
  // spaces go. So "1000 Thousand" reads 100 and " Thousand", giving "Thousand", while "07 Hello"
  // loses its H. A line that reads as 0, such as "abc x", overwrites the header in entry 0 and
  // turns the result to 1.
  struct Case {
    const char* name;
    std::wstring text;
    // 0 when the file is accepted, 1 when it is not. The parser still fills the table on a 1: "021
    // kept" arrives although "-01 x" was dropped.
    int result;
    int entry;  // -1: none checked
    std::wstring expected;
  } cases[] = {
      {"plain entry", file({H, L"007 Seven"}), 0, 7, L"Seven"},
      {"leading zeros and trailing blanks", file({H, L"7   Seven"}), 0, 7, L"Seven"},
      {"text always starts at position 5", file({H, L"07 Hello"}), 0, 7, L"ello"},
      {"three characters give an empty text", file({H, L"008 x", L"008"}), 0, 8, L""},
      {"underscore becomes CR", file({H, L"009 First_Second"}), 0, 9, L"First\rSecond"},
      {"tabs stay, spaces go", file({H, L"010 \tTab\t  "}), 0, 10, L"\tTab\t"},
      {"blank and comment lines", file({H, L"   ", L";011 no", L"", L"011 yes"}), 0, 11, L"yes"},
      {"later line wins", file({H, L"012 a", L"012 b"}), 0, 12, L"b"},
      {"digit blank digit", file({H, L"1 3 thirteen"}), 0, 13, L"thirteen"},
      {"hexadecimal", file({H, L"&HF fifteen"}), 0, 15, L"fifteen"},
      {"four digits land on a tenth", file({H, L"1000 Thousand"}), 0, 100, L"Thousand"},
      {"header may stand last", file({L"020 x", H}), 0, 20, L"x"},
      {"negative number dropped", file({H, L"-01 x", L"021 kept"}), 1, 21, L"kept"},
      {"exponent above the table dropped", file({H, L"9E9 x"}), 1, -1, L""},
      {"tab-only line replaces the header", file({H, L"\t\t"}), 1, 0, L""},
      {"blank then semicolon is an entry", file({H, L" ;x"}), 1, -1, L""},
      {"three letters read 0", file({H, L"abc x"}), 1, 0, L"x"},
      {"wrong header", file({L"000 Not the header", L"022 x"}), 1, 22, L"x"},
      {"bare LF line ends", H + L"\n023 x\n", 1, 23, L""},
      {"lone CR line ends", H + L"\r024 x\r", 0, 24, L"x"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new table for each case, so an expected empty text can also mean that the line was never
    // stored, as with entry 23 after a bare LF.
    std::vector<std::wstring> table(1000);
    EXPECT_EQ(modLanguage::ParseLanguageText(c.text, table), c.result);
    // -1 must not reach the index, where it would turn into a huge unsigned number.
    if (c.entry >= 0) {
      EXPECT_EQ(table[c.entry], c.expected);
    }
  }
}

TEST(CommonLoader, LenientNumbers) {
  struct Row {
    const wchar_t* text;
    // Blanks and line feeds inside the number are skipped, so "1 2" gives 12. Reading stops at the
    // first character that doesn't fit: "+3x" gives 3, and "e5" gives 0 because no digit stands
    // before the exponent.
    double value;
  } rows[] = {{L"007", 7},  {L" 7 ", 7},  {L"1 2", 12}, {L"abc", 0}, {L"-5", -5},  {L"1.5", 1.5},
              {L"1e2", 100}, {L"&H1", 1}, {L"&O7", 7},  {L"&Hz", 0}, {L"1\n2", 12}, {L"", 0},
              {L"+3x", 3}, {L"e5", 0}};
  for (auto& r : rows) {
    SCOPED_TRACE(std::string(r.text, r.text + std::wcslen(r.text)));
    EXPECT_DOUBLE_EQ(modLanguage::LenientNumber(r.text), r.value);
  }
  // Only this tie tells the rule from rounding half up, which would give 3; 3.5 gives 4 either
  // way.
  EXPECT_EQ(modLanguage::RoundHalfEven(2.5), 2);
  EXPECT_EQ(modLanguage::RoundHalfEven(3.5), 4);
}

// Parsing does not clear the table first, so texts from an earlier file show through where the
// later one has no line.
TEST(CommonLoader, ASecondLoadKeepsWhatItDoesNotHold) {
  std::vector<std::wstring> table(1000);
  ASSERT_EQ(modLanguage::ParseLanguageText(file({H, L"605 A605", L"604 A604"}), table), 0);
  ASSERT_EQ(modLanguage::ParseLanguageText(file({H, L"604 B604"}), table), 0);
  EXPECT_EQ(table[605], L"A605");
  EXPECT_EQ(table[604], L"B604");
}

TEST(CommonLoader, MissingFileFailsWithoutApplying) {
  std::vector<std::wstring> table(1000);
  bool applied = false;
  // An empty path fails like a path that does not exist, and the callback stays uncalled.
  EXPECT_EQ(modLanguage::LoadLanguageFile(L"", table, [&] { applied = true; }), 1);
  EXPECT_EQ(modLanguage::LoadLanguageFile(L"C:\\no\\such\\file.lng", table, [&] { applied = true; }), 1);
  EXPECT_FALSE(applied);
}

// A file that fails to load, whatever the reason, changes no text of the
// table that the windows show: not the common table, not a range slice.
TEST(CommonLoader, AFileThatFailsChangesNothing) {
  testing_support::ScratchFolder folder(L"lang-fails");
  // 137 and 604 lie outside the slice 301 to 400. The slice still keeps 137, in failureText, and
  // the text of entry 0, in header.
  const std::wstring good = file({H, L"137 Loaded failure text", L"325 Delete it?", L"604 Yes"});
  // In the second text the bad line stands last, so a loader that stored lines as it read them
  // would already have changed the table.
  const std::pair<const char*, std::wstring> damaged[] = {
      {"wrong header", file({L"000 Not the header", L"137 Damaged", L"325 Damaged", L"604 Damaged"})},
      {"a line out of range", file({H, L"137 Damaged", L"325 Damaged", L"604 Damaged", L"-01 x"})},
  };
  auto writeFile = [&](const std::wstring& text) {
    // Narrows each character to one byte, which holds only for plain ASCII texts like the ones
    // here.
    std::string bytes(text.begin(), text.end());
    std::vector<std::byte> data(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) data[i] = static_cast<std::byte>(bytes[i]);
    platform::files().writeFile(folder / L"test.lng", data);
    return folder / L"test.lng";
  };
  std::vector<std::wstring> table(1000);
  RangeLanguage::Table slice(301, 400);
  ASSERT_EQ(modLanguage::LoadLanguageFile(writeFile(good), table), 0);
  ASSERT_EQ(RangeLanguage::LoadFile(writeFile(good), slice), 0);
  // Nothing is reloaded between the rounds, so the good texts must survive both failures in a row.
  for (auto& [name, text] : damaged) {
    SCOPED_TRACE(name);
    bool applied = false;
    EXPECT_EQ(modLanguage::LoadLanguageFile(writeFile(text), table, [&] { applied = true; }), 1);
    EXPECT_FALSE(applied);
    EXPECT_EQ(table[0], H.substr(4));
    EXPECT_EQ(table[325], L"Delete it?");
    EXPECT_EQ(table[604], L"Yes");
    // The slice is checked against the wrong header only; the out-of-range line is checked on the
    // common table alone.
    if (text.starts_with(L"000 Not")) {
      EXPECT_EQ(RangeLanguage::LoadFile(writeFile(text), slice), 1);
      EXPECT_EQ(slice[325], L"Delete it?");
      EXPECT_EQ(slice.failureText, L"Loaded failure text");
      EXPECT_EQ(slice.header, H.substr(4));
    }
  }
}

TEST(CommonLoader, HeaderIsOneLineOf154Characters) {
  EXPECT_EQ(LanguageFileHeader.size(), 154u);
  // A line break would split the header into two entries, and an underscore would load as CR, so
  // entry 0 could no longer equal it.
  EXPECT_EQ(LanguageFileHeader.find_first_of(L"\r\n_"), std::wstring_view::npos);
}
