// Times regscrub's registry work against yardsticks measured in the same
// run, and prints one row for each:
//
//   - a backup of 10,000 rows (the first one in the process, then the best
//     of a few) against writing the same bytes;
//   - the registry search for ":\" over 100,100 keys with 300,000 values
//     against the bare walk of the same keys;
//   - a whole scan (all categories, every hit classified) of the machine
//     with those keys in it, once with data that names no path (few hits)
//     and once with 100,000 paths to missing files, against the bare walk
//     of the same subtrees; and the scan with 100,000 hits once more with
//     an ignore list of 100,000 entries, against the same scan without one
//     (entries longer than the names, then entries of 2 to 120 characters
//     against names of 60).
//
// Natively the registry is in memory and the yardstick makes the same
// platform calls as the search; under Windows (Wine) the keys are real keys
// of the current user and the yardstick calls the API itself. The keys lie
// where the deep scan looks (HKCU\Software).
//
//   regscrub_bench [groups=100] [keys per group=1000] [rounds=3] [rows=all]
//
// `rows` picks some rows only, for a profiler: backup, search or scan.

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "bench_common.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "regscrub/backup/FixWithBackup.h"
#include "regscrub/backup/RegBackUPCM.h"
#include "regscrub/core/ScanRun.h"
#include "regscrub/engine/GetWinInfo.h"
#include "regscrub/engine/RegBrizel_ScanEngCM.h"

using namespace platform;
using namespace bench;

