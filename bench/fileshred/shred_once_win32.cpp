// Shreds one file through the engine under Windows (or Wine) and prints the
// time it took; tools/bench.sh times GNU shred on a file of the same size in
// the same folder beside it. With a third argument it asks the engine to
// stop that many seconds into the shred and prints how long the stop took
// to act and the longest stretch without a chance for the window to run its
// messages.
//
//   fileshred_pass_bench <file> [passes=1] [stop after seconds]

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "fileshred/core/clsShredder.h"
#include "platform/ui.h"

namespace {
using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::printf("usage: fileshred_pass_bench <file> [passes] [stop after seconds]\n");
    return 2;
  }
  clsShredder engine;
  engine.p_SourceFile = argv[1];
  engine.p_Passes = argc > 2 ? _wtoi(argv[2]) : 1;
  const double stopAfter = argc > 3 ? _wtof(argv[3]) : -1;
  const auto start = Clock::now();
  auto lastPump = start, asked = start;
  double longestGap = 0;
  bool stopAsked = false;
  platform::setPumpHook([&] {
    const auto now = Clock::now();
    longestGap = std::max(longestGap, seconds(lastPump, now));
    lastPump = now;
    if (stopAfter >= 0 && !stopAsked && seconds(start, now) >= stopAfter) {
      stopAsked = true;
      asked = now;
    }
  });
  engine.stopRequested = [&] { return stopAsked; };
  const ShredOutcome outcome = engine.File_Shred();
  const auto end = Clock::now();
  if (stopAfter >= 0) {
    std::printf("stop asked %.2f s into the pass: acted after %.3f s (%ls); longest stretch without the window's "
                "messages: %.3f s\n",
                seconds(start, asked), stopAsked ? seconds(asked, end) : -1.0, OutcomeText(outcome).c_str(),
                std::max(longestGap, seconds(lastPump, end)));
  } else {
    std::printf("%.3f\n", seconds(start, end));
    if (outcome != ShredOutcome::Shredded) std::fprintf(stderr, "engine: %ls\n", OutcomeText(outcome).c_str());
  }
  return 0;
}
