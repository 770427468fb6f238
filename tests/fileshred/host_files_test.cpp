// Natively only: a sparse file past 4 GiB, and symbolic links, made with
// POSIX calls on the folders that the host maps to drive letters.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RecordingOverwriter.h"
#include "fileshred/core/Shredder.h"
#include "fileshred/core/clsShredder.h"
#include "platform/files.h"
#include "platform/host.h"
#include "support/scratch.h"

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

namespace {
fs::path hostPath(const std::wstring& p) { return *platform::host::mappedFiles().toHost(p); }
}  // namespace

// The length is 64-bit: every byte up to the end is overwritten, the tail
// past 4 GiB included, and the file goes.
TEST(ShredEngineHost, SparseFileBeyondFourGiB) {
  ScratchFolder dir(L"sparse");
  const std::uint64_t length = (4ull << 30) + 4097;
  dir.touch(L"big.img", "");
  fs::resize_file(hostPath(dir / L"big.img"), length);
  RecordingOverwriter rec;
  clsShredder s;
  s.p_SourceFile = dir / L"big.img";
  s.p_Passes = 1;
  std::vector<char> tail(4097), edge(4096);
  s.afterPass = [&](const std::wstring& path, int) {
    int fd = ::open(hostPath(path).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::pread(fd, tail.data(), tail.size(), static_cast<off_t>(length - tail.size())), 4097);
    EXPECT_EQ(::pread(fd, edge.data(), edge.size(), static_cast<off_t>((4ull << 30) - 2048)), 4096);
    ::close(fd);
    EXPECT_EQ(fs::file_size(hostPath(path)), length);
  };
  EXPECT_EQ(s.File_Shred(), ShredOutcome::Shredded);
  ASSERT_EQ(rec.passes().size(), 1u);
  EXPECT_TRUE(CoversExactly(rec.passes()[0].writes, length));
  // A sparse file reads as zeros where nothing was written.
  EXPECT_GT(std::count_if(tail.begin(), tail.end(), [](char c) { return c != 0; }), 3900);
  EXPECT_GT(std::count_if(edge.begin(), edge.end(), [](char c) { return c != 0; }), 3900);
  EXPECT_FALSE(platform::files().exists(s.p_SourceFile));
}

// Links in a wiped folder are removed as links: what they name survives.
TEST(FolderWipeHost, LinksAreRemovedNotEntered) {
  ScratchFolder target(L"target");
  target.touch(L"keep.txt", "precious");
  target.touch(L"sub\\deep.txt", "also precious");
  ScratchFolder dir(L"withlinks");
  dir.touch(L"own.txt", "mine");
  fs::create_directory_symlink(hostPath(target.path()), hostPath(dir.path()) / "dirlink");
  fs::create_symlink(hostPath(target / L"keep.txt"), hostPath(dir.path()) / "filelink.txt");
  Shredder wipe;
  wipe.passes = 1;
  WipeReport report;
  EXPECT_EQ(wipe.FolderShred(dir.path(), false, L"*", true, report), 4u);
  EXPECT_EQ(report.linksRemoved, 2);
  EXPECT_EQ(report.shredded, 1);
  EXPECT_TRUE(report.failed.empty());
  EXPECT_FALSE(platform::files().exists(dir.path()));
  EXPECT_TRUE(platform::files().exists(target / L"keep.txt"));
  EXPECT_TRUE(platform::files().exists(target / L"sub\\deep.txt"));

  // The engine itself never follows a link to shred what it names.
  fs::create_symlink(hostPath(target / L"keep.txt"), hostPath(target.path()) / "alias.txt");
  clsShredder s;
  s.p_SourceFile = target / L"alias.txt";
  EXPECT_EQ(s.File_Shred(), ShredOutcome::IsLink);
  EXPECT_EQ(platform::files().readFile(target / L"keep.txt")->size(), 8u);
}

// Files whose delete fails, as a file that Windows keeps in use does.
class UndeletableFiles : public platform::host::MappedFileSystem {
 public:
  bool deleteFile(std::wstring_view) override { return false; }
};

TEST(ShredEngineHost, DeleteThatFailsIsScheduled) {
  ScratchFolder dir(L"sched");
  dir.touch(L"stuck.txt", "0123456789");
  auto& real = platform::host::mappedFiles();
  struct Forward : UndeletableFiles {
    explicit Forward(platform::host::MappedFileSystem& r) : r_(r) {}
    std::uint32_t attributes(std::wstring_view p) override { return r_.attributes(p); }
    bool setAttributes(std::wstring_view p, std::uint32_t a) override { return r_.setAttributes(p, a); }
    bool moveFile(std::wstring_view f, std::wstring_view t, bool r) override { return r_.moveFile(f, t, r); }
    platform::host::MappedFileSystem& r_;
  } files(real);
  platform::setFileSystem(&files);
  platform::host::scheduledDeletes().clear();
  clsShredder s;
  int completes = 0;
  s.eSCompComplete = [&] { ++completes; };
  s.p_SourceFile = dir / L"stuck.txt";
  std::wstring renamed;
  EXPECT_EQ(s.File_Shred(&renamed), ShredOutcome::DeleteScheduled);
  platform::setFileSystem(nullptr);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(platform::host::scheduledDeletes(), std::vector<std::wstring>{renamed});
}

// A delete that reports success and leaves the file where it was (as Wine
// does in a folder that does not allow it) is no shred: the engine and the
// folder wipe say "overwritten, not deleted" and count nothing.
TEST(ShredEngineHost, ADeleteThatLeavesTheFileIsNotAShred) {
  ScratchFolder dir(L"stays");
  auto& real = platform::host::mappedFiles();
  struct SaysDeleted : platform::host::MappedFileSystem {
    explicit SaysDeleted(platform::host::MappedFileSystem& r) : r_(r) {}
    bool deleteFile(std::wstring_view) override { return true; }
    std::uint32_t attributes(std::wstring_view p) override { return r_.attributes(p); }
    bool setAttributes(std::wstring_view p, std::uint32_t a) override { return r_.setAttributes(p, a); }
    bool moveFile(std::wstring_view f, std::wstring_view t, bool r) override { return r_.moveFile(f, t, r); }
    std::optional<std::vector<platform::DirEntry>> listDirectory(std::wstring_view f) override { return r_.listDirectory(f); }
    bool removeDirectory(std::wstring_view p) override { return r_.removeDirectory(p); }
    platform::host::MappedFileSystem& r_;
  } files(real);
  dir.touch(L"one.txt", "0123456789");
  dir.touch(L"wipe\\two.txt", "0123456789");
  platform::setFileSystem(&files);
  clsShredder s;
  int completes = 0;
  s.eSCompComplete = [&] { ++completes; };
  s.p_SourceFile = dir / L"one.txt";
  s.p_Passes = 1;
  const ShredOutcome outcome = s.File_Shred();
  Shredder wipe;
  wipe.passes = 1;
  WipeReport report;
  wipe.FolderShred(dir / L"wipe", false, L"*", true, report);
  platform::setFileSystem(nullptr);
  EXPECT_EQ(outcome, ShredOutcome::NotDeleted);
  EXPECT_EQ(OutcomeText(outcome), L"overwritten, not deleted");
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(report.shredded, 0);
  EXPECT_EQ(report.bytes, 0u);
  ASSERT_EQ(report.failed.size(), 2u);
  EXPECT_EQ(report.failed[0].result, L"overwritten, not deleted");
  EXPECT_EQ(report.failed[1].path, dir / L"wipe");
}
