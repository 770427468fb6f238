// regscrub's own language reader and the file-size text of its backup list.

#include <gtest/gtest.h>

#include "common/modLanguage.h"
#include "platform/files.h"
#include "platform/winfacts.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"
#include "support/scratch.h"

namespace {

// Every line gets its CR LF, the last one too, and an empty element becomes a blank line.
std::wstring file(std::initializer_list<std::wstring> lines) {
  std::wstring text;
  for (auto& l : lines) text += l + L"\r\n";
  return text;
}

// Numbered 0000, so a parse stores the header text itself as entry 0.
const std::wstring H = L"0000 " + std::wstring(modLanguage::LanguageFileHeader);

}  // namespace

// A result of 1 doesn't mean reading stopped: after "1201 x" and "9999 y" are refused, "0101 b"
// still lands in entry 101, and a wrong header still lets entry 63 in.
TEST(RegscrubLanguage, CaseTable) {
  struct Case {
    const char* name;
    std::wstring text;
    int result;
    // Index checked after the parse; -1 where only the result matters.
    int entry;
    std::wstring expected;
  } cases[] = {
      {"four and three digits", file({H, L"1023 Install Folder", L"137 Load failed"}), 0, 1023, L"Install Folder"},
      {"three digits and a blank", file({H, L"137 Load failed"}), 0, 137, L"Load failed"},
      {"beyond the table", file({H, L"1201 x"}), 1, 1200, L""},
      {"no number: the line is left out", file({H, L"050 Fifty", L"abcd text"}), 1, 50, L"Fifty"},
      {"five digits are no entry of four", file({H, L"1039 Restored", L"10391 x"}), 1, 1039, L"Restored"},
      {"a sign is no entry number", file({H, L"0070 a", L"-1 x", L"+071 y"}), 1, 70, L"a"},
      {"a fraction is no entry number", file({H, L"1.5 x"}), 1, 1, L""},
      {"the number ends at a blank", file({H, L"12x text"}), 1, 12, L""},
      {"more entries than the table keeps what it read",
       file({H, L"0100 a", L"1201 x", L"9999 y", L"0101 b"}), 1, 101, L"b"},
      {"number alone", file({H, L"0080"}), 0, 80, L""},
      {"no number before any", file({L"abcd text", H}), 1, 0, std::wstring(modLanguage::LanguageFileHeader)},
      {"underscore", file({H, L"0060 First_Second"}), 0, 60, L"First\rSecond"},
      {"comments and blanks", file({H, L";0061 no", L"", L"    ", L"0061 yes"}), 0, 61, L"yes"},
      {"lines are trimmed first", file({H, L"   0062 x  "}), 0, 62, L"x"},
      {"lone tab skipped", file({H, L"\t", L"  \t "}), 0, -1, L""},
      {"lone LF skipped", H + L"\r\n\n\r\n", 0, -1, L""},
      {"header differs in one character", file({L"0000 " + std::wstring(modLanguage::LanguageFileHeader.substr(1)),
                                                L"0063 x"}),
       1, 63, L"x"},
      {"negative number", file({H, L"-1 x"}), 1, -1, L""},
      {"beyond 16 bits", file({H, L"0070 a", L"99999 x"}), 1, 70, L"a"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With 1201 elements the last index is 1200, so 1201 is the first number refused. A fresh
    // table for each case keeps texts of an earlier one out.
    std::vector<std::wstring> table(1201);
    EXPECT_EQ(FileString::ParseLanguageText(c.text, table), c.result);
    if (c.entry >= 0) {
      EXPECT_EQ(table[c.entry], c.expected);
    }
  }
}

// A file that fails to load changes no entry of the table the windows
// show, the confirmation texts included.
TEST(RegscrubLanguage, AFileThatFailsChangesNothing) {
  testing_support::ScratchFolder folder(L"reglang-fails");
  auto put = [&](const std::wstring& text) {
    // Each character is cut to one byte, so the texts passed in must fit in single bytes.
    std::string bytes(text.begin(), text.end());
    platform::files().writeFile(folder / L"t.lng", std::as_bytes(std::span(bytes)));
    return folder / L"t.lng";
  };
  // The table is shared by the whole program, so it is put back at the end.
  const auto saved = RegBrizel::LanguageTable;
  RegBrizel::LanguageTable.assign(RegBrizel::kLanguageTableSize, L"");
  ASSERT_EQ(FileString::LoadLanguageFile(put(file({H, L"1028 Invalid Registry Entry", L"0137 Failed"}))), 0);
  // The second text has a good header and a valid 1028 line ahead of the bad one.
  // ParseLanguageText alone would already have stored "Damaged", so the load may only take over a
  // table once the whole text has passed.
  const std::pair<const char*, std::wstring> damaged[] = {
      {"wrong header", file({L"0000 Old header", L"1028 Damaged", L"0137 Damaged"})},
      {"a line without a number", file({H, L"1028 Damaged", L"abcd text"})},
  };
  for (auto& [name, text] : damaged) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FileString::LoadLanguageFile(put(text)), 1);
    EXPECT_EQ(RegBrizel::LanguageTable[1028], L"Invalid Registry Entry");
    EXPECT_EQ(RegBrizel::LanguageTable[137], L"Failed");
    EXPECT_EQ(RegBrizel::LanguageTable[0], modLanguage::LanguageFileHeader);
  }
  RegBrizel::LanguageTable = saved;
}

// The unit is chosen from the byte count before rounding: 1048575 is still below 1 MB and so reads
// 1024 KB. Whole KB round halves to the even number, 1.5 and 2.5 both giving 2. MB keep up to two
// decimals without trailing zeros: 1100000 / 1048576 = 1.049, shown as 1.05.
TEST(RegscrubLanguage, SizeTexts) {
  struct Row {
    std::uint64_t bytes;
    const wchar_t* text;
  } rows[] = {{0, L"0 Byte"},        {512, L"512 Byte"}, {1023, L"1023 Byte"}, {1024, L"1 KB"},
              {1536, L"2 KB"},       {2560, L"2 KB"},    {1048575, L"1024 KB"}, {1048576, L"1 MB"},
              {1572864, L"1.5 MB"},  {1100000, L"1.05 MB"}};
  for (auto& r : rows) EXPECT_EQ(FileString::SizeText(r.bytes), r.text) << r.bytes;
  auto locale = platform::userLocale();
  // Only the separator differs from the user's own locale, so the comma in the result can come
  // from nowhere else.
  locale.decimalSeparator = L",";
  platform::setWindowsFacts(std::nullopt, locale);
  EXPECT_EQ(FileString::SizeText(1572864), L"1,5 MB");
  // Drops the replaced locale, which would otherwise carry over into later tests.
  platform::setWindowsFacts(std::nullopt, std::nullopt);
  // A file that isn't there gives no text at all, as distinct from "0 Byte" for an empty one.
  EXPECT_FALSE(FileString::FileSizeText(L"C:\\no\\such.reg"));
}
