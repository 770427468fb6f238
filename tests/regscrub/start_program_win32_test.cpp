// regscrub.exe as installed in the program folder of the test run: the first
// start creates its keys, values, first-run marker and backup folder; a
// second start changes nothing; a copy started while one runs ends at once.

#include <windows.h>

#include <gtest/gtest.h>

#include "common/AdvancedRegistryCM.h"
#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "remote_window_win32.h"
#include "support/screenshot_win32.h"

using namespace platform;

namespace {

constexpr wchar_t kFolder[] = L"C:\\Program Files\\Zentravio";
constexpr wchar_t kExe[] = L"C:\\Program Files\\Zentravio\\regscrub.exe";
constexpr wchar_t kKey[] = L"HKEY_CURRENT_USER\\Software\\Zentravio\\regscrub";

bool isTopMost(HWND h) { return GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST; }

// The splash window stays above all others; the main window carries the
// product's name as its caption.
bool isSplash(HWND h) { return remote::className(h) == L"ZentravioForm" && isTopMost(h); }
bool isMain(HWND h) { return remote::className(h) == L"ZentravioForm" && !isTopMost(h) && remote::text(h) == L"regscrub"; }

PROCESS_INFORMATION start() {
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  std::wstring cmd = L"\"" + std::wstring(kExe) + L"\"";
  if (!CreateProcessW(kExe, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, kFolder, &si, &pi)) pi.hProcess = nullptr;
  return pi;
}

// Ends the program when a check failed before its window could be closed,
// so that no copy outlives the test.
struct Running {
  PROCESS_INFORMATION pi{};
  ~Running() {
    if (!pi.hProcess) return;
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
};

// Starts the program, waits for its main window after the splash, and
// closes it again.
void runOnce(bool checkSplash) {
  Running run{start()};
  const auto& pi = run.pi;
  ASSERT_TRUE(pi.hProcess) << "regscrub.exe is not installed in " << std::string(kFolder, kFolder + 26);
  if (checkSplash) {
    // A busy machine can take seconds to start a program under Wine; the
    // splash then stays four seconds from the moment it shows.
    HWND splash = remote::waitFor(pi.dwProcessId, isSplash, 8000);
    ASSERT_TRUE(splash) << "no splash window (a message box may be waiting)";
    // The window shows before its first paint: give it a moment to paint,
    // and record what the user then sees.
    auto painted = [&] {
      auto shot = testing_support::grab(splash);
      for (auto pixel : shot.pixels)
        if ((pixel & 0xFFFFFF) != 0) return true;
      return false;
    };
    bool shown = painted();
    for (DWORD waited = 0; !shown && waited < 3000; waited += 50) {
      Sleep(50);
      shown = painted();
    }
    EXPECT_TRUE(shown) << "the splash window stayed black";
    testing_support::saveScreenshot(splash, L"regscrub_splash");
  }
  HWND main = remote::waitFor(pi.dwProcessId, isMain, 15000);
  ASSERT_TRUE(main) << "the main window did not show after the splash";
  if (checkSplash) {
    // A second copy ends at once and leaves the running one alone.
    Running second{start()};
    ASSERT_TRUE(second.pi.hProcess);
    EXPECT_EQ(WaitForSingleObject(second.pi.hProcess, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(IsWindow(main));
  }
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
}

}  // namespace

TEST(RegscrubProgram, FirstStartSecondStartAndSecondCopy) {
  // A fresh account as far as regscrub is concerned.
  deleteTree(kHkeyCurrentUser, L"Software\\Zentravio\\regscrub");
  std::wstring savedLang = SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"\x1");
  SettingsStore::DeleteSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey);
  const std::wstring backups = std::wstring(kFolder) + L"\\RegBackups";
  files().removeDirectory(backups);  // only when empty

  runOnce(true);

  AdvancedRegistryCM reg;
  EXPECT_EQ(reg.GetStringValue(std::wstring(kKey) + L"\\{QRV41-TMN82-SETTINGS}", L"FIRSTRUN"), L"1");
  EXPECT_TRUE(reg.KeyExist(std::wstring(kKey) + L"\\Scan Statics"));
  for (auto& row : RegBrizel_ScanEngineM::kScanFlagRows)
    EXPECT_EQ(reg.GetStringValue(std::wstring(kKey) + L"\\Custom Scan Settings", row.valueName), L"1");
  EXPECT_TRUE(files().isDirectory(backups));
  EXPECT_EQ(SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"-"), L"-");

  reg.SetStringValue(std::wstring(kKey) + L"\\Custom Scan Settings", L"Check Fonts", L"0");
  const std::wstring before = exportTree(kHkeyCurrentUser, L"Software\\Zentravio\\regscrub");
  runOnce(false);
  EXPECT_EQ(exportTree(kHkeyCurrentUser, L"Software\\Zentravio\\regscrub"), before);

  if (savedLang != L"\x1")
    SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, savedLang);
}
