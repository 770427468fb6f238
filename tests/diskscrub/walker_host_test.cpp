// Walker cases that need the host's stand-ins: a symbolic-link loop in the
// tree, drives of every kind mapped to folders, a drive list that cannot be
// read, the current directory and file times on a set clock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "diskscrub/core/DiskScanRun.h"
#include "diskscrub/core/cScanDirectories.h"
#include "platform/host.h"
#include "support/scratch.h"

namespace fs = std::filesystem;
using platform::DriveType;
using platform::host::mappedFiles;

// Entering a\loop would lead back to a and report one.tmp again at every level, and entering
// a\elsewhere would report two.tmp from outside the start folder. Links to folders are therefore
// neither entered nor reported as folders.
TEST(WalkerHost, DoesNotEnterLinksSoALoopEnds) {
  testing_support::ScratchFolder tree(L"walk_loop");
  tree.touch(L"a\\one.tmp");
  tree.touch(L"outside\\two.tmp");
  // The link functions work on the host's own paths, so the Windows path is translated first.
  auto a = *mappedFiles().toHost(tree / L"a");
  fs::create_directory_symlink(a, a / "loop");                               // a\loop -> a
  fs::create_directory_symlink(*mappedFiles().toHost(tree / L"outside"), a / "elsewhere");
  fs::create_symlink(a / "one.tmp", a / "link.tmp");                         // a link to a file is a file
  cScanDirectories w;
  std::vector<std::wstring> found, folders;
  w.CurrentFile = [&](const std::wstring& f, const std::wstring& p, bool&) { found.push_back(p + L"\\" + f); };
  w.CurrentFolder = [&](const std::wstring& p, bool&, bool&) { folders.push_back(p); };
  w.BeginScanning(tree / L"a", L"*.tmp");
  // The order in which a folder lists its entries is not fixed, so the hits are sorted before they
  // are compared.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::wstring>{tree / L"a\\link.tmp", tree / L"a\\one.tmp"}));
  EXPECT_EQ(folders, (std::vector<std::wstring>{tree / L"a"}));
}

// Every mapped drive holds one x.tmp at its root, so the list of hits tells exactly which drives
// were walked.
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
  // Each call uses a new walker, so no mask or letters remain from the call before. In the mask 2
  // stands for fixed and 4 for removable drives.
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
  // Named letters take the place of the mask: D is a CD drive and G a remote one, neither covered
  // by 2, and the fixed drive E is left out.
  EXPECT_EQ(walk(2, L"DG"), (std::vector<std::wstring>{L"D:\\x.tmp", L"G:\\x.tmp"}));
  // The mapped files are shared by the tests, and these drives would turn up in later drive walks.
  for (auto& d : drives) mappedFiles().unmapDrive(d.letter);
}

namespace {

// The mapped files, except that the system's drive list cannot be read.
class NoDriveList : public platform::host::MappedFileSystem {
 public:
  // This object has its own drive map, so C: is mapped here for the walk that names it.
  NoDriveList() { mapDrive(L'C', platform::host::scratchRoot() / "C"); }
  // An empty answer is how the walker learns that the list could not be read.
  std::wstring logicalDrives() override { return {}; }
};

// Puts other files in place for one scope and takes them out again even when a check leaves the
// test early, so that no pointer to a local object stays behind.
struct UseFiles {
  explicit UseFiles(platform::FileSystem* f) { platform::setFileSystem(f); }
  ~UseFiles() { platform::setFileSystem(nullptr); }
};

}  // namespace

TEST(WalkerHost, StartsInTheCurrentDirectory) {
  testing_support::ScratchFolder tree(L"walk_cwd");
  tree.touch(L"here.tmp");
  auto& sys = platform::host::fakeSystem();
  const std::wstring saved = sys.folder(platform::Folder::CurrentDirectory);
  sys.setFolder(platform::Folder::CurrentDirectory, tree.path());
  cScanDirectories w;
  // The old folder is back before the walk begins, so the walker must have taken its start path
  // when it was constructed.
  sys.setFolder(platform::Folder::CurrentDirectory, saved);
  EXPECT_EQ(w.StartPath(), tree.path());
  std::vector<std::wstring> found;
  w.CurrentFile = [&](const std::wstring& f, const std::wstring& p, bool&) { found.push_back(p + L"\\" + f); };
  w.BeginScanning();
  EXPECT_EQ(found, std::vector<std::wstring>{tree / L"here.tmp"});
}

