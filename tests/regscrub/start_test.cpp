// regscrub's start against the host stand-ins: the first run writes its
// keys, values and marker and makes the backup folder; later starts change
// nothing. The program folder holds the language file that ships.

#include <gtest/gtest.h>

#include <cwchar>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "common/AdvancedRegistryCM.h"
#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "common/modLanguage.h"
#include "platform/files.h"
#include "platform/codepage.h"
#include "platform/host.h"
#include "platform/regfile.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/LanguageApply.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "support/scratch.h"

using namespace platform;

namespace {

// Read in binary mode, so the line ends and the code page bytes arrive unchanged. A file that
// cannot be opened gives an empty string, which SetUp checks for.
std::string shippedLanguageFile() {
  std::ifstream in(std::string(ASSETS_DIR) + "/Lang/English.lng", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Gives a test an empty registry and a program folder that holds just the language file. Message
// boxes are collected in `shown` and answered with OK, so a failing start cannot wait for a user.
class RegscrubStart : public ::testing::Test {
 protected:
  void SetUp() override {
    host::memoryRegistry().clear();
    folder = host::fakeSystem().folder(Folder::ProgramFolder);
    // Removes what an earlier run left, above all a backup folder, which would let the check for a
    // newly made one pass without cause.
    testing_support::removeTree(folder);
    files().createDirectories(folder + L"\\Lang");
    std::string bytes = shippedLanguageFile();
    ASSERT_FALSE(bytes.empty());
    files().writeFile(folder + L"\\Lang\\English.lng",
                      std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    setMessageBoxHook([this](const MessageBoxRequest& r) {
      shown.push_back(r);
      return kIdOk;
    });
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it must be taken out before the object is
    // destroyed.
    setMessageBoxHook({});
    testing_support::removeTree(folder);
    host::memoryRegistry().clear();
  }
  std::wstring folder;
  std::vector<MessageBoxRequest> shown;
  AdvancedRegistryCM reg;
  const std::wstring key = L"HKEY_CURRENT_USER\\Software\\Zentravio\\regscrub";
};

}  // namespace

TEST(ShippedLanguageFile, LoadsCleanlyWithBothReaders) {
  std::wstring text = ansiToWide(shippedLanguageFile());
  std::vector<std::wstring> common(1000), regscrub(1201);
  // This table has 1000 places although the text holds entries up to at least 1035. The result is
  // still 0, so entries beyond the table do not count against the file.
  EXPECT_EQ(modLanguage::ParseLanguageText(text, common), 0);
  EXPECT_EQ(FileString::ParseLanguageText(text, regscrub), 0);
  // Every entry the start and the backup writer show is there.
  for (int entry : {22, 137, 139, 143, 196, 197, 198, 1011, 1024, 1035}) EXPECT_FALSE(regscrub[entry].empty()) << entry;
  EXPECT_TRUE(text.find(L"\r\n") != std::wstring::npos);
  for (auto rows : {std::span<const modLanguage::ControlTexts>(modLanguage::kScanFormTexts),
                    std::span<const modLanguage::ControlTexts>(modLanguage::kMenuFormTexts)})
    for (auto& row : rows) {
      EXPECT_FALSE(regscrub[row.caption].empty()) << row.caption;
      // Tip number 0 means that the control has no tip, so no entry is looked up for it.
      EXPECT_TRUE(row.tip == 0 || !regscrub[row.tip].empty()) << row.tip;
    }
}

TEST(LanguageApply, ScanWindowGetsCaptionsTipsAndTheColon) {
  // The table is global. Blanking it leaves the three entries set below as the only texts, so a
  // control tied to other entries gets an empty caption and tip.
  RegBrizel::LanguageTable.assign(RegBrizel::kLanguageTableSize, L"");
  RegBrizel::LanguageTable[25] = L"Now scanning";
  RegBrizel::LanguageTable[95] = L"Start";
  RegBrizel::LanguageTable[98] = L"Scan now";
  std::vector<std::wstring> seen;
  modLanguage::ApplyScanFormLanguage([&](std::wstring_view control, const std::wstring& caption, const std::wstring& tip) {
    seen.push_back(std::wstring(control) + L"=" + caption + L"|" + tip);
  });
  // One call for each row of the table, also for rows without text, such as NFNoteL. The colon
  // after "Now scanning" is not in the entry, so it is added when the text is applied.
  ASSERT_EQ(seen.size(), std::size(modLanguage::kScanFormTexts));
  EXPECT_EQ(seen.front(), L"NFNoteL=|");
  EXPECT_NE(std::find(seen.begin(), seen.end(), L"StartScanCB=Start|Scan now"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), L"CurrentProcessL=Now scanning:|"), seen.end());
  int menuItems = 0;
  modLanguage::ApplyMenuFormLanguage([&](std::wstring_view, const std::wstring&, const std::wstring&) { ++menuItems; });
  EXPECT_EQ(menuItems, 7);
}

TEST_F(RegscrubStart, FirstRunWritesKeysValuesMarkerAndFolder) {
  RegBrizel_Main_ModuleM::Start();
  EXPECT_TRUE(shown.empty()) << "the language file loads";
  EXPECT_EQ(RegBrizel::LanguageTable[1028], L"File Extensions");
  EXPECT_EQ(RegBrizel::BackupFolder, folder + L"\\RegBackups");
  EXPECT_TRUE(files().isDirectory(RegBrizel::BackupFolder));
  EXPECT_EQ(reg.GetStringValue(key + L"\\{QRV41-TMN82-SETTINGS}", L"FIRSTRUN"), L"1");
  EXPECT_TRUE(reg.KeyExist(key + L"\\Scan Statics"));
  for (auto& row : RegBrizel_ScanEngineM::kScanFlagRows)
    EXPECT_EQ(reg.GetStringValue(key + L"\\Custom Scan Settings", row.valueName), L"1");
  // The language setting is read, never written.
  EXPECT_EQ(SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"-"), L"-");

  // A second start changes nothing.
  reg.SetStringValue(key + L"\\Custom Scan Settings", L"Check Fonts", L"0");
  // Taken after "Check Fonts" was set to 0, so a second start that wrote the defaults again would
  // change the export. It begins one level above regscrub's own key and so also covers keys
  // written beside it.
  const std::wstring before = exportTree(kHkeyCurrentUser, L"Software\\Zentravio");
  RegBrizel_Main_ModuleM::Start();
  EXPECT_EQ(exportTree(kHkeyCurrentUser, L"Software\\Zentravio"), before);

  // A marker that is not "1" is a first run again.
  reg.SetStringValue(key + L"\\{QRV41-TMN82-SETTINGS}", L"FIRSTRUN", L"0");
  // The first run writes the defaults over existing values: "Check Fonts", set to 0 above, is 1
  // again.
  RegBrizel_Main_ModuleM::Start();
  EXPECT_EQ(reg.GetStringValue(key + L"\\Custom Scan Settings", L"Check Fonts"), L"1");
}

// The program's own folders are tested as they are: on a removable drive
// the backup folder is made at start like anywhere else.
TEST_F(RegscrubStart, BackupFolderIsMadeOnARemovableDrive) {
  testing_support::ScratchFolder stick(L"removable");
  host::mappedFiles().mapDrive(L'R', *host::mappedFiles().toHost(stick.path()), DriveType::Removable);
  host::fakeSystem().setFolder(Folder::ProgramFolder, L"R:\\Zentravio");
  files().createDirectories(L"R:\\Zentravio\\Lang");
  // The new program folder needs its own language file, or the start would show an error message
  // and the check on `shown` would fail.
  files().writeFile(L"R:\\Zentravio\\Lang\\English.lng", *files().readFile(folder + L"\\Lang\\English.lng"));
  RegBrizel_Main_ModuleM::Start();
  host::fakeSystem().setFolder(Folder::ProgramFolder, folder);
  host::mappedFiles().unmapDrive(L'R');
  EXPECT_EQ(RegBrizel::BackupFolder, L"R:\\Zentravio\\RegBackups");
  EXPECT_TRUE(std::filesystem::is_directory(*host::mappedFiles().toHost(stick.path()) / "Zentravio" / "RegBackups"));
  EXPECT_TRUE(shown.empty());
}

// Unset, empty and "Error" all lead to English.lng, and a plain file name picks that file. A
// setting with a folder or drive part fails even where it would lead to an existing file, as
// "..\Lang\English.lng" does.
TEST_F(RegscrubStart, LanguageSettingChoosesTheFile) {
  struct Case {
    const wchar_t* setting;  // nullptr: unset
    bool fails;
  } cases[] = {{nullptr, false}, {L"", false},       {L"Error", false},     {L"Other.lng", false},
               {L"Gone.lng", true}, {L"..\\Lang\\English.lng", true}, {L"C:English.lng", true}};
  // The smallest file the reader accepts here: the header as entry 000 and one text. Entry 1028
  // differs from the English one, so it shows which file was loaded.
  std::string other = "000 " + std::string(modLanguage::LanguageFileHeader.begin(), modLanguage::LanguageFileHeader.end()) +
                      "\r\n1028 Other\r\n";
  files().writeFile(folder + L"\\Lang\\Other.lng", std::span(reinterpret_cast<const std::byte*>(other.data()), other.size()));
  for (auto& c : cases) {
    SCOPED_TRACE(c.setting ? std::string(c.setting, c.setting + std::wcslen(c.setting)) : "unset");
    shown.clear();
    if (c.setting)
      SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, c.setting);
    else
      SettingsStore::DeleteSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey);
    // Cleared so that a text loaded by the previous case cannot satisfy this one.
    RegBrizel::LanguageTable[1028].clear();
    RegBrizel_Main_ModuleM::SetProductConstants();
    RegBrizel_Main_ModuleM::LoadStartupLanguage();
    // Must end the test on a mismatch, because shown[0] is read below.
    ASSERT_EQ(shown.size(), c.fails ? 1u : 0u);
    if (c.fails) {
      // The shipped English texts stand in for the file that failed, so the
      // message and the windows are readable.
      EXPECT_EQ(RegBrizel::LanguageTable[1028], L"File Extensions");
      // Without this check, an empty message would equal an empty entry and the next comparison
      // would pass.
      EXPECT_FALSE(RegBrizel::LanguageTable[137].empty());
      EXPECT_EQ(shown[0].text, RegBrizel::LanguageTable[137]);
      EXPECT_EQ(shown[0].title, L"regscrub");
      EXPECT_EQ(shown[0].style, kMbOk | kMbIconError);
    } else {
      EXPECT_EQ(RegBrizel::LanguageTable[1028], c.setting && std::wstring(c.setting) == L"Other.lng" ? L"Other"
                                                                                                    : L"File Extensions");
    }
    // Loading leaves the setting as it was, also when its file failed. An unset one reads back as
    // the default "-".
    EXPECT_EQ(SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"-"),
              c.setting ? c.setting : L"-");
  }
}
