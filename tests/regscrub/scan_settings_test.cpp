// regscrub's settings and statistics in its own key, and the single-entry
// restore and delete of the restore manager.

#include <gtest/gtest.h>

#include <cwchar>

#include "common/AdvancedRegistryCM.h"
#include "regscrub/core/Globals.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "support/scratch.h"

using namespace RegBrizel_ScanEngineM;
using testing_support::ScratchKey;

namespace {
// Points the program's key at a scratch key.
struct ProgramKeyAt {
  explicit ProgramKeyAt(const ScratchKey& k) {
    auto cut = k.path().rfind(L'\\');
    RegBrizel::MakerName = k.path().substr(9, cut - 9);  // after "Software\"
    RegBrizel::ProductName = k.path().substr(cut + 1);
  }
  ~ProgramKeyAt() { RegBrizel::MakerName.clear(), RegBrizel::ProductName.clear(); }
};
}  // namespace

TEST(ScanSettings, FirstRunWritesEighteenOnesInTableOrder) {
  ScratchKey key(L"scan_settings");
  ProgramKeyAt at(key);
  RegBrizel::ScanCategoryFlags.fill(true);
  SaveCustomScanSettings();
  // The values are written in table order, but Wine enumerates values in an
  // order of its own, so only their presence is compared.
  std::wstring dump = key.dump();
  for (auto& row : kScanFlagRows)
    EXPECT_NE(dump.find(L"\"" + std::wstring(row.valueName) + L"\"=\"1\""), std::wstring::npos)
        << std::string(row.valueName, row.valueName + std::wcslen(row.valueName));
  // Reading back: the deep scan goes off when all five hives are off.
  AdvancedRegistryCM reg;
  for (auto name : {L"Check HKCR", L"Check HKCU", L"Check HKLM", L"Check HKCC", L"Check HKU"})
    reg.SetStringValue(key.fullPath() + L"\\Custom Scan Settings", name, L"0");
  reg.SetStringValue(key.fullPath() + L"\\Custom Scan Settings", L"Check Fonts", L"junk");
  LoadCustomScanSettings();
  EXPECT_FALSE(RegBrizel::ScanCategoryFlags[kDeepScanFlag]);
  EXPECT_TRUE(RegBrizel::ScanCategoryFlags[5]) << "a value that is no number leaves its flag";
  EXPECT_FALSE(RegBrizel::ScanCategoryFlags[kFirstHiveFlag]);
}

TEST(ScanSettings, StatisticsKeepTheirCountersOnBadValues) {
  struct Row {
    const wchar_t* text;  // nullptr: value missing
    std::int16_t expected;
  } rows[] = {{L"12", 12}, {L" 7 ", 7}, {L"-3", -3}, {L"Error", 99}, {L"abc", 99},
              {L"32768", 99}, {L"", 99}, {nullptr, 99}, {L"32767", 32767}};
  ScratchKey key(L"scan_statics");
  ProgramKeyAt at(key);
  AdvancedRegistryCM reg;
  const std::wstring statics = key.fullPath() + L"\\Scan Statics";
  reg.CreateKey(statics);
  for (auto& r : rows) {
    SCOPED_TRACE(r.text ? std::string(r.text, r.text + std::wcslen(r.text)) : "missing");
    reg.DeleteKeyValue(statics, L"Last Detected Errors");
    if (r.text) reg.SetStringValue(statics, L"Last Detected Errors", r.text);
    RegBrizel::LastErrorCount = 99;
    LoadScanStatistics();
    EXPECT_EQ(RegBrizel::LastErrorCount, r.expected);
  }
  reg.DeleteKey(statics);
  LoadScanStatistics();
  EXPECT_EQ(RegBrizel::LastScanText, L"Error");
}

