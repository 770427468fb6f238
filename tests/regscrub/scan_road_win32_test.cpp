// regscrub.exe as a user drives it, in a registry seeded with broken entries
// of nine categories: splash, main window, scan, Next, Fix and Finish. The
// test reads the real windows (list-view rows, buttons, message boxes), the
// backup pair on disk and the registry afterwards, and saves a screenshot of
// every page. It also closes the window during a scan (refused), and stops
// and restarts a scan.

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <set>

#include "common/AdvancedRegistryCM.h"
#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/registry.h"
#include "remote_window_win32.h"
#include "seeded_entry_win32.h"
#include "support/screenshot_win32.h"

using namespace platform;

namespace {

constexpr wchar_t kFolder[] = L"C:\\Program Files\\Zentravio";
constexpr wchar_t kExe[] = L"C:\\Program Files\\Zentravio\\regscrub.exe";
constexpr wchar_t kStatics[] = L"HKEY_CURRENT_USER\\Software\\Zentravio\\regscrub\\Scan Statics";
constexpr wchar_t kGone[] = L"C:\\ZtScanRoadGone";

// One broken entry that the scan must report under its category title.
struct Seed {
  const wchar_t* root;
  const wchar_t* key;
  const wchar_t* name;  // nullptr: the key itself is the entry
  std::wstring data;
  const wchar_t* category;  // English title
  const wchar_t* risk;
  // The backup cannot hold it intact (a line break in its name): the fix
  // leaves it in the registry and reports it as not fixed.
  bool refused = false;
};

std::vector<Seed> seeds() {
  const std::wstring gone = kGone;
  return {
      {L"HKEY_CURRENT_USER", L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"ZtRoadRun", gone + L"\\run.exe",
       L"System Start-up", L"High"},
      {L"HKEY_CURRENT_USER", L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"ZtRoad\nTwoLines",
       gone + L"\\two.exe", L"System Start-up", L"High", true},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDlls",
       L"C:\\ZtScanRoadGone\\shared.dll", L"1", L"Shared DLLs", L"High"},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZtRoad", L"UninstallString",
       L"\"" + gone + L"\\uninst.exe\" /x", L"Add/Remove Programs", L"High"},
      {L"HKEY_CURRENT_USER", L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.ztroad\\OpenWithList",
       nullptr, L"", L"File Extensions", nullptr},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"Zt Road (TrueType)",
       L"ztroadgone.ttf", L"Fonts", L"High"},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\HTML Help", L"ztroad.chm", L"C:\\windows",
       L"Help Files", L"Low"},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ztroad.exe", L"",
       gone + L"\\ztroad.exe", L"Application Paths", L"High"},
      {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
       L"ZtRoadFolder", gone + L"\\Folder", L"Shell Folders", nullptr},
      {L"HKEY_CLASSES_ROOT", L"CLSID\\{5A7E0000-0000-4000-8000-00000000ZT01}\\InprocServer32", L"",
       gone + L"\\ztroad.dll", L"ActiveX and COM", L"High"},
  };
}

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

RegHandle rootOf(const wchar_t* name) { return AdvancedRegistryCM::RootFromName(name); }

void plant(const Seed& s) {
  AdvancedRegistryCM reg;
  const std::wstring key = std::wstring(s.root) + L"\\" + s.key;
  ASSERT_TRUE(reg.CreateKey(key)) << narrow(key);
  if (s.name) {
    ASSERT_TRUE(reg.SetStringValue(key, s.name, s.data)) << narrow(s.name);
  }
}

bool present(const Seed& s) { return seeded::entryPresent(s.root, s.key, s.name); }

