// The hit filter, the list files, the statistics of a scan run and the
// hand-over, on the host's stand-ins.
#include <gtest/gtest.h>

#include "common/SettingsStore.h"
#include "diskscrub/core/DiskScanRun.h"
#include "diskscrub/core/DiskStatistics.h"
#include "diskscrub/core/HandOver.h"
#include "diskscrub/core/HitFilter.h"
#include "diskscrub/core/mdlList.h"
#include "platform/codepage.h"
#include "platform/host.h"
#include "support/scratch.h"

using testing_support::ScratchFolder;

// The table fixes two separate rules. A .pf file is kept only when it lies in the Windows prefetch
// folder, in whatever letter case. An exception is a piece of text looked for anywhere in the
// path, not a folder name, so "temp" also drops D:\Templates\b.bak.
TEST(HitFilter, PrefetchRuleAndExceptions) {
  struct Case {
    const wchar_t* path;
    std::vector<std::wstring> exceptions;
    bool kept;
  } cases[] = {
      {L"C:\\Temp\\x.pf", {}, false},
      {L"C:\\WINDOWS\\Prefetch\\NTOSBOOT-B00DFAAD.pf", {}, true},
      {L"C:\\windows\\prefetch\\A.PF", {}, true},
      {L"C:\\WINDOWS\\x.tmp", {L"c:\\windows"}, false},
      {L"C:\\Windows\\sub\\x.tmp", {L"C:\\WINDOWS"}, false},
      {L"C:\\Temp\\a.tmp", {L"temp"}, false},
      {L"D:\\Templates\\b.bak", {L"temp"}, false},
      {L"D:\\Data\\b.bak", {L"temp"}, true},
      // A blank line of the exceptions file keeps nothing out: it would
      // otherwise occur in every path and empty every scan.
      {L"D:\\Data\\b.bak", {L""}, true},
      {L"C:\\Temp\\a.tmp", {L"", L"temp"}, false},
  };
  for (auto& c : cases)
    EXPECT_EQ(HitFilter::Keep(c.path, c.exceptions), c.kept) << platform::wideToAnsiLossy(c.path);
}

TEST(ListFiles, RoundTripThroughATemporaryFile) {
  ScratchFolder folder(L"lists");
  const std::wstring file = folder / L"exp.ini";
  // A list file that does not exist loads as an empty list, not as an error.
  EXPECT_TRUE(mdlList::LoadList(file).empty());
  std::vector<std::wstring> entries{L"c:\\windows", L"", L"M\u00fcll"};
  ASSERT_TRUE(mdlList::SaveList(file, entries));
  auto bytes = platform::files().readFile(file);
  ASSERT_TRUE(bytes);
  // Each entry ends with CR LF, the last one too, and a blank entry is a bare CR LF. The umlaut is
  // the single byte FC, so the file holds code page text and not UTF-8.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()), "c:\\windows\r\n\r\nM\xfcll\r\n");
  EXPECT_EQ(mdlList::LoadList(file), entries);
  EXPECT_FALSE(platform::files().exists(file + L".tmp"));
  // A text the code page cannot hold leaves the file as it was.
  EXPECT_FALSE(mdlList::SaveList(file, {L"\u0416"}));
  EXPECT_EQ(mdlList::LoadList(file), entries);
}

namespace {
// Clears the three stored statistics before and after a test, because the counts are read back
// from the settings store and would otherwise carry over from one test to the next. Declare it
// before the first SaveSetting, or its constructor wipes the prepared values.
struct StatisticsScratch {
  StatisticsScratch() { clear(); }
  ~StatisticsScratch() { clear(); }
  static void clear() {
    // Only the first pair names its type; the braced ones after it are converted to that type, so
    // a further key needs just its two strings.
    for (auto [s, k] : {std::pair{L"TotalScan", L"TS"}, {L"ObjFound", L"OF"}, {L"LastScan", L"LS"}})
      SettingsStore::DeleteSetting(L"zentravio", s, k);
  }
};
}  // namespace