namespace {

const std::wstring kBenchKey = L"Software\\Zentravio\\Bench\\Walk";
const std::wstring kBackupKey = L"Software\\Zentravio\\Bench\\Backup";
const std::wstring kBackupFolder = L"C:\\ZentravioBench";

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

void createOrDie(RegKey& key, const std::wstring& sub) {
  if (registry().createKey(kHkeyCurrentUser, sub, *key.put()) != kErrorSuccess) {
    std::fprintf(stderr, "cannot create %ls\n", sub.c_str());
    std::exit(1);
  }
}

// `pathData` is the data of each key's path value; `pathName` gives the
// name of key k's path value.
void fill(int groups, int perGroup, const std::wstring& pathData,
          std::wstring (*pathName)(int k) = [](int) { return std::wstring(L"Path"); }) {
  auto& reg = registry();
  auto path = toRegString(pathData);
  auto plain = toRegString(L"a plain setting");
  auto number = toRegDword(0x1E5);
  for (int g = 0; g < groups; ++g)
    for (int k = 0; k < perGroup; ++k) {
      RegKey key;
      createOrDie(key, kBenchKey + L"\\G" + std::to_wstring(g) + L"\\K" + std::to_wstring(k));
      reg.setValue(key.get(), pathName(k), kRegSz, path);
      reg.setValue(key.get(), L"Name", kRegSz, plain);
      reg.setValue(key.get(), L"Count", kRegDword, number);
    }
}

void removeBenchKeys() {
  deleteTree(kHkeyCurrentUser, L"Software\\Zentravio\\Bench");
}

// 10,000 values in 100 keys, and the rows that a fix of them hands to the
// backup writer.
std::vector<FixListRow> backupRows() {
  std::vector<FixListRow> rows;
  auto& reg = registry();
  for (int k = 0; k < 100; ++k) {
    RegKey key;
    std::wstring sub = kBackupKey + L"\\App" + std::to_wstring(k);
    createOrDie(key, sub);
    for (int v = 0; v < 100; ++v) {
      std::wstring name = L"Component" + std::to_wstring(v);
      std::wstring data = L"C:\\Program Files\\Gone App " + std::to_wstring(k) + L"\\bin\\part" + std::to_wstring(v) + L".dll";
      reg.setValue(key.get(), name, kRegSz, toRegString(data));
      rows.push_back({L"High", L"HKEY_CURRENT_USER", sub, name, data, L"Deep Scan"});
    }
  }
  return rows;
}

// As a fix writes it: a new pair, so the one of the round before goes
// first.
double backupOnce(const std::vector<FixListRow>& rows, const std::wstring& path) {
  for (auto name : {L".reg", L".qxreg"}) files().deleteFile(path + name);
  auto t0 = Clock::now();
  RegBackUPCM writer;
  writer.FilePath(path);
  for (auto& r : rows) writer.AddNew_Entry(r.risk, r.root, r.subKey, r.valueName, r.valueData, r.category);
  bool ok = writer.DoBackUP();
  double s = seconds(t0);
  if (!ok) std::printf("the backup was not written\n");
  return s;
}

void backupRowsBench(int rounds) {
  auto rows = backupRows();
  auto& fs = files();
  fs.createDirectories(kBackupFolder);
  const std::wstring path = kBackupFolder + L"\\Backup (2008-09-19 17,05,09)";
  double first = backupOnce(rows, path);
  double ours = first;
  for (int i = 1; i < rounds; ++i) ours = std::min(ours, backupOnce(rows, path));
  auto reg = fs.readFile(path + L".reg");
  auto twin = fs.readFile(path + L".qxreg");
  double anchor = best(rounds, [&] {
    fs.writeFile(kBackupFolder + L"\\same.reg", *reg);
    fs.writeFile(kBackupFolder + L"\\same.qxreg", *twin);
  });
  std::printf("backup: %zu rows, %zu + %zu bytes\n", rows.size(), reg->size(), twin->size());
  row("backup of 10,000 rows, first in the process", first, anchor, "goal: <= 0.1 s natively, <= 0.5 s under Wine",
      "writing the same bytes");
  row("backup of 10,000 rows, best run", ours, anchor, "", "writing the same bytes");
  for (auto name : {L".reg", L".qxreg"}) fs.deleteFile(path + name);
  for (auto name : {L"\\same.reg", L"\\same.qxreg"}) fs.deleteFile(kBackupFolder + name);
  fs.removeDirectory(kBackupFolder);
  deleteTree(kHkeyCurrentUser, kBackupKey);
}

void searchBench(int rounds) {
  long anchorItems = 0;
  Counter counter;
  auto [ours, anchor] = bestInTurns(
      rounds,
      [&] {
        counter = Counter{};
        RegBrizel_ScanEngCM search(counter);
        search.RootKey(kHkeyCurrentUser);
        search.SubKey(kBenchKey);
        search.SearchString(L":\\");
        search.SearchFlags(3);
        search.DoSearch();
      },
      [&] { anchorItems = bareWalk(kHkeyCurrentUser, kBenchKey); });
  std::printf("search: %ld items examined, %ld hits%s; bare walk: %ld items\n", counter.items, counter.hits,
              counter.finished ? "" : " (did not finish)", anchorItems);
  std::printf("search: %.0f items/s; bare walk: %.0f items/s\n", counter.items / ours, anchorItems / anchor);
#ifdef _WIN32
  row("search (items/s), under Wine", ours, anchor, "goal: ratio >= 0.95", "bare RegEnum walk of the same keys");
  // The system's own walker over the same keys, for scale.
  std::wstring cmd = L"reg.exe query \"HKCU\\" + kBenchKey + L"\" /s";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
  si.hStdOutput = si.hStdError = nul;
  PROCESS_INFORMATION pi{};
  auto t0 = Clock::now();
  if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    double reg = seconds(t0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::printf("reg query /s of the same keys: %.3f s (our search: %.3f s)\n", reg, ours);
  }
  CloseHandle(nul);
#else
  row("search (items/s), native", ours, anchor, "goal: >= 5 M items/s", "the same platform calls, no matching");
#endif
}

void wholeScanBench(int rounds, const char* what, const char* goal) {
  struct Quiet : scan::ScanRun::View {} view;
  long items = 0, anchorItems = 0;
  std::size_t rows = 0;
  auto [ours, anchor] = bestInTurns(
      rounds,
      [&] {
        scan::ScanRun run(view, {}, GetWinInfo::WinDir);
        run.run();
        items = run.itemsExamined();
        rows = run.rows().size();
      },
      [&] { anchorItems = bareWalkOfScan(); });
  std::printf("whole scan (%s): %ld items examined, %zu rows, %.0f items/s; bare walk: %ld items, %.0f items/s\n",
              what, items, rows, items / ours, anchorItems, anchorItems / anchor);
  std::string work = std::string("whole scan, ") + what;
#ifdef _WIN32
  row(work.c_str(), ours, anchor, goal, "bare walk of the same subtrees");
#else
  // The goals are for Windows, where every probe of a path is a system call.
  row(work.c_str(), ours, anchor, "natively for scale; the goals are for Wine", "bare walk of the same subtrees");
  (void)goal;
#endif
}

// A fixed stream of letters, digits and blanks, the same in every run.
struct Letters {
  std::uint32_t state;
  wchar_t next() {
    state = state * 1664525u + 1013904223u;
    static constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    return kAlphabet[(state >> 16) % (std::size(kAlphabet) - 1)];
  }
  std::wstring text(std::size_t n) {
    std::wstring t;
    for (std::size_t i = 0; i < n; ++i) t += next();
    return t;
  }
};

// Value names of 60 characters, one of 1,000 per key.
std::wstring longName(int k) { return Letters{static_cast<std::uint32_t>(k % 1000)}.text(60); }

// The same scan with an ignore list of 100,000 entries that pass over
// nothing: every hit is tested against all of them. Once with entries that
// are all longer than the names ("Path"), and once with entries of 2 to 120
// characters of the names' own letters against names of 60 characters:
// each entry ends in a character no name holds, so many begin where a name
// does and none is found.
void ignoreListBench(int rounds, int groups, int perGroup) {
  struct Quiet : scan::ScanRun::View {} view;
  auto compare = [&](const std::vector<std::wstring>& ignore, const char* work) {
    std::size_t rows = 0, rowsWithout = 0;
    // The program hands the list it read to the scan: the copies are made
    // before the clock runs.
    std::vector<std::vector<std::wstring>> copies(rounds, ignore);
    int round = 0;
    auto [withList, without] = bestInTurns(
        rounds,
        [&] {
          scan::ScanRun run(view, std::move(copies[round++]), GetWinInfo::WinDir);
          run.run();
          rows = run.rows().size();
        },
        [&] {
          scan::ScanRun run(view, {}, GetWinInfo::WinDir);
          run.run();
          rowsWithout = run.rows().size();
        });
    std::printf("%s: %zu rows with the list, %zu without\n", work, rows, rowsWithout);
    row(work, withList, without, "goal: ratio >= 0.95", "the same scan without an ignore list");
  };
  std::vector<std::wstring> ignore;
  for (int i = 0; i < 100000; ++i)
    ignore.push_back(L"IGNORED " + std::to_wstring(i * 7919) + L" ENTRY" + std::wstring(i % 23, L'X'));
  compare(ignore, "whole scan, 100,000 hits, 100,000 ignored");

  removeBenchKeys();
  fill(groups, perGroup, L"C:\\Program Files\\Vendor\\Tool\\tool.exe /quiet", longName);
  ignore.clear();
  Letters letters{12345};
  for (int i = 0; i < 100000; ++i) ignore.push_back(letters.text(1 + i % 119) + L"#");
  compare(ignore, "the same, 2-120 chars vs 60-char names");
  removeBenchKeys();
  fill(groups, perGroup, L"C:\\Program Files\\Vendor\\Tool\\tool.exe /quiet");
}

}  // namespace

