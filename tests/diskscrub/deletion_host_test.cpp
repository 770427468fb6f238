// The deletion driver on a real scratch tree: only the checked rows, in
// list order, each logged after its delete with the outcome; a locked file,
// a file changed since the scan and a path with a wildcard are left alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "diskscrub/core/Deletion.h"
#include "diskscrub/core/DiskScanRun.h"
#include "diskscrub/core/mdlList.h"
#include "platform/codepage.h"
#include "platform/host.h"
#include "support/scratch.h"

using testing_support::ScratchFolder;
using platform::host::mappedFiles;
using platform::host::recordingShell;

namespace {

Deletion::Row rowOf(const ScratchFolder& folder, const std::wstring& name) {
  auto info = platform::files().entryInfo(folder / name);
  EXPECT_TRUE(info) << "seeded file";
  auto slash = (folder / name).rfind(L'\\');
  return {(folder / name).substr(slash + 1), (folder / name).substr(0, slash), info ? info->size : 0,
          info ? info->lastWrite : 0, folder.path()};
}

std::vector<std::wstring> logLines(const std::wstring& log) { return mdlList::LoadList(log); }

}  // namespace

TEST(Deletion, FlagTable) {
  struct Case {
    bool recycle, confirm, progress;
    unsigned flags;
  } cases[] = {{true, true, true, 0x140},  {true, false, true, 0x150}, {true, true, false, 0x40},
               {true, false, false, 0x50}, {false, true, true, 0x100}, {false, false, true, 0x110},
               {false, true, false, 0x4},  {false, false, false, 0x10}};
  for (auto& c : cases) {
    unsigned flags = Deletion::ShellFlags(c.recycle, c.confirm, c.progress);
    EXPECT_EQ(flags & ~platform::kFofNoErrorUi, c.flags) << c.recycle << c.confirm << c.progress;
    EXPECT_TRUE(flags & platform::kFofNoErrorUi) << "the list marks failures, not the shell's boxes";
  }
  EXPECT_EQ(Deletion::NotRemovedMessage(3), L"[ 3] Datei(en) nicht entfernt. Diese sind wahrscheinlich in Benutzung!");
}

TEST(Deletion, CheckedRowsOnlyInOrderWithTheirOutcomes) {
  ScratchFolder folder(L"delete_rows");
  for (auto* f : {L"1.tmp", L"2.tmp", L"3.tmp", L"4.tmp", L"5.tmp"}) folder.touch(f);
  std::vector<Deletion::Row> rows;
  for (auto* f : {L"1.tmp", L"2.tmp", L"3.tmp", L"4.tmp", L"5.tmp"}) rows.push_back(rowOf(folder, f));
  const std::wstring log = folder / L"Sweepvane.Log";
  auto& shell = recordingShell();
  shell.deleted.clear();

  ASSERT_TRUE(Deletion::AppendHeader(log));
  std::vector<std::size_t> progressed;
  auto handled = Deletion::Run(rows, {true, true, false, true, false}, {.recycle = true, .confirm = false}, log,
                               [&](const Deletion::Handled& h) { progressed.push_back(h.index); });
  ASSERT_EQ(handled.size(), 3u);
  EXPECT_EQ(progressed, (std::vector<std::size_t>{0, 1, 3}));
  for (auto& h : handled) EXPECT_EQ(h.outcome, Deletion::Outcome::Recycled);
  for (auto* f : {L"1.tmp", L"2.tmp", L"4.tmp"}) {
    EXPECT_FALSE(platform::files().exists(folder / f));
    EXPECT_TRUE(std::filesystem::exists(platform::host::RecordingShell::recycleBin()));
  }
  EXPECT_TRUE(platform::files().exists(folder / L"3.tmp"));
  EXPECT_TRUE(platform::files().exists(folder / L"5.tmp"));
  ASSERT_EQ(shell.deleted.size(), 3u);
  EXPECT_EQ(shell.deleted[0].flags & ~platform::kFofNoErrorUi, 0x150u);

  auto lines = logLines(log);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], L"This Log File Created By Zentravio Power Vorlanix \\ Sweepvane");
  EXPECT_TRUE(lines[1].starts_with(L"[X] 1.tmp  " + folder.path() + L"  "));
  EXPECT_TRUE(lines[3].starts_with(L"[X] 4.tmp  "));
  EXPECT_TRUE(lines[3].ends_with(L"moved to the recycle bin"));

  // For good this time, with the remaining two.
  handled = Deletion::Run({rows[2], rows[4]}, {true, true}, {.recycle = false, .confirm = false}, log);
  EXPECT_EQ(handled[0].outcome, Deletion::Outcome::Deleted);
  EXPECT_FALSE(platform::files().exists(folder / L"3.tmp"));
  EXPECT_EQ(shell.deleted.back().flags & ~platform::kFofNoErrorUi, 0x110u);
}

