// Times a custom scan of a junk tree in diskscrub's real window against the
// same walk and filter run without a window, on trees of 1,000 and 10,000
// junk files (three plain files beside each junk one, a hundred files to a
// folder). With the rows in the results list it also times that page:
// showing it, and scrolling it to its end and back. Windows only; it runs
// from a copy in the installed program folder and needs a display.
//
//   diskscrub_window_bench [rounds=3] [most junk files=10000]

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "diskscrub/Form1_win32.h"
#include "diskscrub/core/DiskScanRun.h"
#include "diskscrub/core/Globals.h"
#include "diskscrub/core/JunkPatterns.h"
#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void touch(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD written;
  WriteFile(h, "junk", 4, &written, nullptr);
  CloseHandle(h);
}

// Adds junk files from..junk-1 (and their plain neighbours) below root.
void grow(const std::wstring& root, long from, long junk) {
  const wchar_t* kinds[] = {L".tmp", L".bak", L".old", L".chk", L".dmp"};
  for (long i = from; i < junk; ++i) {
    const std::wstring folder = root + L"\\f" + std::to_wstring(i / 25);
    if (i % 25 == 0) CreateDirectoryW(folder.c_str(), nullptr);
    touch(folder + L"\\junk" + std::to_wstring(i) + kinds[i % 5]);
    for (int k = 0; k < 3; ++k) touch(folder + L"\\plain" + std::to_wstring(i) + L"_" + std::to_wstring(k) + L".txt");
  }
}

void removeTree(const std::wstring& folder) {
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = fd.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        removeTree(path);
      else
        DeleteFileW(path.c_str());
    } while (FindNextFileW(h, &fd));
    FindClose(h);
  }
  RemoveDirectoryW(folder.c_str());
}

// Runs what waits, then paints what is left to paint.
void paintNow(HWND hwnd) {
  forms::doEvents();
  UpdateWindow(hwnd);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = std::max(1, argc > 1 ? _wtoi(argv[1]) : 3);
  const long most = argc > 2 ? _wtol(argv[2]) : 10000;
  DiskScrub::ProgramFolder = platform::system().folder(platform::Folder::ProgramFolder);
  platform::setMessageBoxHook([](const platform::MessageBoxRequest&) { return platform::kIdYes; });
  forms::routeCorePumpThroughForms();
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring root = std::wstring(temp) + L"zt_bench_junk";
  removeTree(root);
  CreateDirectoryW(root.c_str(), nullptr);

  Form1 main;
  DiskScrub::LoadStartupLanguage([&] {
    if (!main.loaded()) main.load();
  });
  main.show();
  main.FlexButton20.onClick();  // past the welcome and drive pages
  main.Command18.onClick();
  paintNow(main.hwnd());

  long grown = 0;
  for (long junk : {1000L, 10000L}) {
    if (junk > most) break;
    grow(root, grown, junk);
    grown = junk;
    double window = 1e30, bare = 1e30, open = 1e30, scroll = 1e30;
    long windowRows = 0, bareRows = 0;
    // The same walk and filter without a window.
    auto bareWalk = [&] {
      DiskScanRun run;
      DiskScanRun::Setup setup;
      setup.startPaths = {root};
      // The patterns the window starts with: all but those it clears.
      std::vector<bool> checked(JunkPatterns::kRows, true);
      for (int row : JunkPatterns::kClearedAtStart) checked[row - 1] = false;
      setup.filter = JunkPatterns::JoinFilter(JunkPatterns::BuiltInText(checked), L"", L"*");
      long hits = 0;
      run.onHit = [&](const Deletion::Row&) { ++hits; };
      auto t = Clock::now();
      run.Run(setup);
      bare = std::min(bare, seconds(t));
      bareRows = hits;
    };
    for (int r = 0; r < rounds; ++r) {
      // Every other round the walk without a window goes first: the walk
      // that follows a tree's growing, or the system's writing of it, is
      // not always the window's.
      if (r % 2 == 1) bareWalk();
      // The custom scan of the About page, its folder browser answering
      // the tree; the walk runs inside the start button's click.
      main.Image2.onClick();
      main.Image1.onClick();
      forms::setFileDialogHook([&](const forms::FileDialogRequest&) -> std::optional<std::wstring> { return root; });
      main.FlexButton16.onClick();
      forms::setFileDialogHook({});
      paintNow(main.hwnd());
      auto t0 = Clock::now();
      main.FlexButton2.onClick();
      paintNow(main.hwnd());
      window = std::min(window, seconds(t0));
      windowRows = main.ListView2.count();
      auto t1 = Clock::now();
      main.FlexButton4.onClick();  // the results page
      paintNow(main.hwnd());
      open = std::min(open, seconds(t1));
      auto t2 = Clock::now();
      for (int to : {main.ListView1.count() - 1, main.ListView1.count() / 2, 0}) {
        main.ListView1.ensureVisible(to);
        paintNow(main.hwnd());
      }
      scroll = std::min(scroll, seconds(t2));
      main.FlexButton9.onClick();  // back to the Status page
      if (r % 2 == 0) bareWalk();
    }
    std::printf("%-44s %10.3f s  | %-34s %10.3f s  | time ratio %.2f  (goal: <= 1.3)\n",
                ("diskscrub window, " + std::to_string(junk) + " junk files").c_str(), window,
                "the same walk and filter, no window", bare, window / bare);
    std::printf("  rows: %ld in the window, %ld hits without; tree of %ld files\n", windowRows, bareRows, junk * 4);
    std::printf("%-44s %10.3f s  | %-34s %10.3f s  | (goal: each <= 0.5 s)\n",
                ("results page of " + std::to_string(windowRows) + " rows: show").c_str(), open,
                "scroll to the end, middle, top", scroll);
  }
  main.Leave();
  paintNow(main.hwnd());
  removeTree(root);
  return 0;
}