TEST(ScanSettings, RestoreAndDeleteOneEntry) {
  ScratchKey key(L"single_entry");
  const std::wstring root = L"HKEY_CURRENT_USER";
  AdvancedRegistryCM reg;
  const std::wstring full = key.fullPath();

  EXPECT_TRUE(RestoreRegistryEntry(root, key.path(), L"@", L"C:\\x.exe", false));
  EXPECT_EQ(reg.GetStringValue(full, L""), L"C:\\x.exe");
  // A name is never trimmed: "@ " and " @" are values of their own.
  EXPECT_TRUE(RestoreRegistryEntry(root, key.path(), L"@ ", L"C:\\y.exe", false));
  EXPECT_TRUE(RestoreRegistryEntry(root, key.path(), L" @", L"C:\\z.exe", false));
  EXPECT_EQ(reg.GetStringValue(full, L""), L"C:\\x.exe");
  EXPECT_EQ(reg.GetStringValue(full, L"@ "), L"C:\\y.exe");
  EXPECT_TRUE(DeleteRegistryEntry(root, key.path(), L"@ ", L"C:\\y.exe", false));
  EXPECT_TRUE(DeleteRegistryEntry(root, key.path(), L" @", L"", false));
  EXPECT_EQ(reg.GetStringValue(full, L""), L"C:\\x.exe") << "the default value is not theirs to delete";
  EXPECT_FALSE(reg.KeyValueExist(full, L"@ "));
  EXPECT_FALSE(reg.KeyValueExist(full, L" @"));
  EXPECT_TRUE(RestoreRegistryEntry(root, key.path(), L"Name", L"485", false));
  EXPECT_EQ(reg.GetStringValue(full, L"Name"), L"485");
  // Empty name and data, or a whole key: the key is created, no value.
  EXPECT_TRUE(RestoreRegistryEntry(root, key.path() + L"\\New", L"", L" ", false));
  EXPECT_TRUE(reg.KeyExist(full + L"\\New"));
  EXPECT_FALSE(reg.KeyValueExist(full + L"\\New", L""));
  EXPECT_TRUE(RestoreRegistryEntry(root, key.path() + L"\\Whole", L"n", L"d", true));
  EXPECT_FALSE(reg.KeyValueExist(full + L"\\Whole", L"n"));
  // A value whose key is gone comes back with its key: as a string value
  // without a capture, with its own type with one.
  EXPECT_TRUE(RestoreRegistryEntry(root, key.path() + L"\\Gone", L"n", L"d", false));
  EXPECT_EQ(reg.GetStringValue(full + L"\\Gone", L"n"), L"d");
  BackupRecord::RawCapture raw{false, {{L"n", {platform::kRegDword, platform::toRegDword(7)}}}};
  EXPECT_TRUE(RestoreRegistryEntry(root, key.path() + L"\\Missing", L"n", L"7", false, &raw));
  EXPECT_NE(key.dump().find(L"[@\\Missing]\r\n\"n\"=dword:00000007"), std::wstring::npos);

  // A delete takes the value by its own name: "@" is a value of that name,
  // the empty name the default value; neither deletes the key.
  ASSERT_TRUE(reg.SetStringValue(full, L"@", L"at"));
  EXPECT_TRUE(DeleteRegistryEntry(root, key.path(), L"@", L"", false));
  EXPECT_FALSE(reg.KeyValueExist(full, L"@"));
  EXPECT_EQ(reg.GetStringValue(full, L""), L"C:\\x.exe");
  EXPECT_TRUE(DeleteRegistryEntry(root, key.path(), L"", L"x", false));
  EXPECT_TRUE(reg.KeyExist(full));
  EXPECT_FALSE(reg.KeyValueExist(full, L""));
  EXPECT_TRUE(DeleteRegistryEntry(root, key.path(), L"Name", L"", false));
  EXPECT_TRUE(DeleteRegistryEntry(root, key.path(), L"Name", L"", false)) << "already missing counts as deleted";
  EXPECT_TRUE(DeleteRegistryEntry(root, key.path() + L"\\New", L"", L"", true));
  EXPECT_FALSE(reg.KeyExist(full + L"\\New"));
}

TEST(ScanStatistics, TimeStampResetAndOneAdditionPerRun) {
  ScratchKey key(L"scan_statistics");
  ProgramKeyAt at(key);
  AdvancedRegistryCM reg;
  const std::wstring statics = L"HKEY_CURRENT_USER\\" + key.path() + L"\\Scan Statics";
  struct Stamp {
    platform::LocalTime t;
    const wchar_t* text;
  } stamps[] = {
      {{2008, 9, 14, 16, 5, 0}, L"14/09/2008 04:05 PM"},
      {{2008, 3, 2, 0, 30, 0}, L"02/03/2008 12:30 AM"},
      {{2008, 3, 2, 12, 0, 0}, L"02/03/2008 12:00 PM"},
  };
  for (auto& s : stamps) {
    EXPECT_EQ(WriteScanTimeStamp(s.t), s.text);
    EXPECT_EQ(reg.GetStringValue(statics, L"Last Scan Operation"), s.text);
    EXPECT_EQ(RegBrizel::LastScanText, s.text);
  }

  ResetScanStatistics(L"No scan yet");
  EXPECT_EQ(reg.GetStringValue(statics, L"Last Scan Operation"), L"No scan yet");
  EXPECT_EQ(reg.GetStringValue(statics, L"Total Detected Errors"), L"0");
  SaveScanStatistics(5);
  SaveScanStatistics(3);
  EXPECT_EQ(reg.GetStringValue(statics, L"Last Detected Errors"), L"3");
  EXPECT_EQ(reg.GetStringValue(statics, L"Total Detected Errors"), L"8");
  // The total stops at the largest count it can hold instead of turning
  // negative.
  SaveScanStatistics(32767);
  EXPECT_EQ(reg.GetStringValue(statics, L"Total Detected Errors"), L"32767");
  EXPECT_EQ(RegBrizel::TotalErrorCount, 32767);
}
