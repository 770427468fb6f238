// Times a whole scan in the real scan window against the same scan run
// without a window: first on the machine as it is (a fresh prefix has about
// 12,000 keys and values where the scan looks), then with 1,000, 10,000 and
// 100,000 broken values planted in the Run key, so that the window fills
// its lists with that many findings. With the findings in the lists it also
// times the fix list: showing it, and scrolling it to its end and back.
// Windows only; it runs from a copy in the installed program folder, as the
// program does, and needs a display.
//
//   regscrub_window_bench [rounds=5] [most findings=100000]

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_common.h"
#include "forms/Form.h"
#include "platform/ui.h"
#include "regscrub/QScanForm_win32.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/IgnoreFile.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "regscrub/core/ScanRun.h"
#include "regscrub/engine/GetWinInfo.h"

using namespace bench;

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring plantedName(long i) { return L"ZtBenchGone" + std::to_wstring(i); }

// Values 0 .. count-1 in the Run key, each naming a program that is gone.
void plant(long from, long count) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  for (long i = from; i < count; ++i) {
    const std::wstring data = L"C:\\ZtBenchGone\\program" + std::to_wstring(i) + L".exe";
    RegSetValueExW(key, plantedName(i).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

void unplant(long count) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  for (long i = 0; i < count; ++i) RegDeleteValueW(key, plantedName(i).c_str());
  RegCloseKey(key);
}

// Runs what waits, then paints what is left to paint.
void paintNow(HWND hwnd) {
  forms::doEvents();
  UpdateWindow(hwnd);
}

struct Figures {
  double window = 1e30, bare = 1e30, open = 1e30, scroll = 1e30;
  long windowRows = 0, bareRows = 0;
  std::vector<double> roundRatios;
};

// The window and the bare scan take turns, `rounds` times, and each goes
// first in every other round: on a busy machine the two of one round meet
// the same load, and neither always follows the other's work.
Figures measure(int rounds, bool first) {
  struct Quiet : scan::ScanRun::View {} view;
  Figures f;
  double making = 1e30;
  for (int i = 0; i < rounds; ++i) {
    auto bareScan = [&] {
      const double bare = best(1, [&] {
        scan::ScanRun run(view, IgnoreFile::Read(RegBrizel::ProgramFolder), GetWinInfo::WinDir);
        run.run();
        f.bareRows = static_cast<long>(run.rows().size());
      });
      f.bare = std::min(f.bare, bare);
      return bare;
    };
    const double bareFirst = i % 2 == 1 ? bareScan() : -1;
    double thisWindow = 0;
    {
      auto t0 = Clock::now();
      QScanForm form;
      making = std::min(making, seconds(t0));
      auto t1 = Clock::now();
      form.LoadScan();
      thisWindow = seconds(t1);
      f.window = std::min(f.window, thisWindow);
      f.windowRows = form.lvwRegErrors.count();
      if (first && i == 0) {
        // What one repaint of the whole window costs, for scale.
        auto t2 = Clock::now();
        for (int k = 0; k < 20; ++k) {
          InvalidateRect(form.hwnd(), nullptr, FALSE);
          UpdateWindow(form.hwnd());
        }
        std::printf("one repaint of the whole scan window: %.1f ms; making it: %.3f s\n", seconds(t2) / 20 * 1000,
                    making);
      }
      if (form.NextCB.visible()) {
        auto t3 = Clock::now();
        form.NextCB.onClick();
        paintNow(form.hwnd());
        f.open = std::min(f.open, seconds(t3));
        auto t4 = Clock::now();
        form.FixLV.ensureVisible(form.FixLV.count() - 1);
        paintNow(form.hwnd());
        form.FixLV.ensureVisible(form.FixLV.count() / 2);
        paintNow(form.hwnd());
        form.FixLV.ensureVisible(0);
        paintNow(form.hwnd());
        f.scroll = std::min(f.scroll, seconds(t4));
      }
    }
    const double thisBare = bareFirst >= 0 ? bareFirst : bareScan();
    f.roundRatios.push_back(thisWindow / thisBare);
  }
  std::sort(f.roundRatios.begin(), f.roundRatios.end());
  return f;
}

void report(const std::string& work, const Figures& f) {
  std::printf("%-44s %10.3f s  | %-34s %10.3f s  | time ratio %.2f  (goal: <= 1.3)\n", work.c_str(), f.window,
              "the same scan, no window", f.bare, f.window / f.bare);
  std::printf("  rows: %ld in the window, %ld without; the ratio round by round: median %.2f, %.2f to %.2f over %zu\n",
              f.windowRows, f.bareRows, f.roundRatios[f.roundRatios.size() / 2], f.roundRatios.front(),
              f.roundRatios.back(), f.roundRatios.size());
  if (f.open < 1e30)
    std::printf("%-44s %10.3f s  | %-34s %10.3f s  | (goal: each <= 0.5 s)\n",
                ("fix list of " + std::to_string(f.windowRows) + " rows: show").c_str(), f.open,
                "scroll to the end, middle, top", f.scroll);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int rounds = std::max(1, argc > 1 ? _wtoi(argv[1]) : 5);
  long most = argc > 2 ? _wtol(argv[2]) : 100000;
  RegBrizel_Main_ModuleM::Start();
  // The end-of-scan message is answered at once.
  platform::setMessageBoxHook([](const platform::MessageBoxRequest&) { return platform::kIdOk; });

  Figures plain = measure(rounds, true);
  long bareItems = 0;
  double walk = best(rounds, [&] { bareItems = bareWalkOfScan(); });
  std::printf("bare walk of the subtrees the scan searches: %ld items in %.3f s\n", bareItems, walk);
  report("whole scan in the real scan window", plain);

  // The many-findings prefixes; the biggest get fewer rounds.
  long planted = 0;
  for (long n : {1000L, 10000L, 100000L}) {
    if (n > most) break;
    plant(planted, n);
    planted = n;
    const int r = n >= 10000 ? std::min(rounds, 3) : rounds;
    report("scan window, " + std::to_string(n) + " broken values", measure(r, false));
  }
  unplant(planted);
  return 0;
}
