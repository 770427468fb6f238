// The folder walker on real scratch trees: patterns, depth and subfolder
// limits, pause, resume and cancel, paths past 260 characters, names
// outside ASCII, and paths that do not lie on a drive letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "diskscrub/core/DrivePath.h"
#include "diskscrub/core/cScanDirectories.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "support/scratch.h"

using testing_support::ScratchFolder;

namespace {

struct Walk {
  std::vector<std::wstring> files;    // full paths, in report order
  std::vector<std::wstring> folders;  // in entry order
  int done = 0;
  std::int32_t doneFiles = -1, doneFolders = -1;

  explicit Walk(cScanDirectories& w) {
    w.CurrentFile = [this](const std::wstring& f, const std::wstring& p, bool&) { files.push_back(p + L"\\" + f); };
    w.CurrentFolder = [this](const std::wstring& p, bool&, bool&) { folders.push_back(p); };
    w.DoneScanning = [this](std::int32_t folders, std::int32_t files) {
      ++done;
      doneFolders = folders;
      doneFiles = files;
    };
  }
  std::set<std::wstring> fileSet() const { return {files.begin(), files.end()}; }
};

struct PumpHook {
  explicit PumpHook(std::function<void()> f) { platform::setPumpHook(std::move(f)); }
  ~PumpHook() { platform::setPumpHook({}); }
};

}  // namespace

TEST(Walker, ReportsMatchingFilesOnceAndCountsThem) {
  ScratchFolder tree(L"walk_match");
  for (auto* f : {L"A.TMP", L"b.Bak", L"x.tmp.old", L"sub\\c.tmp", L"sub\\deeper\\d.bak", L"x.ba$"}) tree.touch(f);
  cScanDirectories w;
  Walk seen(w);
  // x.ba$ matches the same pattern twice over: reported and counted once.
  w.BeginScanning(tree.path(), L"*.tmp|*.bak|*.??$|*.??$");
  EXPECT_EQ(seen.fileSet(), (std::set<std::wstring>{tree / L"A.TMP", tree / L"b.Bak", tree / L"sub\\c.tmp",
                                                    tree / L"sub\\deeper\\d.bak", tree / L"x.ba$"}));
  EXPECT_EQ(seen.files.size(), 5u);
  EXPECT_EQ(seen.done, 1);
  EXPECT_EQ(seen.doneFiles, 5);
  EXPECT_EQ(seen.doneFolders, 3);
  EXPECT_EQ(w.Filter(), L"*.TMP|*.BAK|*.??$|*.??$");

  // An empty filter, or "*", reports every file.
  Walk all(w);
  w.BeginScanning(tree.path(), L"");
  EXPECT_EQ(all.files.size(), 6u);
  EXPECT_EQ(w.Filter(), L"*");
}

TEST(Walker, DepthAndSubfolderLimits) {
  ScratchFolder tree(L"walk_depth");
  for (auto* f : {L"top.tmp", L"a\\one.tmp", L"a\\b\\two.tmp", L"a\\b\\c\\three.tmp"}) tree.touch(f);
  struct Case {
    bool subFolders;
    std::int16_t depth;
    std::size_t files;
    std::size_t folders;
  } cases[] = {{true, 0, 4, 4}, {true, 1, 2, 2}, {true, 2, 3, 3}, {false, 0, 1, 1}};
  for (auto& c : cases) {
    cScanDirectories w;
    Walk seen(w);
    w.setSubDirectories(c.subFolders);
    w.setScanDeep(c.depth);
    w.BeginScanning(tree.path(), L"*.tmp");
    EXPECT_EQ(seen.files.size(), c.files) << "subfolders " << c.subFolders << " depth " << c.depth;
    EXPECT_EQ(seen.folders.size(), c.folders) << "subfolders " << c.subFolders << " depth " << c.depth;
  }
}

// However deep a tree goes, a walk stops 64 levels below its start (with
// no depth set, as with a larger one) and names the folders it left.
TEST(Walker, DeepTreesEndAtTheFixedDepth) {
  ScratchFolder tree(L"walk_deep");
  std::wstring level;
  for (int i = 1; i <= 70; ++i) {
    level += L"d\\";
    tree.touch(level + L"f.tmp");
  }
  for (std::int16_t depth : {0, 100}) {
    cScanDirectories w;
    Walk seen(w);
    w.setScanDeep(depth);
    w.BeginScanning(tree.path(), L"*.tmp");
    EXPECT_EQ(seen.files.size(), 64u) << depth;
    EXPECT_EQ(seen.folders.size(), 65u) << depth;
    std::wstring first;
    for (int i = 0; i < 65; ++i) first += L"\\d";
    EXPECT_EQ(w.FoldersNotWalked(), std::vector<std::wstring>{tree.path() + first}) << depth;
  }
}

