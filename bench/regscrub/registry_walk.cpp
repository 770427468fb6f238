// Times the registry search over a large tree: at least 100,000 keys with
// three values each, searched for ":\" in value names and data. Natively the
// tree is in memory; on Windows (Wine) it is a real key of the current
// user, and the system's "reg query /s" walks the same keys for comparison.
// Then a whole scan (all categories, with the classification of every hit)
// runs over the machine with the same keys in it; they lie where the deep
// scan looks. It runs once more with an ignore list of 100,000 entries.
//
//   bench_registry_walk [groups=100] [keys per group=1000]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/regfile.h"
#include "platform/registry.h"
#include "regscrub/core/ScanRun.h"
#include "regscrub/engine/GetWinInfo.h"
#include "regscrub/engine/RegBrizel_ScanEngCM.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace platform;
using Clock = std::chrono::steady_clock;

namespace {

const std::wstring kBenchKey = L"Software\\Zentravio\\Bench\\Walk";

struct Counter : RegBrizel_ScanEngCM::Events {
  long items = 0, hits = 0;
  bool finished = false;
  void SearchKeyChanged(const std::wstring&, const std::wstring&) override { ++items; }
  void SearchFound(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                   std::int32_t) override {
    ++hits;
  }
  void ScanFinished(bool) override { finished = true; }
};

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void fill(int groups, int perGroup) {
  auto& reg = registry();
  auto path = toRegString(L"C:\\Program Files\\Vendor\\Tool\\tool.exe /quiet");
  auto plain = toRegString(L"a plain setting");
  auto number = toRegDword(0x1E5);
  for (int g = 0; g < groups; ++g) {
    for (int k = 0; k < perGroup; ++k) {
      RegKey key;
      std::wstring sub = kBenchKey + L"\\G" + std::to_wstring(g) + L"\\K" + std::to_wstring(k);
      if (reg.createKey(kHkeyCurrentUser, sub, *key.put()) != kErrorSuccess) {
        std::fprintf(stderr, "cannot create %ls\n", sub.c_str());
        std::exit(1);
      }
      reg.setValue(key.get(), L"Path", kRegSz, path);
      reg.setValue(key.get(), L"Name", kRegSz, plain);
      reg.setValue(key.get(), L"Count", kRegDword, number);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int groups = argc > 1 ? std::atoi(argv[1]) : 100;
  int perGroup = argc > 2 ? std::atoi(argv[2]) : 1000;
  long keys = static_cast<long>(groups) * perGroup + groups;

  deleteTree(kHkeyCurrentUser, kBenchKey);
  auto t0 = Clock::now();
  fill(groups, perGroup);
  std::printf("filled %ld keys with %ld values in %.2f s\n", keys, 3L * groups * perGroup, seconds(t0));

  Counter counter;
  RegBrizel_ScanEngCM search(counter);
  search.RootKey(kHkeyCurrentUser);
  search.SubKey(kBenchKey);
  search.SearchString(L":\\");
  search.SearchFlags(3);
  t0 = Clock::now();
  search.DoSearch();
  double walk = seconds(t0);
  std::printf("search: %ld items examined, %ld hits, %.2f s, %.0f items/s%s\n", counter.items, counter.hits, walk,
              counter.items / walk, counter.finished ? "" : " (did not finish)");

  {
    struct Quiet : scan::ScanRun::View {} view;
    GetWinInfo::LoadWinInfo();
    scan::ScanRun run(view, {}, GetWinInfo::WinDir);
    t0 = Clock::now();
    run.run();
    double whole = seconds(t0);
    std::printf("whole scan: %ld items examined, %zu rows, %.2f s, %.0f items/s (search alone: %.0f items/s)\n",
                run.itemsExamined(), run.rows().size(), whole, run.itemsExamined() / whole, counter.items / walk);

    // The same scan with an ignore list of 100,000 entries that pass over
    // nothing: every hit is tested against all of them.
    std::vector<std::wstring> ignore;
    for (int i = 0; i < 100000; ++i) ignore.push_back(L"IGNORED " + std::to_wstring(i * 7919) + L" ENTRY" + std::wstring(i % 23, L'X'));
    scan::ScanRun ignoring(view, ignore, GetWinInfo::WinDir);
    t0 = Clock::now();
    ignoring.run();
    double withList = seconds(t0);
    std::printf("whole scan with 100,000 ignore-list entries: %zu rows, %.2f s, %+.1f %% against no list\n",
                ignoring.rows().size(), withList, (withList / whole - 1) * 100);
  }

#ifdef _WIN32
  // The system's own walker over the same keys.
  std::wstring cmd = L"reg.exe query \"HKCU\\" + kBenchKey + L"\" /s";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
  si.hStdOutput = si.hStdError = nul;
  PROCESS_INFORMATION pi{};
  t0 = Clock::now();
  if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    double reg = seconds(t0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::printf("reg query /s: %.2f s; search takes %.2f times as long\n", reg, walk / reg);
  } else {
    std::printf("reg query could not be started\n");
  }
  CloseHandle(nul);
#endif

  t0 = Clock::now();
  deleteTree(kHkeyCurrentUser, kBenchKey);
  registry().deleteKey(kHkeyCurrentUser, L"Software\\Zentravio\\Bench");
  std::printf("removed in %.2f s\n", seconds(t0));
  return 0;
}
