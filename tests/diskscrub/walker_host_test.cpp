// Walker cases that need the host's stand-ins: a symbolic-link loop in the
// tree, and drives of every kind mapped to folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "diskscrub/core/cScanDirectories.h"
#include "platform/host.h"
#include "support/scratch.h"

namespace fs = std::filesystem;
using platform::DriveType;
using platform::host::mappedFiles;

TEST(WalkerHost, DoesNotEnterLinksSoALoopEnds) {
  testing_support::ScratchFolder tree(L"walk_loop");
  tree.touch(L"a\\one.tmp");
  tree.touch(L"outside\\two.tmp");
  auto a = *mappedFiles().toHost(tree / L"a");
  fs::create_directory_symlink(a, a / "loop");                               // a\loop -> a
  fs::create_directory_symlink(*mappedFiles().toHost(tree / L"outside"), a / "elsewhere");
  fs::create_symlink(a / "one.tmp", a / "link.tmp");                         // a link to a file is a file
  cScanDirectories w;
  std::vector<std::wstring> found, folders;
  w.CurrentFile = [&](const std::wstring& f, const std::wstring& p, bool&) { found.push_back(p + L"\\" + f); };
  w.CurrentFolder = [&](const std::wstring& p, bool&, bool&) { folders.push_back(p); };
  w.BeginScanning(tree / L"a", L"*.tmp");
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::wstring>{tree / L"a\\link.tmp", tree / L"a\\one.tmp"}));
  EXPECT_EQ(folders, (std::vector<std::wstring>{tree / L"a"}));
}

TEST(WalkerHost, DriveModeWalksTheDrivesOfTheChosenKinds) {
  auto root = platform::host::scratchRoot();
  struct Drive {
    wchar_t letter;
    DriveType type;
  } drives[] = {{L'D', DriveType::CdRom}, {L'E', DriveType::Fixed}, {L'F', DriveType::Removable},
                {L'G', DriveType::Remote}};
  for (auto& d : drives) {
    fs::path folder = root / ("drive_" + std::string(1, static_cast<char>(d.letter)));
    fs::create_directories(folder);
    std::ofstream(folder / "x.tmp") << "x";
    mappedFiles().mapDrive(d.letter, folder, d.type);
  }
  auto walk = [](std::int32_t mask, std::wstring letters) {
    cScanDirectories w;
    std::vector<std::wstring> found;
    int done = 0;
    w.CurrentFile = [&](const std::wstring& f, const std::wstring& p, bool&) { found.push_back(p + L"\\" + f); };
    w.DoneScanning = [&](std::int32_t, std::int32_t) { ++done; };
    w.setFilter(L"x.tmp");
    w.setScanDriveType(mask);
    w.setScanDrives(true, letters);
    w.BeginScanning();
    EXPECT_EQ(done, 1) << "one end for all drives";
    return found;
  };
  // C: is mapped as a fixed drive from the start and holds no x.tmp at its root.
  EXPECT_EQ(walk(2, L""), (std::vector<std::wstring>{L"E:\\x.tmp"}));
  EXPECT_EQ(walk(2 | 4, L""), (std::vector<std::wstring>{L"E:\\x.tmp", L"F:\\x.tmp"}));
  EXPECT_EQ(walk(2, L"DG"), (std::vector<std::wstring>{L"D:\\x.tmp", L"G:\\x.tmp"}));
  for (auto& d : drives) mappedFiles().unmapDrive(d.letter);
}