void removeSeeds() {
  for (auto& s : seeds()) {
    if (s.name) {
      RegKey key;
      if (registry().openKey(rootOf(s.root), s.key, RegAccess::Write, *key.put()) == kErrorSuccess)
        registry().deleteValue(key.get(), s.name);
    }
  }
  deleteTree(rootOf(L"HKEY_LOCAL_MACHINE"), L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZtRoad");
  deleteTree(rootOf(L"HKEY_CURRENT_USER"), L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.ztroad");
  deleteTree(rootOf(L"HKEY_LOCAL_MACHINE"), L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ztroad.exe");
  deleteTree(rootOf(L"HKEY_CLASSES_ROOT"), L"CLSID\\{5A7E0000-0000-4000-8000-00000000ZT01}");
}

struct Running {
  PROCESS_INFORMATION pi{};
  Running() {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    std::wstring cmd = L"\"" + std::wstring(kExe) + L"\"";
    if (!CreateProcessW(kExe, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, kFolder, &si, &pi)) pi = {};
  }
  ~Running() {
    if (!pi.hProcess) return;
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  DWORD pid() const { return pi.dwProcessId; }
};

bool isForm(HWND h) { return remote::className(h) == L"ZentravioForm"; }
bool isTopMost(HWND h) { return GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST; }
HWND listView(HWND form, bool withCheckBoxes) {
  for (HWND h : remote::children(form))
    if (remote::className(h) == L"SysListView32" && remote::hasCheckBoxes(h) == withCheckBoxes) return h;
  return nullptr;
}
bool isScanWindow(HWND h) { return isForm(h) && listView(h, false); }
bool isMainWindow(HWND h) { return isForm(h) && !isTopMost(h) && !listView(h, false) && remote::text(h) == L"regscrub"; }

// The middle of the main window's buttons and the about window's Ok, in
// twips of the window's design.
constexpr POINT kScanButton{3480 + 7815 / 2, 3600 + 1095 / 2};
constexpr POINT kAboutButton{240 + 2655 / 2, 3250 + 495 / 2};
constexpr POINT kLanguageButton{7920 + 1815 / 2, 600 + 735 / 2};
constexpr POINT kAboutOk{4440 + 735 / 2, 180 + 375 / 2};

// Waits until `done` holds, up to `ms`.
template <typename F>
bool waitUntil(F done, DWORD ms) {
  for (DWORD waited = 0; !done(); waited += 50) {
    if (waited >= ms) return false;
    Sleep(50);
  }
  return true;
}

std::wstring statistic(const wchar_t* name) {
  return AdvancedRegistryCM().GetStringValue(kStatics, name).value_or(L"<none>");
}

// The backup pairs in the program's backup folder.
std::set<std::wstring> backups() {
  std::set<std::wstring> names;
  if (auto list = files().listDirectory(std::wstring(kFolder) + L"\\RegBackups"))
    for (auto& e : *list) names.insert(e.name);
  return names;
}


class ScanRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    removeSeeds();
    for (auto& s : seeds()) plant(s);
    savedLang_ = SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"\x1");
    SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"English.lng");
    AdvancedRegistryCM reg;
    reg.CreateKey(kStatics);
    reg.SetStringValue(kStatics, L"Last Detected Errors", L"0");
    reg.SetStringValue(kStatics, L"Total Detected Errors", L"7");
  }
  void TearDown() override {
    removeSeeds();
    if (savedLang_ == L"\x1")
      SettingsStore::DeleteSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey);
    else
      SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, savedLang_);
  }
  // Starts the program and waits for its main window after the splash.
  HWND startToMainWindow(Running& run, bool shoot) {
    if (shoot) {
      HWND splash = remote::waitFor(run.pid(), [](HWND h) { return isForm(h) && isTopMost(h); }, 5000);
      EXPECT_TRUE(splash) << "no splash window";
      if (splash) testing_support::saveScreenshot(splash, L"regscrub_road_1_splash");
    }
    HWND main = remote::waitFor(run.pid(), isMainWindow, 15000);
    if (main && shoot) {
      Sleep(300);
      testing_support::saveScreenshot(main, L"regscrub_road_2_main");
    }
    return main;
  }
  // Presses the main window's big scan button (its caption is entry 2).
  HWND startScan(Running& run, HWND main) {
    remote::clickAt(main, kScanButton.x, kScanButton.y);
    return remote::waitFor(run.pid(), isScanWindow, 10000);
  }
  std::wstring savedLang_;
};

}  // namespace

