// suitehub.exe as a user starts it, from a program folder of the test's own
// whose tools are stand-ins that record their start: the start-up language,
// the second copy, each category's picture and hot-spots clicked with the
// mouse, a tool that is not in the folder, and hiding to the notification
// area and back. Screenshots of the launcher in each category are kept.

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "forms/NotifyIcon.h"
#include "regscrub/remote_window_win32.h"
#include "standin_win32.h"
#include "support/screenshot_win32.h"

namespace {

constexpr wchar_t kCaption[] = L"Zentravio PC Brizel 2008 ";

std::wstring languageSetting() {
  return SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"<none>");
}

// Puts the suite's language setting back as the test found it.
struct SavedLanguage {
  std::wstring value = languageSetting();
  ~SavedLanguage() {
    if (value == L"<none>")
      SettingsStore::DeleteSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey);
    else
      SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, value);
  }
};

// Ends the program when a check failed before it could be closed.
struct Running {
  PROCESS_INFORMATION pi{};
  Running(const std::wstring& exe, const std::wstring& folder) {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    std::wstring cmd = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi))
      pi.hProcess = nullptr;
  }
  ~Running() {
    if (!pi.hProcess) return;
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  bool ended(DWORD ms) const { return WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0; }
};

bool isLauncher(HWND h) { return remote::className(h) == L"ZentravioForm" && remote::text(h) == kCaption; }

// The hidden window that owns the notification-area icon.
HWND trayWindowOf(DWORD pid) {
  struct Walk {
    DWORD pid;
    HWND found = nullptr;
  } walk{pid};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == w->pid && remote::className(h) == L"ZentravioForm" && remote::text(h) == L"SysTray")
          w->found = h;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return walk.found;
}

// What the shell reports for the icon of the tray window (id 1).
bool trayIconRequest(HWND tray, DWORD request) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = tray;
  nid.uID = 1;
  return Shell_NotifyIconW(request, &nid) != FALSE;
}

// The shell tells the tray window of a mouse message over the icon.
void trayMouse(HWND tray, UINT message) { PostMessageW(tray, forms::NotifyIcon::kCallbackMessage, 1, message); }

// The screen's pixels of the window's right half, where the tools show.
std::vector<std::uint32_t> toolArea(HWND h) {
  auto shot = testing_support::grab(h);
  std::vector<std::uint32_t> area;
  for (int y = 110; y < shot.height && y < 460; y += 3)
    for (int x = 320; x < shot.width; x += 3) area.push_back(shot.at(x, y));
  return area;
}

}  // namespace