TEST(DiskScanRun, QueuedWalksRunOneAfterTheOtherAndCountOnce) {
  StatisticsScratch stats;
  ScratchFolder tree(L"run_queue");
  // Of these five files three become hits: the exception drops two\skip\d.tmp and the prefetch
  // rule drops two\x.pf, although the filter matches both.
  for (auto* f : {L"one\\a.tmp", L"one\\b.tmp", L"two\\c.tmp", L"two\\skip\\d.tmp", L"two\\x.pf"}) tree.touch(f);
  // Starting from 10 shows that a walk adds to the stored count and does not replace it.
  SettingsStore::SaveSetting(L"zentravio", L"ObjFound", L"OF", L"10");
  DiskScanRun run;
  std::vector<std::wstring> hits, starts;
  std::vector<std::wstring> objectsAfterWalk;
  run.onHit = [&](const Deletion::Row& h) { hits.push_back(h.path()); };
  run.onWalkStart = [&](const std::wstring& s) {
    EXPECT_FALSE(run.walker().Scanning()) << "a walk starts only after the one before has returned";
    starts.push_back(s);
  };
  run.onWalkEnd = [&](const DiskStatistics::Values& v) { objectsAfterWalk.push_back(v.objectsFound); };
  DiskScanRun::Setup setup;
  setup.startPaths = {tree / L"one", tree / L"two"};
  setup.filter = L"*.tmp|*.pf";
  setup.exceptions = {L"\\SKIP\\"};
  // Run returns after the last walk has ended, so the lists filled by the callbacks can be checked
  // at once.
  run.Run(setup);
  EXPECT_EQ(starts, setup.startPaths);
  EXPECT_EQ(hits, (std::vector<std::wstring>{tree / L"one\\a.tmp", tree / L"one\\b.tmp", tree / L"two\\c.tmp"}));
  // Each walk adds its own hits: 10 + 2, then + 1.
  EXPECT_EQ(objectsAfterWalk, (std::vector<std::wstring>{L"12", L"13"}));
  auto now = DiskStatistics::Read();
  // The count goes up per walk, not per run: two start paths make 2.
  EXPECT_EQ(now.totalScans, L"2");
  EXPECT_FALSE(now.lastScan.empty());
  EXPECT_NE(now.lastScan.find(L" , "), std::wstring::npos);
  // one, two and two\skip make 3. The exception drops hits only; its folder is still entered and
  // counted.
  EXPECT_EQ(run.FoldersOfRun(), 3);

  // Drive mode is one walk, whatever the queue holds; a custom scan of a
  // folder that is not there walks nothing and counts nothing.
  DiskScanRun::Setup drives;
  drives.driveMode = true;
  drives.driveTypes = 2;
  drives.filter = L"nothing-matches";
  drives.startPaths = {L"C:", L"C:"};
  run.Run(drives);
  // The same object is used again, and its number of ended walks starts afresh with the run: 1,
  // not 3.
  EXPECT_EQ(run.WalksEnded(), 1);
  // A walk without a single hit still counts, so 2 becomes 3.
  EXPECT_EQ(DiskStatistics::Read().totalScans, L"3");
  DiskScanRun::Setup none;
  none.startPaths = {L""};
  run.Run(none);
  EXPECT_EQ(run.WalksEnded(), 0);
  EXPECT_EQ(DiskStatistics::Read().totalScans, L"3");

  DiskStatistics::Reset();
  // After a reset both values read as "0", not as empty text.
  EXPECT_EQ(DiskStatistics::Read().totalScans, L"0");
  EXPECT_EQ(DiskStatistics::Read().lastScan, L"0");
}

// 32767 is the largest signed 16-bit number. The walk after it sets the count to 0, not to 1, and
// its hits are still added.
TEST(DiskStatistics, WalkCountPast32767StartsAgain) {
  StatisticsScratch stats;
  SettingsStore::SaveSetting(L"zentravio", L"TotalScan", L"TS", L"32767");
  // Only the number at the front of a stored text counts: "7 files" is read as 7, and 7 + 3 gives
  // 10.
  SettingsStore::SaveSetting(L"zentravio", L"ObjFound", L"OF", L"7 files");
  auto v = DiskStatistics::RecordWalk(3);
  EXPECT_EQ(v.totalScans, L"0");
  EXPECT_EQ(v.objectsFound, L"10");
}

TEST(HandOver, WrittenOnlyWhenTheProgramStarts) {
  ScratchFolder folder(L"handover");
  auto& shell = platform::host::recordingShell();
  // The setting must be gone first; only then does the default "none" further down prove that the
  // failed start wrote nothing.
  SettingsStore::DeleteSetting(L"zentravio", L"twk", L"typ");
  shell.opened.clear();
  EXPECT_FALSE(HandOver::Start(folder.path(), L"privscrub.exe", L"twk", L"5"));
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_EQ(SettingsStore::GetSetting(L"zentravio", L"twk", L"typ", L"none"), L"none");
  EXPECT_FALSE(HandOver::Start(folder.path(), L"..\\privscrub.exe", L"twk", L"5"));

  // With the file in place the same call succeeds, so its absence alone made the first one fail.
  folder.touch(L"privscrub.exe", "MZ");
  EXPECT_TRUE(HandOver::Start(folder.path(), L"privscrub.exe", L"twk", L"5"));
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].file, folder / L"privscrub.exe");
  EXPECT_EQ(shell.opened[0].show, 3);  // maximised
  EXPECT_EQ(SettingsStore::GetSetting(L"zentravio", L"twk", L"typ"), L"5");
  SettingsStore::DeleteSetting(L"zentravio", L"twk", L"typ");

  // The recording shell is shared and keeps its entries, so it is emptied before the web pages are
  // counted.
  shell.opened.clear();
  EXPECT_TRUE(HandOver::OpenWebPage(L"https://www.zentravio.example/"));
  EXPECT_TRUE(HandOver::OpenWebPage(L"HTTP://example.org/a"));
  EXPECT_FALSE(HandOver::OpenWebPage(L"file:///c:/windows/system32/calc.exe"));
  EXPECT_FALSE(HandOver::OpenWebPage(L"calc.exe"));
  EXPECT_FALSE(HandOver::OpenWebPage(L"http://x\" & calc"));
  // Only the two accepted addresses got as far as the shell. The scheme may be in capitals, but a
  // quotation mark in the address is refused even after http.
  EXPECT_EQ(shell.opened.size(), 2u);
}