TEST_F(ScanRoad, ScanNextFixFinishAndHome) {
  const auto before = backups();
  Running run;
  ASSERT_TRUE(run.pi.hProcess) << "regscrub.exe is not installed in the program folder";
  HWND main = startToMainWindow(run, true);
  ASSERT_TRUE(main) << "the main window did not show after the splash";
  HWND scan = startScan(run, main);
  ASSERT_TRUE(scan) << "the scan window did not open";
  EXPECT_FALSE(IsWindowVisible(main)) << "the main window stays hidden while the scan window is open";

  // Closing during the scan is refused with the message, and the scan goes on.
  Sleep(200);
  testing_support::saveScreenshot(scan, L"regscrub_road_3_scanning");
  PostMessageW(scan, WM_CLOSE, 0, 0);
  std::wstring message;
  ASSERT_TRUE(remote::answerMessage(run.pid(), message));
  EXPECT_EQ(message, L"Please wait until the scan has ended,\r\nor press Stop before you close this window.")
      << narrow(message);
  EXPECT_TRUE(IsWindow(scan));

  // The scan ends with Next shown (it may show a message first when a
  // search failed; none is expected here).
  HWND next = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (next = remote::button(scan, L"&Next")) != nullptr; }, 240000))
      << "the scan did not end with Next";
  Sleep(300);  // the window repaints at its next turn
  testing_support::saveScreenshot(scan, L"regscrub_road_4_scan_ended");
  HWND found = listView(scan, false);
  ASSERT_TRUE(found);
  EXPECT_EQ(statistic(L"Last Detected Errors"), std::to_wstring(remote::itemCount(found)));
  EXPECT_EQ(statistic(L"Total Detected Errors"), std::to_wstring(7 + remote::itemCount(found)))
      << "the statistics are added once per scan";

  // Next: the fix list holds every found row with risk, root, key, value,
  // data and category.
  remote::press(next);
  HWND fix = listView(scan, true);
  ASSERT_TRUE(fix);
  ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(fix); }, 5000)) << "Next did not show the fix list";
  const int rows = remote::itemCount(fix);
  EXPECT_EQ(rows, remote::itemCount(found));
  std::map<std::wstring, int> seedRow;  // seed key\name -> first row
  auto all = seeds();
  for (int i = 0; i < rows; ++i) {
    std::wstring root = remote::itemText(fix, i, 1), key = remote::itemText(fix, i, 2),
                 name = remote::itemText(fix, i, 3), category = remote::itemText(fix, i, 5);
    for (auto& s : all) {
      bool same = root == s.root && _wcsicmp(key.c_str(), s.key) == 0 && (!s.name || name == s.name);
      if (same && category == s.category && !seedRow.count(s.key + std::wstring(L"|") + (s.name ? s.name : L"")))
        seedRow[s.key + std::wstring(L"|") + (s.name ? s.name : L"")] = i;
    }
  }
  for (auto& s : all) {
    const std::wstring id = s.key + std::wstring(L"|") + (s.name ? s.name : L"");
    auto it = seedRow.find(id);
    if (it == seedRow.end()) {
      ADD_FAILURE() << "no row for " << narrow(id) << " in " << narrow(s.category);
      continue;
    }
    if (s.risk) {
      EXPECT_EQ(remote::itemText(fix, it->second, 0), s.risk) << narrow(id);
    }
    if (s.name) {
      EXPECT_EQ(remote::itemText(fix, it->second, 4), s.data) << narrow(id);
    }
  }
  // The found-errors list shows the category, the value and the key.
  if (auto it = seedRow.find(all[0].key + std::wstring(L"|") + all[0].name); it != seedRow.end()) {
    EXPECT_EQ(remote::itemText(found, it->second, 0),
              L"[ System Start-up ] *** ZtRoadRun\r\nHKEY_CURRENT_USER\\" + std::wstring(all[0].key));
  }
  Sleep(300);  // the window repaints at its next turn
  testing_support::saveScreenshot(scan, L"regscrub_road_5_fix_page");

  // Fix with nothing checked is refused.
  HWND fixButton = remote::button(scan, L"&Fix checked items");
  ASSERT_TRUE(fixButton) << "no Fix button on the fix page";
  remote::press(fixButton);
  ASSERT_TRUE(remote::answerMessage(run.pid(), message));
  EXPECT_EQ(message, L"Please check at least one problem to fix.");

  // The links of the bottom bar check and uncheck every row.
  RECT client;
  GetClientRect(scan, &client);
  const int barTop = client.bottom * 15 - 375;
  remote::clickAt(scan, 2520 + 200, barTop + 90 + 100);
  EXPECT_TRUE(waitUntil([&] { return remote::checked(fix, 0) && remote::checked(fix, rows - 1); }, 3000))
      << "Check all did not check every row";
  remote::clickAt(scan, 2520 + 1300 + 500 + 200, barTop + 90 + 100);
  EXPECT_TRUE(waitUntil([&] { return !remote::checked(fix, 0) && !remote::checked(fix, rows - 1); }, 3000))
      << "Uncheck all did not clear every row";

  // Check the seeded rows only, and fix them.
  std::set<int> checkedRows;
  for (auto& [id, row] : seedRow) {
    remote::setChecked(fix, row, true);
    checkedRows.insert(row);
  }
  remote::press(fixButton);
  ASSERT_TRUE(remote::answerMessage(run.pid(), message));  // the backup's name
  EXPECT_NE(message.find(L"RegBackups\\Backup ("), std::wstring::npos) << narrow(message);
  ASSERT_TRUE(remote::answerMessage(run.pid(), message));  // how many were fixed
  std::set<int> refusedRows;
  for (auto& s : all)
    if (s.refused) refusedRows.insert(seedRow[s.key + std::wstring(L"|") + s.name]);
  EXPECT_EQ(message, std::to_wstring(checkedRows.size() - refusedRows.size()) + L"  problems have been fixed.");
  for (int i = 0; i < rows; ++i)
    EXPECT_EQ(remote::itemText(fix, i, 0),
              refusedRows.count(i) ? L"Not fixed" : checkedRows.count(i) ? L"Fixed" : L"Passed over")
        << "row " << i;
  Sleep(300);  // the window repaints at its next turn
  testing_support::saveScreenshot(scan, L"regscrub_road_6_fixed");

  // The registry no longer holds the seeded entries, and the backup pair is
  // on disk.
  for (auto& s : all) EXPECT_EQ(present(s), s.refused) << narrow(s.key) << (s.refused ? " is gone" : " is still there");
  auto after = backups();
  std::vector<std::wstring> added;
  for (auto& n : after)
    if (!before.count(n)) added.push_back(n);
  ASSERT_EQ(added.size(), 2u) << "one .reg and one .qxreg";
  EXPECT_NE(added[0].find(L".qxreg"), std::wstring::npos);
  EXPECT_NE(added[1].find(L".reg"), std::wstring::npos);
  auto twin = files().readFile(std::wstring(kFolder) + L"\\RegBackups\\" + added[0]);
  ASSERT_TRUE(twin);
  std::string twinText(reinterpret_cast<const char*>(twin->data()), twin->size());
  EXPECT_NE(twinText.find("ZtRoadRun^_Q@X_^"), std::string::npos);
  EXPECT_EQ(twinText.find("TwoLines"), std::string::npos) << "the backup holds no entry it cannot restore";

  // Finish: the final report.
  HWND finish = remote::button(scan, L"&Finish");
  ASSERT_TRUE(finish);
  remote::press(finish);
  ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(fix); }, 5000));
  Sleep(300);
  testing_support::saveScreenshot(scan, L"regscrub_road_7_final_report");

  // Home: the scan window goes and the main window shows again.
  HWND home = remote::button(scan, L"&Home");
  ASSERT_TRUE(home);
  remote::press(home);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(scan); }, 5000));
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(main); }, 5000));
  Sleep(300);
  testing_support::saveScreenshot(main, L"regscrub_road_8_main_after");
  EXPECT_NE(statistic(L"Last Scan Operation"), L"No scan yet");
  // Reset clears the statistics.
  remote::clickAt(main, 8040 + 200, 8040 + 100);
  EXPECT_TRUE(waitUntil([&] { return statistic(L"Total Detected Errors") == L"0"; }, 3000));
  EXPECT_EQ(statistic(L"Last Detected Errors"), L"0");
  EXPECT_EQ(statistic(L"Last Scan Operation"), L"No scan yet");
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 10000), WAIT_OBJECT_0);
}

