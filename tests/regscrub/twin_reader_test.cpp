// Reading backup twins back into rows: the line tests, the two record
// layouts, and the raw capture that the writer adds.

#include <gtest/gtest.h>

#include <cwchar>

#include "platform/ui.h"
#include "regscrub/backup/BackupTwinReader.h"

using namespace BackupTwinReader;

// Only the ending is swapped: the time stamp, with its blanks, commas and brackets, and the folder
// pass through as given. The second line differs just in .REG, and the new ending is lower case
// for both.
TEST(TwinReader, TwinPathReplacesTheExtensionInAnyCase) {
  EXPECT_EQ(TwinPath(L"C:\\B", L"Backup (2008-09-14 16,11,37).reg"), L"C:\\B\\Backup (2008-09-14 16,11,37).qxreg");
  EXPECT_EQ(TwinPath(L"C:\\B", L"Backup (2008-09-14 16,11,37).REG"), L"C:\\B\\Backup (2008-09-14 16,11,37).qxreg");
}

TEST(TwinReader, LineTests) {
  // Both tests look at the start of the line and ignore case. A comment may begin with the letters
  // rem, with no word end needed, so "Removed" counts as one while "re" is too short. A record
  // must start with hkey, so a bracketed key line is neither.
  struct Row {
    const wchar_t* line;
    bool comment, record;
  } rows[] = {
      {L"", false, false},          {L";x", true, false},        {L"'x", true, false},
      {L"//x", true, false},        {L"REMARK", true, false},    {L"Removed", true, false},
      {L"re", false, false},        {L"hkey_x", false, true},    {L"[HKEY_CURRENT_USER]", false, false},
      {L"HKE", false, false},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(std::string(r.line, r.line + std::wcslen(r.line)));
    EXPECT_EQ(IsCommentLine(r.line), r.comment);
    EXPECT_EQ(IsRecordLine(r.line), r.record);
  }
}

TEST(TwinReader, FormatIsDecidedByTheFirstDataLine) {
  // 0 means no layout was recognised, 1 the *_Q@X_* separator and 2 the ^_Q@X_^ one, in either
  // letter case. Comment and blank lines are passed over, but the first other line settles the
  // matter: after "something else" the valid record below it no longer counts. A line holding both
  // separators is layout 1.
  struct Row {
    const wchar_t* text;
    int format;
  } rows[] = {
      {L";header\r\n\r\n;more\r\n", 0},
      {L"", 0},
      {L";h\r\n   ; word\r\nHKEY_A^_Q@X_^b\r\n", 2},
      {L"HKEY_A\\b*_Q@X_*n*_q@x_*d\r\n", 1},
      {L"HKEY_A*_Q@X_*b^_Q@X_^c\r\n", 1},
      {L"rem x\r\nsomething else\r\nHKEY_A^_Q@X_^b\r\n", 0},
      {L"  HKEY_A^_q@x_^b  ", 2},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(std::string(r.text, r.text + std::wcslen(r.text)));
    EXPECT_EQ(DetectBackupFormat(r.text), r.format);
  }
}

