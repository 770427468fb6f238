// Times a whole scan in the real scan window against the same scan run
// without a window, on the machine as it is (a fresh prefix has about
// 12,000 keys and values where the scan looks). Windows only; it runs
// from a copy in the installed program folder, as the program does, and
// needs a display.
//
//   regscrub_window_bench [rounds=5]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_common.h"
#include "platform/ui.h"
#include "regscrub/QScanForm_win32.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/IgnoreFile.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "regscrub/core/ScanRun.h"
#include "regscrub/engine/GetWinInfo.h"

using namespace bench;

int wmain(int argc, wchar_t** argv) {
  int rounds = std::max(1, argc > 1 ? _wtoi(argv[1]) : 5);
  RegBrizel_Main_ModuleM::Start();
  // The end-of-scan message is answered at once.
  platform::setMessageBoxHook([](const platform::MessageBoxRequest&) { return platform::kIdOk; });

  struct Quiet : scan::ScanRun::View {} view;
  long items = 0;
  long windowItems = 0;
  double making = 1e30, window = 1e30, bare = 1e30;
  // Each round's window time over the scan that follows it: on a busy
  // machine the two of one round meet the same load.
  std::vector<double> roundRatios;
  // The window is made outside the timed part (its time is printed on its
  // own); LoadScan shows it and runs the scan in it to the end. The two
  // take turns.
  for (int i = 0; i < rounds; ++i) {
    double thisWindow = 0;
    {
      auto t0 = Clock::now();
      QScanForm form;
      making = std::min(making, seconds(t0));
      auto t1 = Clock::now();
      form.LoadScan();
      thisWindow = seconds(t1);
      window = std::min(window, thisWindow);
      windowItems = std::wcstol(form.ScannedItemsValL.caption().c_str(), nullptr, 10);
      if (i == 0) {
        // What one repaint of the whole window costs, for scale.
        auto t2 = Clock::now();
        for (int k = 0; k < 20; ++k) {
          InvalidateRect(form.hwnd(), nullptr, FALSE);
          UpdateWindow(form.hwnd());
        }
        std::printf("one repaint of the whole scan window: %.1f ms\n", seconds(t2) / 20 * 1000);
      }
    }
    const double thisBare = best(1, [&] {
      scan::ScanRun run(view, IgnoreFile::Read(RegBrizel::ProgramFolder), GetWinInfo::WinDir);
      run.run();
      items = run.itemsExamined();
    });
    bare = std::min(bare, thisBare);
    roundRatios.push_back(thisWindow / thisBare);
  }
  std::printf("making the scan window: %.3f s\n", making);
  long bareItems = 0;
  double walk = best(rounds, [&] { bareItems = bareWalkOfScan(); });
  std::printf("whole scan of this prefix: %ld items without a window, %ld in the scan window; bare walk of the same "
              "subtrees: %ld items in %.3f s\n",
              items, windowItems, bareItems, walk);
  std::printf("%-44s %10.3f s  | %-34s %10.3f s  | time ratio %.2f  (goal: <= 1.3)\n",
              "whole scan in the real scan window", window, "the bench's whole scan, no window", bare, window / bare);
  std::sort(roundRatios.begin(), roundRatios.end());
  std::printf("  the same ratio round by round: median %.2f, %.2f to %.2f over %d rounds\n",
              roundRatios[roundRatios.size() / 2], roundRatios.front(), roundRatios.back(), rounds);
  return 0;
}