// A missing start folder throws only with ErrorOnFail set, but an unreadable drive list throws
// either way.
TEST(WalkerHost, UnreadableDriveListIsError17) {
  NoDriveList noList;
  // Declared after noList and so destroyed before it: the files in use never outlive their object.
  UseFiles use(&noList);
  for (bool errorOnFail : {false, true}) {
    cScanDirectories w;
    int done = 0;
    w.DoneScanning = [&](std::int32_t, std::int32_t) { ++done; };
    w.setErrorOnFail(errorOnFail);
    w.setScanDrives(true);
    try {
      w.BeginScanning();
      ADD_FAILURE() << "no error with ErrorOnFail " << errorOnFail;
    } catch (const WalkError& e) {
      EXPECT_EQ(e.Number, 17);
    }
    EXPECT_EQ(done, 0);
    // The exception passes through BeginScanning, yet the walker must not be left looking busy.
    EXPECT_FALSE(w.Scanning());
  }
  // Named drives need no list.
  cScanDirectories named;
  int done = 0;
  named.DoneScanning = [&](std::int32_t, std::int32_t) { ++done; };
  named.setFilter(L"nothing-matches");
  named.setScanDrives(true, L"C");
  named.BeginScanning();
  // With C named the walk gets by without the list and ends normally, although it finds nothing.
  EXPECT_EQ(done, 1);

  // The scan run ends the walk, reports nothing as walked and keeps the number.
  DiskScanRun run;
  DiskScanRun::Setup drives;
  drives.driveMode = true;
  // The walker's exception does not leave Run; it is turned into an error number that can be asked
  // for afterwards.
  run.Run(drives);
  EXPECT_EQ(run.WalkErrorNumber(), 17);
  EXPECT_EQ(run.WalksEnded(), 0);
  EXPECT_FALSE(run.Running());
}

TEST(WalkerHost, FileTimesOnTheLocalClock) {
  testing_support::ScratchFolder tree(L"walk_times");
  tree.touch(L"t.tmp");
  auto host = *mappedFiles().toHost(tree / L"t.tmp");
  // Last access 2025-07-08 09:10:11 UTC, last write 2026-01-02 23:04:05 UTC.
  struct timespec times[2] = {{1751965811, 0}, {1767395045, 0}};
  // The first time is the last access and the second the last write; the creation time cannot be
  // set this way.
  ASSERT_EQ(::utimensat(AT_FDCWD, host.c_str(), times, 0), 0);
  auto& sys = platform::host::fakeSystem();
  // Ninety minutes carry the last write past midnight, 23:04:05 to 00:34:05, so the date must be
  // taken from the shifted time. The last access moves from 09:10:11 to 10:40:11 on the same day.
  sys.setUtcOffset(90);
  struct Seen {
    platform::LocalTime date, time;
  } seen[4];
  cScanDirectories w;
  w.CurrentFile = [&](const std::wstring&, const std::wstring&, bool&) {
    // Mode 0 is the last write, 1 the creation and 2 the last access. The walker answers for the
    // file being reported, so all are read inside the callback.
    for (int mode = 0; mode < 4; ++mode) seen[mode] = {w.CurrentFileDate(mode), w.CurrentFileTime(mode)};
  };
  w.BeginScanning(tree.path(), L"*.tmp");
  // The expected creation time is read from the file itself and must be converted while the offset
  // of 90 minutes is still set.
  const auto created = sys.localTimeOf(platform::files().entryInfo(tree / L"t.tmp")->created);
  sys.setUtcOffset(std::nullopt);

  struct Want {
    int mode, year, month, day, dayOfWeek, hour, minute, second;
  } wants[] = {
      {0, 2026, 1, 3, 6, 0, 34, 5},  // 90 minutes on: the next day, a Saturday
      {1, created.year, created.month, created.day, created.dayOfWeek, created.hour, created.minute,
       created.second},
      {2, 2025, 7, 8, 2, 10, 40, 11},
      {3, 0, 0, 0, 0, 0, 0, 0},  // no such time
  };
  for (auto& want : wants) {
    auto& s = seen[want.mode];
    EXPECT_EQ(std::tie(s.date.year, s.date.month, s.date.day, s.date.dayOfWeek),
              std::tie(want.year, want.month, want.day, want.dayOfWeek))
        << "date of mode " << want.mode;
    // A date comes with its clock fields at zero, and a time below with its date fields at zero,
    // so neither carries the other half along.
    EXPECT_EQ(std::tie(s.date.hour, s.date.minute, s.date.second), std::make_tuple(0, 0, 0)) << "mode " << want.mode;
    EXPECT_EQ(std::tie(s.time.hour, s.time.minute, s.time.second), std::tie(want.hour, want.minute, want.second))
        << "time of mode " << want.mode;
    EXPECT_EQ(std::tie(s.time.year, s.time.month, s.time.day), std::make_tuple(0, 0, 0)) << "mode " << want.mode;
  }
}