TEST(SuitehubProgram, StartCategoriesToolsAndTray) {
  SavedLanguage saved;
  SettingsStore::DeleteSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey);
  standin::ProgramFolder folder({L"memscrub.exe"}, true);
  Running run(folder / L"suitehub.exe", folder.path());
  ASSERT_TRUE(run.pi.hProcess) << "suitehub.exe could not be started";
  const DWORD pid = run.pi.dwProcessId;
  HWND main = remote::waitFor(pid, isLauncher, 15000);
  ASSERT_TRUE(main) << "no launcher window (a message box may be waiting)";
  // An empty language setting becomes the default file.
  EXPECT_EQ(languageSetting(), L"English.lng");
  RECT r;
  GetClientRect(main, &r);
  EXPECT_EQ(r.right, 650);
  EXPECT_EQ(r.bottom, 504);
  auto shown = [&] { return toolArea(main)[0] != 0; };  // black until the window is drawn
  EXPECT_TRUE(standin::waitUntil(shown, 5000));
  testing_support::saveScreenshot(main, L"suitehub_launcher");

  // A second copy ends after its language load and leaves this one alone.
  {
    Running second(folder / L"suitehub.exe", folder.path());
    ASSERT_TRUE(second.pi.hProcess);
    EXPECT_TRUE(second.ended(10000));
    EXPECT_TRUE(IsWindowVisible(main));
  }

  // Right after start no hot-spot answers.
  remote::clickAt(main, 4920 + 2347, 3480 + 427);
  // Each tile shows its category's picture; each visible hot-spot starts
  // its row's tool, a hidden one nothing.
  const int tileTops[] = {1725, 2955, 4200, 5415}, rowTops[] = {2160, 3480, 4680, 5880};
  auto before = toolArea(main);
  for (int category = 1; category <= 4; ++category) {
    SCOPED_TRACE(testing::Message() << "category " << category);
    remote::clickAt(main, 360 + 2047, tileTops[category - 1] + 502);
    ASSERT_TRUE(standin::waitUntil([&] { return toolArea(main) != before; }, 5000)) << "the picture did not change";
    // Drawn when two looks in a row agree.
    standin::waitUntil(
        [&] {
          auto now = toolArea(main);
          bool same = now == before;
          before = now;
          return same;
        },
        2000);
    testing_support::saveScreenshot(main, L"suitehub_category" + std::to_wstring(category));
    for (int row = 1; row <= 4; ++row) {
      std::wstring_view file = LaunchTable::ProgramOf(category, row);
      int had = file.empty() ? 0 : folder.starts(file);
      remote::clickAt(main, 4920 + 2347, rowTops[row - 1] + 427);
      if (!file.empty() && file != L"memscrub.exe") {
        EXPECT_TRUE(standin::waitUntil([&] { return folder.starts(file) == had + 1; })) << "row " << row;
      }
    }
  }
  // The help file is not in the folder: nothing opens, nothing is said.
  remote::clickAt(main, 6395 + 787, 480 + 307);
  Sleep(500);
  EXPECT_EQ(folder.allStarts(),
            L"startmgr.exe x1\nnetboost.exe x1\ndiskscrub.exe x1\nproclist.exe x1\ntweaker.exe x1\n"
            L"privscrub.exe x1\nregscrub.exe x1\nUninstaller.exe x1\nsysprobe.exe x1\nfileshred.exe x1\n"
            L"webscrub.exe x1\n");
  EXPECT_EQ(remote::windowsOf(pid), std::vector<HWND>{main}) << "a message or another window showed";

  // "-" hides the launcher to the notification area; a double click on the
  // icon brings it back, a single click does not. Twice, then once more:
  // one icon, not two.
  HWND tray = trayWindowOf(pid);
  ASSERT_TRUE(tray);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    remote::clickAt(main, 8880 + 187, 40 + 127);
    ASSERT_TRUE(standin::waitUntil([&] { return !IsWindowVisible(main); }, 5000)) << "not hidden";
    EXPECT_TRUE(trayIconRequest(tray, NIM_MODIFY)) << "no icon in the notification area";
    if (round == 2) break;
    trayMouse(tray, WM_LBUTTONDOWN);
    trayMouse(tray, WM_LBUTTONUP);
    EXPECT_FALSE(standin::waitUntil([&] { return IsWindowVisible(main) != FALSE; }, 400));
    trayMouse(tray, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(standin::waitUntil([&] { return IsWindowVisible(main) && !IsIconic(main); }, 5000)) << "not back";
  }
  EXPECT_TRUE(trayIconRequest(tray, NIM_DELETE));
  EXPECT_FALSE(trayIconRequest(tray, NIM_DELETE)) << "a second icon was left behind";
  trayMouse(tray, WM_LBUTTONDBLCLK);
  ASSERT_TRUE(standin::waitUntil([&] { return IsWindowVisible(main) != FALSE; }, 5000));

  // "X" ends the program.
  remote::clickAt(main, 9240 + 187, 40 + 127);
  EXPECT_TRUE(run.ended(10000));
}

// A language setting that names a missing file: each copy shows the failure
// (entry 137, empty when nothing loaded) and goes on; a second copy shows it
// too, before it ends, since it loads the language before it looks for the
// first copy. The setting stays.
TEST(SuitehubProgram, SecondCopyEndsAfterItsLanguageLoad) {
  SavedLanguage saved;
  SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"Missing.lng");
  standin::ProgramFolder folder({}, true);
  Running first(folder / L"suitehub.exe", folder.path());
  ASSERT_TRUE(first.pi.hProcess);
  std::wstring text;
  ASSERT_TRUE(remote::answerMessage(first.pi.dwProcessId, text, 15000)) << "no failure message";
  HWND main = remote::waitFor(first.pi.dwProcessId, isLauncher, 15000);
  ASSERT_TRUE(main);

  Running second(folder / L"suitehub.exe", folder.path());
  ASSERT_TRUE(second.pi.hProcess);
  ASSERT_TRUE(remote::answerMessage(second.pi.dwProcessId, text, 15000)) << "the second copy showed no message";
  EXPECT_TRUE(second.ended(10000));
  EXPECT_EQ(languageSetting(), L"Missing.lng");
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(first.ended(10000));
}
