// The folder wipe: every file through the engine, the tree removed from the
// bottom up, and the paths it refuses.

#include <gtest/gtest.h>

#include "fileshred/core/Shredder.h"
#include "platform/overwrite.h"
#include "platform/files.h"
#include "platform/system.h"
#include "support/scratch.h"

using testing_support::ScratchFolder;

// The .lnk file is shredded as an ordinary file, so the sum is 1000 + 500 + 2048 = 3548 bytes. The
// empty subfolder must go too, or the root could not be removed. 3548 / 1024 is 3.46484375, shown
// with four decimals.
TEST(FolderWipe, RemovesTheWholeTreeAndCountsWhatWasShredded) {
  ScratchFolder dir(L"wipe");
  dir.touch(L"a.txt", std::string(1000, 'a'));
  dir.touch(L"b.lnk", std::string(500, 'b'));
  dir.touch(L"sub\\c.bin", std::string(2048, 'c'));
  dir.mkdir(L"sub\\empty");
  Shredder wipe;
  wipe.passes = 2;
  WipeReport report;
  EXPECT_EQ(wipe.FolderShred(dir.path(), false, L"*", true, report), 3548u);
  EXPECT_EQ(report.bytes, 3548u);
  EXPECT_EQ(report.shredded, 3);
  EXPECT_TRUE(report.failed.empty());
  EXPECT_FALSE(platform::files().exists(dir.path()));
  EXPECT_EQ(FormatKilobytes(report.bytes), L"3.4648");
}

TEST(FolderWipe, FileThatStaysIsNotCountedAndKeepsItsFolder) {
  ScratchFolder dir(L"wipekeep");
  dir.touch(L"open.txt", std::string(300, 'o'));
  dir.touch(L"other.txt", std::string(100, 'x'));
  // Keep this handle in a named variable: the hold has to last through the wipe, or open.txt would
  // be shredded like its neighbour.
  auto hold = platform::overwriter().holdExclusive(dir / L"open.txt");
  ASSERT_TRUE(hold);
  Shredder wipe;
  wipe.passes = 1;
  WipeReport report;
  EXPECT_EQ(wipe.FolderShred(dir.path(), false, L"*", true, report), 100u);
  EXPECT_EQ(report.shredded, 1);
  // Bottom-up order puts the file before its folder, which fails in turn because it is not empty.
  ASSERT_EQ(report.failed.size(), 2u);  // the held file, then its folder
  EXPECT_EQ(report.failed[0].path, dir / L"open.txt");
  EXPECT_EQ(report.failed[1].path, dir.path());
  EXPECT_TRUE(platform::files().exists(dir / L"open.txt"));
}

TEST(FolderWipe, ExtensionAndContentsOnly) {
  ScratchFolder dir(L"wipeext");
  dir.touch(L"keep.doc", "k");
  dir.touch(L"go.TMP", "gone");
  Shredder wipe;
  wipe.passes = 1;
  WipeReport report;
  // The extension is given without its dot and matches go.TMP despite the case. The 4 bytes are
  // the text "gone"; keep.doc adds nothing.
  EXPECT_EQ(wipe.FolderShred(dir.path(), true, L"tmp", false, report), 4u);
  EXPECT_TRUE(platform::files().exists(dir / L"keep.doc"));
  EXPECT_FALSE(platform::files().exists(dir / L"go.TMP"));
  EXPECT_TRUE(platform::files().exists(dir.path()));
}

// A wipe stops 64 levels below the chosen folder: what lies deeper stays,
// with the folders that hold it, and the first line of the report names it.
TEST(FolderWipe, DeepTreesEndAtTheFixedDepth) {
  ScratchFolder dir(L"wipedeep");
  std::wstring level;
  for (int i = 1; i <= 70; ++i) {
    // Each round goes one folder deeper and leaves one file there, so the number of shredded files
    // tells how many levels were wiped.
    level += L"d\\";
    dir.touch(level + L"f.txt", "x");
  }
  Shredder wipe;
  wipe.passes = 1;
  WipeReport report;
  wipe.FolderShred(dir.path(), false, L"*", true, report);
  // Of the 70 files, those on levels 1 to 64 go and the six on levels 65 to 70 stay.
  EXPECT_EQ(report.shredded, 64);
  std::wstring kept;
  // This builds the path of level 65, the first folder the wipe does not enter.
  for (int i = 0; i < 65; ++i) kept += L"\\d";
  ASSERT_FALSE(report.failed.empty());
  EXPECT_EQ(report.failed[0].path, dir.path() + kept);
  EXPECT_EQ(report.failed[0].result, L"nested too deep: not wiped");
  EXPECT_TRUE(platform::files().exists(dir.path() + kept + L"\\f.txt"));
  EXPECT_FALSE(platform::files().exists(dir / L"d\\f.txt"));
}

// The number has no zero before the point, keeps the point when no decimals follow, and drops
// trailing zeros. One byte is 0.0009765625 KB, which rounds to .0010 and prints as .001.
TEST(FolderWipe, KilobyteFormat) {
  EXPECT_EQ(FormatKilobytes(0), L".");
  EXPECT_EQ(FormatKilobytes(2048), L"2.");
  EXPECT_EQ(FormatKilobytes(1536), L"1.5");
  EXPECT_EQ(FormatKilobytes(1), L".001");
}

TEST(FolderWipe, RefusesRootsSystemFoldersAndForeignPaths) {
  using platform::Folder;
  auto folder = [](Folder f) { return platform::system().folder(f); };
  const std::wstring profile = folder(Folder::UserProfile);
  std::vector<std::wstring> refused = {
      L"C:\\", L"C:", L"D:\\\\", L"\\\\?\\unix\\etc", L"\\\\?\\C:\\data", L"\\\\server\\share\\x", L"relative\\x",
      L"C:data", L"/tmp/x"};
  // A folder the system cannot name comes back empty and is left out of the list.
  for (Folder f : {Folder::Windows, Folder::System, Folder::ProgramFiles, Folder::UserProfile, Folder::ProgramFolder})
    if (!folder(f).empty()) refused.push_back(folder(f));
  // A path below the Windows folder is refused as well, not just the folder itself.
  if (!folder(Folder::Windows).empty()) refused.push_back(folder(Folder::Windows) + L"\\Temp");
  if (profile.size() > 3) refused.push_back(profile.substr(0, profile.find_last_of(L'\\')));  // holds the profile
  for (auto& path : refused) EXPECT_TRUE(WipeRefusal(path)) << std::string(path.begin(), path.end());

  ScratchFolder dir(L"allowed");
  EXPECT_FALSE(WipeRefusal(dir.path()));
  // A trailing backslash must not turn an allowed folder into a refused one.
  EXPECT_FALSE(WipeRefusal(dir.path() + L"\\"));
}