TEST(Deletion, LockedChangedAndUnsafeFilesAreLeftAlone) {
  ScratchFolder folder(L"delete_guard");
  for (auto* f : {L"locked.tmp", L"changed.tmp", L"gone.tmp", L"ok.tmp"}) folder.touch(f);
  auto locked = rowOf(folder, L"locked.tmp");
  auto changed = rowOf(folder, L"changed.tmp");
  auto gone = rowOf(folder, L"gone.tmp");
  auto ok = rowOf(folder, L"ok.tmp");
  Deletion::Row wildcard{L"*.tmp", folder.path(), 1, ok.lastWrite, folder.path()};
  Deletion::Row question{L"ok?tmp", folder.path(), 1, ok.lastWrite, folder.path()};
  Deletion::Row unix{L"passwd", L"\\\\?\\unix\\etc", 1, 0, L"\\\\?\\unix"};
  mappedFiles().makeUnwritable(folder / L"locked.tmp");
  folder.touch(L"changed.tmp", "longer now");
  platform::files().deleteFile(folder / L"gone.tmp");
  const std::wstring log = folder / L"Sweepvane.Log";
  auto& shell = recordingShell();
  shell.deleted.clear();

  std::vector<Deletion::Row> rows{locked, changed, gone, wildcard, question, unix, ok};
  for (bool recycle : {true, false}) {
    auto handled = Deletion::Run(rows, std::vector<bool>(rows.size(), true), {.recycle = recycle}, log);
    ASSERT_EQ(handled.size(), rows.size());
    EXPECT_EQ(handled[0].outcome, Deletion::Outcome::Failed);
    EXPECT_EQ(handled[1].outcome, Deletion::Outcome::Changed);
    EXPECT_EQ(handled[2].outcome, Deletion::Outcome::Missing);
    EXPECT_EQ(handled[3].outcome, Deletion::Outcome::Unsafe);
    EXPECT_EQ(handled[4].outcome, Deletion::Outcome::Unsafe);
    EXPECT_EQ(handled[5].outcome, Deletion::Outcome::Unsafe);
    if (recycle) {
      EXPECT_EQ(handled[6].outcome, Deletion::Outcome::Recycled);
    }
  }
  // Only the locked file and the good one ever reached the shell.
  ASSERT_EQ(shell.deleted.size(), 3u);
  EXPECT_EQ(shell.deleted[0].path, folder / L"locked.tmp");
  EXPECT_EQ(shell.deleted[1].path, folder / L"ok.tmp");
  EXPECT_TRUE(platform::files().exists(folder / L"locked.tmp"));
  EXPECT_TRUE(platform::files().exists(folder / L"changed.tmp"));
  auto lines = logLines(log);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_TRUE(lines[0].ends_with(L"not removed (in use or access denied)"));
  mappedFiles().makeUnwritable(folder / L"locked.tmp", false);

  // The shell asked and the user said No.
  shell.confirmAnswer = false;
  folder.touch(L"ask.tmp");
  auto handled = Deletion::Run({rowOf(folder, L"ask.tmp")}, {true}, {.recycle = false, .confirm = true}, log);
  shell.confirmAnswer = true;
  EXPECT_EQ(handled[0].outcome, Deletion::Outcome::Refused);
  EXPECT_TRUE(platform::files().exists(folder / L"ask.tmp"));
}

// A link that matched a pattern is never deleted, neither to the recycle
// bin nor for good: its target lies elsewhere and keeps its bytes.
TEST(Deletion, LinksAreLeftAlone) {
  ScratchFolder outside(L"delete_link_target");
  ScratchFolder folder(L"delete_link");
  outside.touch(L"report.doc", "keep me");
  std::filesystem::create_symlink(*mappedFiles().toHost(outside / L"report.doc"),
                                  *mappedFiles().toHost(folder / L"report.tmp"));
  auto row = rowOf(folder, L"report.tmp");
  auto& shell = recordingShell();
  for (bool recycle : {true, false}) {
    shell.deleted.clear();
    auto handled = Deletion::Run({row}, {true}, {.recycle = recycle}, folder / L"Sweepvane.Log");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].outcome, Deletion::Outcome::Unsafe);
    EXPECT_TRUE(shell.deleted.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(*mappedFiles().toHost(folder / L"report.tmp")));
    auto bytes = platform::files().readFile(outside / L"report.doc");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 7u);
  }
}

