// Opening a file that is not there fails quietly: no error box of the
// shell's own holds the caller (it would wait for someone to answer it).

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/shell.h"

TEST(Win32Shell, MissingFileFailsWithoutAMessage) {
  std::atomic<int> result{-1};
  std::thread opener([&] {
    platform::ShellRequest r;
    r.file = L"C:\\no such folder\\no such program.exe";
    result = platform::shell().open(r) ? 1 : 0;
  });
  DWORD waited = 0;
  while (result < 0 && waited < 10000) Sleep(20), waited += 20;
  if (result < 0) {
    // An error box is waiting: close it so that the thread can end.
    for (int i = 0; i < 50 && result < 0; ++i) {
      if (HWND box = FindWindowW(L"#32770", nullptr)) PostMessageW(box, WM_CLOSE, 0, 0);
      Sleep(100);
    }
  }
  opener.join();
  EXPECT_LT(waited, 10000u) << "the shell showed a message of its own";
  EXPECT_EQ(result, 0);
}
