// suitehub's portable core against the host stand-ins: the launch table and
// the tray menu that mirrors it, starting a tool (and not starting a missing
// one), the start-up language choice, and the shipped language file, which
// holds every text the launcher shows.

#include <gtest/gtest.h>

#include <cwchar>
#include <fstream>
#include <span>
#include <sstream>

#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "platform/files.h"
#include "platform/host.h"
#include "suitehub/core/LaunchTable.h"
#include "suitehub/core/Main_ModuleM.h"
#include "support/boxes.h"
#include "support/scratch.h"

using namespace platform;

namespace {

std::string shippedLanguageFile() {
  std::ifstream in(std::string(ASSETS_DIR) + "/Lang/English.lng", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::wstring& path, std::string_view bytes) {
  files().writeFile(path, std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
}

std::wstring setting() {
  return SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"<none>");
}

class SuitehubCore : public ::testing::Test {
 protected:
  void SetUp() override {
    host::memoryRegistry().clear();
    host::recordingShell().opened.clear();
    Main_ModuleM::SetProductConstants();
    folder = Main_ModuleM::ProgramFolder;
    testing_support::removeTree(folder);
    files().createDirectories(folder + L"\\Lang");
    Main_ModuleM::LanguageTable.assign(1000, L"");
  }
  void TearDown() override {
    testing_support::removeTree(folder);
    host::memoryRegistry().clear();
  }
  std::wstring folder;
  testing_support::MessageBoxes boxes;
  std::vector<MessageBoxRequest>& shown = boxes.shown;
};

}  // namespace

// Each row of the table by category, as the launcher's picture shows it.
TEST(LaunchTable, RowsByCategory) {
  struct Row {
    int category;
    std::array<const wchar_t*, 4> programs;  // rows 1 to 4; "" hidden
  } rows[] = {
      {0, {L"", L"", L"", L""}},
      {1, {L"", L"diskscrub.exe", L"regscrub.exe", L"webscrub.exe"}},
      {2, {L"startmgr.exe", L"proclist.exe", L"Uninstaller.exe", L"memscrub.exe"}},
      {3, {L"netboost.exe", L"tweaker.exe", L"sysprobe.exe", L""}},
      {4, {L"", L"privscrub.exe", L"fileshred.exe", L""}},
      {5, {L"", L"", L"", L""}},
  };
  for (const Row& r : rows)
    for (int row = 1; row <= 4; ++row) {
      SCOPED_TRACE(testing::Message() << "category " << r.category << " row " << row);
      EXPECT_EQ(LaunchTable::ProgramOf(r.category, row), r.programs[row - 1]);
      EXPECT_EQ(LaunchTable::HotSpotVisible(r.category, row), *r.programs[row - 1] != 0);
    }
  EXPECT_TRUE(LaunchTable::ProgramOf(1, 0).empty());
  EXPECT_TRUE(LaunchTable::ProgramOf(1, 5).empty());
}

// The menu's four submenus offer the programs of the four categories, in
// row order, under the entries 612 to 627, one after the other.
TEST(LaunchTable, TrayMenuMirrorsTheCategories) {
  int entry = LaunchTable::kOpenEntry;
  for (int c = 1; c <= LaunchTable::kCategories; ++c) {
    const auto& category = LaunchTable::kTrayMenu[c - 1];
    EXPECT_EQ(category.entry, ++entry) << c;
    std::vector<std::wstring_view> menu, table;
    for (const auto& tool : category.tools)
      if (tool.entry) {
        EXPECT_EQ(tool.entry, ++entry) << c;
        menu.push_back(tool.file);
      }
    for (int row = 1; row <= LaunchTable::kRows; ++row)
      if (LaunchTable::HotSpotVisible(c, row)) table.push_back(LaunchTable::ProgramOf(c, row));
    EXPECT_EQ(menu, table) << c;
  }
  EXPECT_EQ(LaunchTable::kExitEntry, entry + 1);
}

TEST_F(SuitehubCore, StartsAToolOnlyWhenItsFileIsThere) {
  writeFile(folder + L"\\regscrub.exe", "MZ");
  LaunchTable::StartProgram(folder, L"regscrub.exe");
  LaunchTable::StartProgram(folder, L"diskscrub.exe");  // not in the folder
  LaunchTable::StartProgram(folder, L"");               // a hidden hot-spot
  auto& opened = host::recordingShell().opened;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].file, folder + L"\\regscrub.exe");
  EXPECT_EQ(opened[0].operation, L"");  // the default action
  EXPECT_EQ(opened[0].parameters, L"");
  EXPECT_EQ(opened[0].directory, L"");
  EXPECT_EQ(opened[0].show, kSwShowNormal);
  EXPECT_TRUE(shown.empty());
}