TEST(Walker, PauseResumeAndCancelFromInsideTheWalk) {
  ScratchFolder tree(L"walk_pause");
  for (int i = 0; i < 20; ++i) tree.touch(L"f" + std::to_wstring(i) + L".tmp");
  cScanDirectories w;
  Walk seen(w);
  // Pausing while idle does nothing.
  w.PauseScanning();
  EXPECT_FALSE(w.Paused());

  // The window pauses after the fifth file; while paused the walk only lets
  // messages run, and a later message resumes it.
  int pumpsWhilePaused = 0;
  std::size_t filesAtPause = 0;
  PumpHook hook([&] {
    if (!w.Paused() || w.Scanning()) return;  // paused, and waiting
    EXPECT_EQ(seen.files.size(), filesAtPause);
    if (++pumpsWhilePaused == 3) w.BeginScanning();  // a second start only resumes
  });
  w.CurrentFile = [&](const std::wstring& f, const std::wstring&, bool&) {
    seen.files.push_back(f);
    if (seen.files.size() == 5) {
      w.PauseScanning();
      filesAtPause = 5;
    }
  };
  w.BeginScanning(tree.path(), L"*.tmp");
  EXPECT_EQ(pumpsWhilePaused, 3);
  EXPECT_EQ(seen.files.size(), 20u);
  EXPECT_EQ(seen.done, 1);

  // Cancel: the walk stops at the next entry and still ends with its totals.
  Walk cancelled(w);
  w.CurrentFile = [&](const std::wstring& f, const std::wstring&, bool&) {
    cancelled.files.push_back(f);
    if (cancelled.files.size() == 7) w.CancelScanning();
  };
  w.BeginScanning(tree.path(), L"*.tmp");
  EXPECT_EQ(cancelled.files.size(), 7u);
  EXPECT_EQ(cancelled.done, 1);
  EXPECT_EQ(cancelled.doneFiles, 7);
  EXPECT_FALSE(w.Scanning());
}

TEST(Walker, LongPathsAndNamesOutsideAscii) {
  ScratchFolder tree(L"walk_long");
  std::wstring deep;
  while ((tree.path() + L"\\" + deep).size() < 300) deep += L"abcdefghijklmnopqrstuvwxyz0123456789\\";
  const std::wstring umlaut = L"\u00dcberfl\u00fcssig \u0416.tmp";  // also a letter no Western code page holds
  tree.touch(deep + L"far.tmp");
  tree.touch(umlaut);
  cScanDirectories w;
  Walk seen(w);
  w.BeginScanning(tree.path(), L"*.TMP");
  auto found = seen.fileSet();
  EXPECT_TRUE(found.count(tree / (deep + L"far.tmp"))) << "the file past 260 characters";
  EXPECT_TRUE(found.count(tree / umlaut)) << "the name outside ASCII";
  EXPECT_GT((tree / (deep + L"far.tmp")).size(), 260u);
}

TEST(Walker, WalksOnlyWhatLiesOnADriveLetter) {
  ScratchFolder tree(L"walk_where");
  tree.touch(L"a.tmp");
  struct Case {
    std::wstring start;
    int done;
  } cases[] = {
      {L"", 0},                                        // a cancelled folder browser
      {L"\\\\?\\unix\\tmp", 0},                        // Wine's way to the Linux root
      {L"\\??\\" + tree.path(), 0},
      {L"\\\\.\\" + tree.path(), 0},
      {L"\\\\server\\share", 0},
      {tree.path() + L"\\missing", 0},
      {L"\\\\?\\" + tree.path(), 1},                   // the long form of a drive path is fine
      {tree.path() + L"\\", 1},
  };
  for (auto& c : cases) {
    cScanDirectories w;
    Walk seen(w);
    w.BeginScanning(c.start, L"*.tmp");
    EXPECT_EQ(seen.done, c.done) << platform::wideToAnsiLossy(c.start);
    EXPECT_EQ(seen.files.size(), static_cast<std::size_t>(c.done)) << platform::wideToAnsiLossy(c.start);
  }
  cScanDirectories strict;
  strict.setErrorOnFail(true);
  EXPECT_THROW(strict.BeginScanning(tree.path() + L"\\missing"), WalkError);

  EXPECT_TRUE(DrivePath::OnDriveLetter(L"C:"));
  EXPECT_TRUE(DrivePath::OnDriveLetter(L"c:\\x"));
  EXPECT_FALSE(DrivePath::OnDriveLetter(L"C:x"));
  EXPECT_FALSE(DrivePath::OnDriveLetter(L"C:\\x:stream"));
  EXPECT_EQ(DrivePath::Depth(L"C:"), 1);
  EXPECT_EQ(DrivePath::Depth(L"C:\\Windows\\Temp"), 3);
  EXPECT_TRUE(DrivePath::HasWildcard(L"C:\\a?b"));
  EXPECT_FALSE(DrivePath::HasWildcard(L"\\\\?\\C:\\ab"));
}

TEST(Walker, SpecialFolderTemp) {
  EXPECT_EQ(cScanDirectories::SpecialFolderPath(255), platform::system().folder(platform::Folder::Temp));
  EXPECT_EQ(cScanDirectories::SpecialFolderPath(36), platform::system().folder(platform::Folder::Windows));
  EXPECT_EQ(cScanDirectories::SpecialFolderPath(99), L"");
  std::wstring temp = cScanDirectories::SpecialFolderPath(255);
  EXPECT_FALSE(temp.empty());
  EXPECT_NE(temp.back(), L'\\');
}
