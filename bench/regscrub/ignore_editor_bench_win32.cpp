// Times the ignore-list editor opening a list of 100,000 entries of 2 to
// 120 characters: from the window's making until it shows every entry.
// Windows only; needs a display.
//
//   regscrub_ignore_editor_bench [rounds=3]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "bench_common.h"
#include "forms/Form.h"
#include "platform/files.h"
#include "regscrub/IgnoreForm_win32.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/IgnoreList.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"

using namespace bench;

int wmain(int argc, wchar_t** argv) {
  // At least one round, even for an argument that is not a number, so that the best time is a
  // measured one.
  int rounds = std::max(1, argc > 1 ? _wtoi(argv[1]) : 3);
  RegBrizel_Main_ModuleM::SetProductConstants();
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"ZentravioIgnoreBench";
  auto& fs = platform::files();
  fs.createDirectories(folder);
  // The form below is given no path, so the program folder is pointed at the scratch folder before
  // one is made.
  RegBrizel::ProgramFolder = folder;

  // The entries: distinct, of every length from 2 to 120, in the code page.
  std::string text;
  // A fixed start value gives the same list in every run.
  std::uint32_t state = 12345;
  for (int i = 0; i < 100000; ++i) {
    std::string entry = std::to_string(i) + ":";
    // The number and colon keep entries distinct, and the length is a minimum: entry 118 is padded
    // to 120 characters, while entry 119 asks for 2 and stays at the 4 of its prefix.
    while (entry.size() < 2 + static_cast<std::size_t>(i % 119)) {
      state = state * 1664525u + 1013904223u;
      // Takes the upper bits, as the low bits of such a generator repeat after short periods.
      entry += "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "[(state >> 16) % 37];
    }
    text += entry + "\r\n";
  }
  const std::wstring file = folder + L"\\Ignore.txt";
  fs.writeFile(file, std::as_bytes(std::span(text)));

  double open = 1e30;
  int shown = 0;
  for (int i = 0; i < rounds; ++i) {
    auto t0 = Clock::now();
    IgnoreForm form;
    form.show();
    // Runs the waiting messages inside the timed stretch, so that work the window has put off
    // counts too.
    forms::doEvents();
    open = std::min(open, seconds(t0));
    shown = form.lstIgnore.listCount();
    form.close();
    // Lets the closing finish while the form still exists, and outside the timing.
    forms::doEvents();
  }
  double read = best(rounds, [&] { (void)fs.readFile(file); });
  double load = best(rounds, [&] {
    IgnoreList list(folder);
    list.Load();
  });
  std::printf("ignore editor: %d entries shown of 100,000\n", shown);
  // The ratio printed is reading time over opening time, so it shows how little of the opening the
  // bare file read accounts for.
  row("ignore editor opens 100,000 entries", open, read, "goal: <= 1 s", "reading the file");
  row("  of which reading the list", load, read, "", "reading the file");
  fs.deleteFile(file);
  fs.removeDirectory(folder);
  return 0;
}