TEST_F(ScanRoad, StopThenRestart) {
  Running run;
  ASSERT_TRUE(run.pi.hProcess);
  HWND main = startToMainWindow(run, false);
  ASSERT_TRUE(main);
  HWND scan = startScan(run, main);
  ASSERT_TRUE(scan);
  HWND stop = remote::button(scan, L"&Stop");
  ASSERT_TRUE(stop);
  remote::press(stop);
  // After a stop, Home and Restart show and Stop goes.
  HWND restart = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (restart = remote::button(scan, L"&Restart scan")) != nullptr; }, 20000))
      << "no Restart button after Stop";
  EXPECT_TRUE(remote::button(scan, L"&Home"));
  EXPECT_FALSE(remote::button(scan, L"&Stop"));
  Sleep(300);  // the window repaints at its next turn
  testing_support::saveScreenshot(scan, L"regscrub_road_9_stopped");
  // A stopped scan may be closed.
  remote::press(restart);
  ASSERT_TRUE(waitUntil([&] { return remote::button(scan, L"&Stop") != nullptr; }, 5000)) << "the restart did not run";
  remote::press(remote::button(scan, L"&Stop"));
  ASSERT_TRUE(waitUntil([&] { return remote::button(scan, L"&Home") != nullptr; }, 20000));
  PostMessageW(scan, WM_CLOSE, 0, 0);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(scan); }, 5000)) << "a stopped scan window closes";
  EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(main); }, 5000));
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 10000), WAIT_OBJECT_0);
}

