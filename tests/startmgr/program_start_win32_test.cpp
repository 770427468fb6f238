// startmgr.exe and netboost.exe as installed in the program folder: each
// starts, shows its main window with the language's texts, and ends when
// the window is closed.

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "regscrub/remote_window_win32.h"
#include "support/screenshot_win32.h"

namespace {

constexpr wchar_t kFolder[] = L"C:\\Program Files\\Zentravio";

struct Program {
  const wchar_t* exe;
  const wchar_t* caption;  // of the main window
  const wchar_t* shot;
};

}  // namespace

TEST(ProgramStart, StartmgrAndNetboostShowTheirMainWindowsAndEnd) {
  const Program programs[] = {
      {L"startmgr.exe", L"Startvane", L"startmgr_program"},
      {L"netboost.exe", L"Zentravio  PC Brizel 2009 -  Speed Up System", L"netboost_program"},
  };
  const std::wstring ini = std::wstring(kFolder) + L"\\startmgr.ini";
  platform::files().deleteFile(ini);
  for (auto& p : programs) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(p.exe)));
    std::wstring exe = std::wstring(kFolder) + L"\\" + p.exe;
    std::wstring cmd = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, kFolder, &si, &pi));
    HWND main = remote::waitFor(pi.dwProcessId, [&](HWND h) { return remote::text(h) == p.caption; }, 15000);
    EXPECT_TRUE(main) << "no main window (a message box may be waiting)";
    if (main) {
      // A message answered means the window's queue has run, its first
      // paint included.
      DWORD_PTR answer = 0;
      SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
      RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
      testing_support::saveScreenshot(main, p.shot);
      PostMessageW(main, WM_CLOSE, 0, 0);
    }
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  // startmgr's first start wrote its options and snapshot.
  EXPECT_TRUE(platform::files().exists(ini));
  platform::files().deleteFile(ini);
}