int main(int argc, char** argv) {
  int groups = argc > 1 ? std::atoi(argv[1]) : 100;
  int perGroup = argc > 2 ? std::atoi(argv[2]) : 1000;
  int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  const std::string rows = argc > 4 ? argv[4] : "all";
  auto wanted = [&](const char* which) { return rows == "all" || rows == which; };
  long keys = static_cast<long>(groups) * perGroup + groups;
  GetWinInfo::LoadWinInfo();
  removeBenchKeys();

  // First: the backup writer's first run in a fresh process.
  if (wanted("backup")) backupRowsBench(rounds);

  auto t0 = Clock::now();
  fill(groups, perGroup, L"C:\\Program Files\\Vendor\\Tool\\tool.exe /quiet");
  std::printf("filled %ld keys with %ld values in %.2f s\n", keys, 3L * groups * perGroup, seconds(t0));
  if (wanted("search")) searchBench(rounds);
  if (wanted("scan")) {
    wholeScanBench(rounds, "100,000 hits", "goal: ratio >= 0.6");
    ignoreListBench(rounds, groups, perGroup);
    // The same keys with data that names no path: hits are few.
    fill(groups, perGroup, L"tool.exe /quiet");
    wholeScanBench(rounds, "few hits", "goal: ratio >= 0.9");
  }

  t0 = Clock::now();
  removeBenchKeys();
  std::printf("removed in %.2f s\n", seconds(t0));
  return 0;
}