TEST_F(ScanRoad, AboutAndLanguageWindows) {
  const std::wstring broken = std::wstring(kFolder) + L"\\Lang\\Broken.lng";
  const char kBroken[] = "000 not the header\r\n";
  files().writeFile(broken, std::as_bytes(std::span(kBroken, sizeof(kBroken) - 1)));
  Running run;
  ASSERT_TRUE(run.pi.hProcess);
  HWND main = startToMainWindow(run, false);
  ASSERT_TRUE(main);
  // A mark that shows whether the window writes the setting.
  SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"Keep.lng");
  auto otherForm = [&](HWND h) { return isForm(h) && h != main; };

  // The about window shows over the main window and closes with its button.
  remote::clickAt(main, kAboutButton.x, kAboutButton.y);
  HWND about = remote::waitFor(run.pid(), otherForm, 5000);
  ASSERT_TRUE(about) << "no about window";
  Sleep(300);
  testing_support::saveScreenshot(about, L"regscrub_road_10_about");
  EXPECT_FALSE(IsWindowEnabled(main)) << "the about window is modal";
  remote::clickAt(about, kAboutOk.x, kAboutOk.y);
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(about); }, 5000));

  // The language window lists the files; a file that does not load shows
  // the message and is not saved as the choice.
  remote::clickAt(main, kLanguageButton.x, kLanguageButton.y);
  HWND lang = remote::waitFor(run.pid(), otherForm, 5000);
  ASSERT_TRUE(lang) << "no language window";
  HWND list = nullptr;
  for (HWND h : remote::children(lang))
    if (remote::className(h) == L"ListBox") list = h;
  ASSERT_TRUE(list);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  auto choose = [&](const wchar_t* name) {
    int index = static_cast<int>(SendMessageW(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>(name)));
    ASSERT_GE(index, 0);
    SendMessageW(list, LB_SETCURSEL, index, 0);
    PostMessageW(lang, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  };
  choose(L"Broken.lng");
  std::wstring message;
  ASSERT_TRUE(remote::answerMessage(run.pid(), message));
  EXPECT_NE(message.find(L"language file could not be loaded"), std::wstring::npos) << narrow(message);
  testing_support::saveScreenshot(lang, L"regscrub_road_11_language");
  remote::press(remote::button(lang, L"&Save and close"));
  ASSERT_TRUE(remote::answerMessage(run.pid(), message));
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(lang); }, 5000));
  EXPECT_EQ(SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L""),
            L"Keep.lng")
      << "a file that did not load is not saved";

  // A good file is saved by its name.
  remote::clickAt(main, kLanguageButton.x, kLanguageButton.y);
  lang = remote::waitFor(run.pid(), otherForm, 5000);
  ASSERT_TRUE(lang);
  for (HWND h : remote::children(lang))
    if (remote::className(h) == L"ListBox") list = h;
  choose(L"English.lng");
  Sleep(300);
  remote::press(remote::button(lang, L"&Save and close"));
  EXPECT_TRUE(waitUntil([&] { return !IsWindow(lang); }, 5000));
  EXPECT_EQ(SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L""),
            L"English.lng");
  files().deleteFile(broken);
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 10000), WAIT_OBJECT_0);
}