TEST_F(SuitehubCore, EmptySettingBecomesEnglishAndLoads) {
  writeFile(folder + L"\\Lang\\English.lng", shippedLanguageFile());
  int applied = 0;
  EXPECT_EQ(Main_ModuleM::LoadStartupLanguage([&] { ++applied; }), 0);
  EXPECT_EQ(setting(), L"English.lng");
  EXPECT_EQ(applied, 1);
  EXPECT_TRUE(shown.empty());
  // Every text the launcher, its menu and its language window show.
  std::vector<int> entries{137, 997, 998, 999};
  for (int e : LaunchTable::kTileEntries) entries.push_back(e);
  for (int e : {LaunchTable::kHelpEntry, LaunchTable::kAboutEntry, LaunchTable::kSettingsEntry}) entries.push_back(e);
  for (int e = LaunchTable::kOpenEntry; e <= LaunchTable::kExitEntry; ++e) entries.push_back(e);
  for (int e : entries) EXPECT_FALSE(Main_ModuleM::LanguageTable[e].empty()) << "entry " << e;
  EXPECT_EQ(Main_ModuleM::LanguageTable[614], L"Registry Cleaner");
}

// A setting that names a missing file shows entry 137 at every start, under
// the program's title, and stays as it is; the texts stay as they were.
TEST_F(SuitehubCore, MissingLanguageFileShowsTheFailureAndKeepsTheSetting) {
  SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"Klingon.lng");
  Main_ModuleM::LanguageTable[137] = L"cannot load";
  int applied = 0;
  for (int start = 0; start < 2; ++start) EXPECT_EQ(Main_ModuleM::LoadStartupLanguage([&] { ++applied; }), 1);
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(setting(), L"Klingon.lng");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, L"cannot load");
  EXPECT_EQ(shown[0].title, L"Zentravio PC Brizel 2009");
  EXPECT_EQ(shown[0].style, kMbOk | kMbIconError);
}

// With no language file at all the message still says what failed.
TEST_F(SuitehubCore, NoLanguageFileAtAllStillGivesAReadableMessage) {
  SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"Klingon.lng");
  Main_ModuleM::LanguageTable.assign(Main_ModuleM::LanguageTable.size(), L"");
  EXPECT_EQ(Main_ModuleM::LoadStartupLanguage([] {}), 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(L"Klingon.lng"), std::wstring::npos);
}

// With the shipped English file at hand, a missing or damaged chosen file
// still fails and keeps the setting, but the English texts stand in for it:
// the message and the launcher are readable.
TEST_F(SuitehubCore, FailedLanguageFileFallsBackToTheEnglishTexts) {
  writeFile(folder + L"\\Lang\\English.lng", shippedLanguageFile());
  writeFile(folder + L"\\Lang\\Broken.lng", "000 not the header\r\n600 Kaputt\r\n");
  for (const wchar_t* name : {L"Klingon.lng", L"Broken.lng"}) {
    SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
    SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, name);
    Main_ModuleM::LanguageTable.assign(Main_ModuleM::LanguageTable.size(), L"");
    shown.clear();
    int applied = 0;
    EXPECT_EQ(Main_ModuleM::LoadStartupLanguage([&] { ++applied; }), 1);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(Main_ModuleM::LanguageTable[600], L"Cleaning Tools");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].text.empty());
    EXPECT_EQ(shown[0].text, Main_ModuleM::LanguageTable[137]);
    EXPECT_EQ(setting(), name);
  }
}

TEST_F(SuitehubCore, LanguageFilesOfTheLangFolder) {
  // (The host's files carry no hidden attribute; the window test on Wine
  // leaves out a hidden file.)
  for (const wchar_t* name : {L"English.lng", L"Deutsch.LNG", L"notes.txt"}) writeFile(folder + L"\\Lang\\" + name, "x");
  files().createDirectory(folder + L"\\Lang\\Folder.lng");
  EXPECT_EQ(LanguageChoice::LanguageFiles(folder), (std::vector<std::wstring>{L"Deutsch.LNG", L"English.lng"}));
}

TEST_F(SuitehubCore, AboutTexts) {
  EXPECT_EQ(L"Version: " + Main_ModuleM::ProductVersion, L"Version: 4.0");
  EXPECT_EQ(L"Build: " + Main_ModuleM::ProductBuild + L"F", L"Build: 150908F");
  EXPECT_EQ(Main_ModuleM::RightsNotice(), L"Copyright (C) 2003-2008 Zentravio. All rights reserved.");
}