TEST(TwinReader, RecordsOfBothLayouts) {
  int messages = 0;
  // Counts every message box, so that the checks for 0 below prove the reader stays silent.
  platform::setMessageBoxHook([&](const platform::MessageBoxRequest&) {
    ++messages;
    return platform::kIdOk;
  });
  // Layout 1 has three fields, and the first holds root and subkey together, split at the first
  // backslash. The second line has no backslash: it still gives a row, but with root and subkey
  // empty.
  auto v1 = LoadBackup(L"HKEY_CURRENT_USER\\Software\\Acme*_Q@X_*Path*_Q@X_*C:\\Acme\\acme.exe\r\nHKEYNOSLASH*_Q@X_*a*_Q@X_*b\r\n", 1);
  ASSERT_EQ(v1.size(), 2u);
  EXPECT_EQ(v1[0].root, L"HKEY_CURRENT_USER");
  EXPECT_EQ(v1[0].subKey, L"Software\\Acme");
  EXPECT_EQ(v1[0].valueName, L"Path");
  EXPECT_EQ(v1[0].valueData, L"C:\\Acme\\acme.exe");
  EXPECT_EQ(v1[1].root, L"");
  EXPECT_EQ(v1[1].subKey, L"");
  EXPECT_EQ(messages, 0);

  const std::wstring S = L"^_Q@X_^";
  std::wstring text = L";Registry Brizel Backup File Version 2.1.0\r\n\r\n"
                      L"HKEY_CURRENT_USER" + S + L"Software\\X" + S + L"@" + S + L"C:\\x.exe" + S + L"High" + S + L"Startup\r\n"
                      L"HKEY_CURRENT_USER" + S + L"Software\\Y" + S + L"n" + S + L"d" + S + L"Deleted\r\n"
                      L"HKEY_NO_SEPARATOR\r\n"
                      L"[HKEY_CURRENT_USER\\Software]\r\n"
                      L"HKEY_CURRENT_USER" + S + L"K" + S + L"Count" + S + L"485" + S + L"Low" + S + L"Startup" + S +
                      L"V;43006f0075006e007400,4,e5010000\r\n"
                      L"HKEY_CURRENT_USER" + S + L"K" + S + L"n" + S + L"d" + S + L"Low" + S + L"Startup" + S + L"garbage\r\n";
  int incomplete = -1;
  auto v2 = LoadBackup(text, 2, &incomplete);
  // Eight lines give five rows: the header, the blank line and the bracketed key are no records.
  // HKEY_NO_SEPARATOR keeps its place as an empty row and does not add to the incomplete count.
  ASSERT_EQ(v2.size(), 5u);
  EXPECT_EQ(incomplete, 1) << "the five-field record";
  EXPECT_EQ(v2[0].risk, L"High");
  EXPECT_EQ(v2[0].valueName, L"@");
  EXPECT_EQ(v2[0].category, L"Startup");
  EXPECT_FALSE(v2[0].raw);
  EXPECT_EQ(v2[1].risk, L"Deleted");
  EXPECT_EQ(v2[1].category, L"");
  EXPECT_EQ(v2[2].root, L"");
  EXPECT_EQ(messages, 0) << "the reader shows no message; its caller sums up incomplete records";
  // The seventh field is the raw capture. Its data e5010000, read low byte first, is 0x1e5 = 485,
  // the number that the text field shows.
  ASSERT_TRUE(v2[3].raw);
  EXPECT_FALSE(v2[3].raw->wholeKey);
  ASSERT_EQ(v2[3].raw->values.size(), 1u);
  EXPECT_EQ(v2[3].raw->values[0].name, L"Count");
  EXPECT_EQ(v2[3].raw->values[0].value.type, 4u);
  EXPECT_EQ(v2[3].raw->values[0].value.data.size(), 4u);
  EXPECT_FALSE(v2[4].raw) << "a damaged capture falls back to the texts";
  // The hook refers to the local counter, so it is taken out before the counter goes out of scope.
  platform::setMessageBoxHook({});
}

TEST(TwinReader, RawCaptureDecoding) {
  // A capture is V with exactly one value or K with none or more, each value written as
  // ;name,type,data. Name and data are hex and may be empty, as in ";,3,". A name is made of
  // 16-bit units, four digits each: 4100 is accepted, 4 and 41 are not.
  struct Row {
    const wchar_t* field;
    bool valid;
  } rows[] = {
      {L"V;4100,1,4100", true}, {L"K", true},          {L"K;,3,;4100,4,00000000", true},
      {L"V", false},           {L"V;4100,1,41;4200,1,42", false}, {L"V;4,1,41", false},
      {L"V;41,1,41", false},
      {L"V;41,x,41", false},   {L"V;41,1,4g", false},  {L"X;41,1,41", false},
      {L"", false},            {L"V;41,99999999999,41", false}, {L"Vjunk", false},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(std::string(r.field, r.field + std::wcslen(r.field)));
    auto raw = BackupRecord::DecodeRaw(r.field);
    EXPECT_EQ(raw.has_value(), r.valid);
    if (raw) {
      // Encoding a decoded capture must give back the same characters, so a capture can be read
      // and written again without changing the twin.
      EXPECT_EQ(BackupRecord::EncodeRaw(*raw), r.field);
    }
  }
}

TEST(TwinReader, TheOtherLayoutsSeparatorStaysInTheData) {
  const std::wstring S = L"^_Q@X_^", V1 = L"*_Q@X_*";
  // No count can be -1, so the 0 expected below must have been stored by LoadBackup.
  int incomplete = -1;
  // Fields are split only at the separator of the format passed in, so the other one survives as
  // part of the value data.
  auto v2 = LoadBackup(L"HKEY_CURRENT_USER" + S + L"K" + S + L"n" + S + L"a" + V1 + L"b" + S + L"Low" + S + L"Fonts\r\n",
                       2, &incomplete);
  ASSERT_EQ(v2.size(), 1u);
  EXPECT_EQ(v2[0].valueData, L"a" + V1 + L"b");
  EXPECT_EQ(v2[0].category, L"Fonts");
  auto v1 = LoadBackup(L"HKEY_CURRENT_USER\\K" + V1 + L"n" + V1 + L"x" + S + L"y\r\n", 1, &incomplete);
  ASSERT_EQ(v1.size(), 1u);
  EXPECT_EQ(v1[0].valueData, L"x" + S + L"y");
  EXPECT_EQ(incomplete, 0);
  // A record line of the wrong layout in a six-field twin is a row of empty
  // fields, and no incomplete record.
  auto wrong = LoadBackup(L"HKEY_CURRENT_USER\\K" + V1 + L"n" + V1 + L"d\r\n", 2, &incomplete);
  // Without a ^_Q@X_^ in it the line is a single field, the same case as HKEY_NO_SEPARATOR above.
  ASSERT_EQ(wrong.size(), 1u);
  EXPECT_EQ(wrong[0].root, L"");
  EXPECT_EQ(incomplete, 0);
}