// A folder that the scan walked, swapped for a link to a folder elsewhere
// that holds files of the same names, sizes and times: nothing there is
// deleted, and the rows say the folder changed since the scan. The rows
// come from a real scan, so they carry the folder the walk started at.
TEST(Deletion, AFolderSwappedForALinkSinceTheScanIsLeftAlone) {
  for (const wchar_t* swapped : {L"scan", L"scan\\sub"}) {
    SCOPED_TRACE(platform::wideToAnsiLossy(swapped));
    ScratchFolder folder(L"delete_swap");
    ScratchFolder elsewhere(L"delete_swap_elsewhere");
    for (auto* f : {L"a.tmp", L"sub\\b.tmp"}) {
      folder.touch(std::wstring(L"scan\\") + f, "junk");
      elsewhere.touch(std::wstring(L"scan\\") + f, "keep");
      std::filesystem::last_write_time(*mappedFiles().toHost(elsewhere / (std::wstring(L"scan\\") + f)),
                                       std::filesystem::last_write_time(*mappedFiles().toHost(folder / (std::wstring(L"scan\\") + f))));
    }
    std::vector<Deletion::Row> rows;
    DiskScanRun run;
    run.onHit = [&](const Deletion::Row& hit) { rows.push_back(hit); };
    run.Run({.startPaths = {folder / L"scan"}, .filter = L"*.TMP", .exceptions = {}});
    ASSERT_EQ(rows.size(), 2u);
    for (auto& row : rows) EXPECT_EQ(row.root, folder / L"scan");

    const std::wstring moved = folder / (std::wstring(swapped) + L".old");
    std::filesystem::rename(*mappedFiles().toHost(folder / swapped), *mappedFiles().toHost(moved));
    std::filesystem::create_directory_symlink(*mappedFiles().toHost(elsewhere / swapped),
                                              *mappedFiles().toHost(folder / swapped));
    for (bool recycle : {true, false}) {
      auto handled = Deletion::Run(rows, {true, true}, {.recycle = recycle}, folder / L"Sweepvane.Log");
      ASSERT_EQ(handled.size(), 2u);
      const bool rootSwapped = std::wstring_view(swapped) == L"scan";
      // With only the sub-folder swapped, the file beside it is still the
      // scanned one and goes (the second round finds it gone).
      EXPECT_EQ(handled[0].outcome == Deletion::Outcome::Changed, rootSwapped);
      EXPECT_EQ(handled[1].outcome, Deletion::Outcome::Changed);
      EXPECT_EQ(Deletion::OutcomeText(handled[1].outcome), L"not removed (changed since the scan)");
    }
    for (auto* f : {L"a.tmp", L"sub\\b.tmp"})
      EXPECT_EQ(platform::files().readFile(elsewhere / (std::wstring(L"scan\\") + f)).value_or(std::vector<std::byte>{}).size(), 4u);
    std::filesystem::remove(*mappedFiles().toHost(folder / swapped));
  }
}

// A drive without a recycle bin deletes for good what was meant for the
// bin: the log and the outcome say so, not "moved to the recycle bin".
TEST(Deletion, WithoutARecycleBinTheLogSaysDeletedForGood) {
  ScratchFolder folder(L"delete_nobin");
  folder.touch(L"a.tmp");
  auto& shell = recordingShell();
  shell.noRecycleBin = true;
  const std::wstring log = folder / L"Sweepvane.Log";
  auto handled = Deletion::Run({rowOf(folder, L"a.tmp")}, {true}, {.recycle = true}, log);
  shell.noRecycleBin = false;
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].outcome, Deletion::Outcome::DeletedForGood);
  EXPECT_TRUE(Deletion::Removed(handled[0].outcome));
  EXPECT_FALSE(platform::files().exists(folder / L"a.tmp"));
  auto lines = logLines(log);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with(L"deleted for good (no recycle bin)"));
}

// The question before a delete reads also when the language file lacks its
// entry, and names the checked files (the first ten, then how many more).
TEST(Deletion, TheQuestionNamesTheCheckedFiles) {
  std::vector<Deletion::Row> rows;
  for (int i = 0; i < 13; ++i) rows.push_back({L"f" + std::to_wstring(i) + L".tmp", L"C:\\junk", 1, 0, L"C:\\junk"});
  std::vector<bool> two(13, false), all(13, true);
  two[2] = two[5] = true;
  struct Case {
    std::wstring entry;
    const std::vector<bool>& checked;
    std::wstring expected;
  } cases[] = {
      {L"", two, L"Remove the checked files now?\n\n2 file(s):\nC:\\junk\\f2.tmp\nC:\\junk\\f5.tmp"},
      {L"Jetzt entfernen?", two, L"Jetzt entfernen?\n\n2 file(s):\nC:\\junk\\f2.tmp\nC:\\junk\\f5.tmp"},
  };
  for (auto& c : cases) EXPECT_EQ(Deletion::Question(c.entry, rows, c.checked), c.expected);
  const std::wstring many = Deletion::Question(L"", rows, all);
  EXPECT_NE(many.find(L"\nC:\\junk\\f9.tmp\n... and 3 more"), std::wstring::npos) << platform::wideToAnsiLossy(many);
  EXPECT_EQ(many.find(L"f10.tmp"), std::wstring::npos);
}
