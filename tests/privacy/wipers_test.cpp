// The wipers on real files in a scratch folder: what each file holds just
// before its delete (through the wipers' test hook), hidden and read-only
// files, subfolders left alone or wiped, files that cannot be overwritten,
// and the folders that are never wiped.

#include <gtest/gtest.h>

#include <map>

#include "platform/files.h"
#include "platform/system.h"
#include "privacy/core/Wipers.h"
#include "privacy/core/modClean.h"
#include "support/scratch.h"

#ifndef _WIN32
#include <filesystem>

#include "platform/host.h"
#endif

using namespace platform;

namespace {

std::string narrow(std::wstring_view w) { return std::string(w.begin(), w.end()); }

// What each file held when the wiper was about to delete it.
struct SeenBeforeDelete {
  std::map<std::wstring, std::vector<std::byte>> content;
  // The hook keeps the address of this object, so the object must stay where it is until its
  // destructor clears the hook. A file that cannot be read is noted as empty, so that its path
  // still shows the hook was called.
  SeenBeforeDelete() {
    Wipers::setBeforeDeleteHook([this](std::wstring_view path) {
      content[std::wstring(path)] = files().readFile(path).value_or(std::vector<std::byte>{});
    });
  }
  ~SeenBeforeDelete() { Wipers::setBeforeDeleteHook({}); }
};

// Repeats a to z, so byte 26 is an a again. These letters have the values 97 to 122, outside the
// range 2 to 61 and different from '#', so a single byte that escaped the wiper is found by
// allBytesIn.
std::string original(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

// Both limits belong to the range. An empty file passes, so a test that expects content has to
// check the size as well.
bool allBytesIn(const std::vector<std::byte>& bytes, int low, int high) {
  for (auto b : bytes)
    if (std::to_integer<int>(b) < low || std::to_integer<int>(b) > high) return false;
  return true;
}

// Forwards to the build's file system, but cannot open one file for
// writing (as a file another program holds open); or, with `saysDeleted`,
// writes it but only says it deleted it (as Wine does in a folder that does
// not allow the delete).
class OneLockedFile : public FileSystem {
 public:
  // real_ has to take the current file system before this object is installed. In the other order
  // files() would return this very object, and each forwarded call would call itself without end.
  explicit OneLockedFile(std::wstring locked, bool saysDeleted = false)
      : locked_(std::move(locked)), saysDeleted_(saysDeleted), real_(files()) {
    setFileSystem(this);
  }
  ~OneLockedFile() override { setFileSystem(nullptr); }
  std::uint32_t attributes(std::wstring_view p) override { return real_.attributes(p); }
  bool setAttributes(std::wstring_view p, std::uint32_t a) override { return real_.setAttributes(p, a); }
  bool createDirectory(std::wstring_view p) override { return real_.createDirectory(p); }
  bool removeDirectory(std::wstring_view p) override { return real_.removeDirectory(p); }
  // The locked file is never deleted; saysDeleted_ only decides whether the call admits it. Paths
  // are compared exactly, so a test has to pass the same spelling to the lock and to the wiper.
  bool deleteFile(std::wstring_view p) override { return p == locked_ ? saysDeleted_ : real_.deleteFile(p); }
  std::optional<std::vector<std::byte>> readFile(std::wstring_view p) override { return real_.readFile(p); }
  bool writeFile(std::wstring_view p, std::span<const std::byte> d) override { return real_.writeFile(p, d); }
  bool moveFile(std::wstring_view a, std::wstring_view b, bool r) override { return real_.moveFile(a, b, r); }
  std::optional<std::vector<DirEntry>> listDirectory(std::wstring_view f) override { return real_.listDirectory(f); }
  std::unique_ptr<InPlaceFile> openInPlace(std::wstring_view p) override {
    // With saysDeleted_ the overwrite goes through, so the wiper gets as far as the delete;
    // without it the wiper already fails at opening.
    return p == locked_ && !saysDeleted_ ? nullptr : real_.openInPlace(p);
  }
  DriveType driveType(wchar_t l) override { return real_.driveType(l); }
  bool driveReady(wchar_t l) override { return real_.driveReady(l); }

 private:
  std::wstring locked_;
  bool saysDeleted_;
  FileSystem& real_;
};

}  // namespace

TEST(Wipers, RandomPassKeepsTheSizeAndHidesTheContent) {
  testing_support::ScratchFolder folder(L"wipefile");
  SeenBeforeDelete seen;
  // The sizes lie around a block of 4096 bytes: a single byte, one short of a block, exactly one
  // block, and two blocks with 1808 bytes left over.
  for (std::size_t size : {std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{10000}}) {
    SCOPED_TRACE(size);
    const std::wstring path = folder / L"trace.txt";
    folder.touch(L"trace.txt", original(size));
    EXPECT_TRUE(Wipers::WipeFile(path).ok());
    EXPECT_FALSE(files().exists(path));
    ASSERT_TRUE(seen.content.contains(path));
    // This wiper keeps the length exactly, unlike the hash passes, which write whole blocks.
    EXPECT_EQ(seen.content[path].size(), size);
    EXPECT_TRUE(allBytesIn(seen.content[path], 2, 61)) << "only characters 2 to 61 are written";
    // Each round uses the same path, so an old entry would satisfy the next round even if the hook
    // were not called.
    seen.content.clear();
  }
  folder.touch(L"empty.txt", "");
  EXPECT_TRUE(Wipers::WipeFile(folder / L"empty.txt").ok());
  EXPECT_FALSE(files().exists(folder / L"empty.txt"));
  EXPECT_TRUE(Wipers::WipeFile(folder / L"never-there.txt").ok()) << "nothing to remove";
}

TEST(Wipers, HashPassesCoverTheWholeFile) {
  testing_support::ScratchFolder folder(L"hashpass");
  SeenBeforeDelete seen;
  // Blocks written per pass: the length in blocks rounded half to even,
  // plus one; the file may grow by up to one block.
  struct Case {
    // Worked through with blocks of 4096: 2048 bytes are 0.5 blocks, rounded to 0, plus one makes
    // 4096. 2049 bytes round to 1, which makes 8192. 6144 bytes are 1.5 blocks, rounded to 2, and
    // 10240 are 2.5, also rounded to 2, so both end at 12288. An empty file still gets one block.
    std::size_t size, after;
  } cases[] = {{0, 4096}, {1, 4096}, {2048, 4096}, {2049, 8192}, {4096, 8192}, {6144, 12288}, {10240, 12288}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.size);
    folder.touch(L"cookie.txt", original(c.size));
    const std::wstring path = folder / L"cookie.txt";
    EXPECT_TRUE(Wipers::OverwriteAndDelete(path).ok());
    EXPECT_FALSE(files().exists(path));
    ASSERT_TRUE(seen.content.contains(path));
    EXPECT_EQ(seen.content[path].size(), c.after);
    // The hook runs once, just before the delete, so it sees only what the last pass left: nothing
    // but '#'.
    EXPECT_TRUE(allBytesIn(seen.content[path], '#', '#'));
    seen.content.clear();
  }
}

TEST(Wipers, FolderFilesHiddenAndReadOnlyIncludedSubfolderLeftAlone) {
  testing_support::ScratchFolder folder(L"folderfiles");
  SeenBeforeDelete seen;
  for (auto name : {L"plain.dat", L"hidden.dat", L"readonly.dat"}) folder.touch(name, original(300));
  folder.touch(L"sub\\keep.dat", "untouched");
  // Windows refuses to open a read-only file for writing or to delete it, so the wiper has to
  // clear the attribute first; a hidden file must not be missed when the folder is listed.
  files().setAttributes(folder / L"hidden.dat", kFileAttributeHidden);
  files().setAttributes(folder / L"readonly.dat", kFileAttributeReadOnly);

  EXPECT_TRUE(Wipers::WipeFolderFiles(folder.path() + L"\\").ok());
  for (auto name : {L"plain.dat", L"hidden.dat", L"readonly.dat"}) {
    SCOPED_TRACE(narrow(name));
    EXPECT_FALSE(files().exists(folder / name));
    // The folder was passed with a closing backslash, and the path given to the hook must still
    // have just one separator before the name.
    ASSERT_TRUE(seen.content.contains(folder.path() + L"\\" + name));
    EXPECT_TRUE(allBytesIn(seen.content[folder.path() + L"\\" + name], 2, 61));
  }
  // The bytes are compared and not only the file's existence, because a file overwritten but not
  // deleted would still exist.
  auto kept = files().readFile(folder / L"sub\\keep.dat");
  ASSERT_TRUE(kept);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept->data()), kept->size()), "untouched");
  EXPECT_TRUE(Wipers::WipeFolderFiles(folder / L"missing\\").ok());
}

TEST(Wipers, AFileThatCannotBeOverwrittenIsReportedAndKept) {
  testing_support::ScratchFolder folder(L"locked");
  folder.touch(L"locked.dat", "secret");
  folder.touch(L"other.dat", "secret");
  // Declared after the folder, so it is destroyed first and whatever the folder does at its own
  // end meets the real file system again.
  OneLockedFile lock(folder / L"locked.dat");
  for (auto wipe : {Wipers::WipeFile, Wipers::OverwriteAndDelete}) {
    auto outcome = wipe(folder / L"locked.dat");
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_NE(outcome.failures[0].find(L"locked.dat"), std::wstring::npos);
    auto kept = files().readFile(folder / L"locked.dat");
    ASSERT_TRUE(kept) << "not deleted unwiped";
    // The text has six letters, and a hash pass would have made the file a whole block long; the
    // unchanged size shows that nothing was written.
    EXPECT_EQ(kept->size(), 6u);
  }
  // The folder wipe reports it and goes on with the next file.
  auto outcome = Wipers::WipeFolder(folder.path());
  EXPECT_EQ(outcome.failures.size(), 1u);
  // Holds whichever of the two files is listed first: one failure must not end the loop over the
  // folder.
  EXPECT_FALSE(files().exists(folder / L"other.dat"));
}

// A file that was made writable for an overwrite that failed is read-only
// again; a delete that said yes but left the file is no clean.
TEST(Wipers, WhatIsReportedIsWhatHappened) {
  testing_support::ScratchFolder folder(L"reported");
  folder.touch(L"ro.dat", "secret");
  files().setAttributes(folder / L"ro.dat", kFileAttributeReadOnly);
  // The first round refuses the overwrite, so the file stays read-only for the second. In that
  // round the overwrite works but the delete is only claimed, and the wiper has to look for the
  // file itself to notice.
  for (bool saysDeleted : {false, true}) {
    SCOPED_TRACE(saysDeleted);
    OneLockedFile lock(folder / L"ro.dat", saysDeleted);
    for (auto wipe : {Wipers::WipeFile, Wipers::OverwriteAndDelete}) {
      auto outcome = wipe(folder / L"ro.dat");
      ASSERT_EQ(outcome.failures.size(), 1u);
      EXPECT_NE(outcome.failures[0].find(folder / L"ro.dat"), std::wstring::npos);
      if (saysDeleted) {
        EXPECT_TRUE(outcome.failures[0].starts_with(L"Overwritten, not deleted")) << narrow(outcome.failures[0]);
      } else {
        // Checked only where the overwrite failed, since the file's old state has to come back
        // only if it was left unwiped.
        EXPECT_TRUE(files().attributes(folder / L"ro.dat") & kFileAttributeReadOnly);
      }
      EXPECT_TRUE(files().exists(folder / L"ro.dat"));
    }
  }
  // In the round with the false delete the attribute is not checked, so it is set plainly here; a
  // read-only file could not be deleted when the folder is cleared.
  files().setAttributes(folder / L"ro.dat", kFileAttributeNormal);
}

TEST(Wipers, FolderWipeTakesFilesAndSubfoldersButKeepsTheFolder) {
  testing_support::ScratchFolder folder(L"wipefolder");
  SeenBeforeDelete seen;
  folder.touch(L"top.tmp", original(5000));
  folder.touch(L"sub\\inner.tmp", original(10));
  folder.touch(L"sub\\deeper\\deep.tmp", original(10));
  // A subfolder without files never reaches the hook; only the empty listing at the end shows that
  // it was removed too.
  folder.mkdir(L"emptysub");
  files().setAttributes(folder / L"sub\\inner.tmp", kFileAttributeReadOnly);

  auto outcome = Wipers::WipeFolder(folder.path());
  EXPECT_TRUE(outcome.ok()) << (outcome.ok() ? "" : narrow(outcome.failures[0]));
  EXPECT_TRUE(files().isDirectory(folder.path()));
  auto left = files().listDirectory(folder.path());
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->empty());
  EXPECT_EQ(seen.content.size(), 3u) << "every file was overwritten before its delete, the deep one included";
  // The folder wipe ends on '#', so it uses the hash passes. Since '#' is 35 and lies within 2 to
  // 61, the range check used for the random pass would not tell the two methods apart.
  for (auto& [path, bytes] : seen.content) EXPECT_TRUE(allBytesIn(bytes, '#', '#')) << narrow(path);
}

TEST(Wipers, FoldersThatAreNeverWiped) {
  auto& sys = platform::system();
  const std::wstring profile = sys.folder(Folder::UserProfile);
  const std::wstring windows = sys.folder(Folder::Windows);
  // The rows vary the spelling as well as the place. C:Temp means a folder below the drive's
  // current one, so its target is not fixed; the folder above the profile would take every user's
  // files; and a path with .. has to be resolved before it is judged, because its beginning looks
  // like the temporary folder.
  struct Case {
    const char* what;
    std::wstring path;
  } cases[] = {
      {"empty", L""},
      {"relative", L"Temp\\stuff"},
      {"drive relative", L"C:Temp"},
      {"root", L"C:\\"},
      {"root without backslash", L"C:"},
      {"Windows", windows},
      {"Windows, other case, trailing backslash", windows + L"\\"},
      {"system", sys.folder(Folder::System)},
      {"program files", sys.folder(Folder::ProgramFiles)},
      {"profile", profile},
      {"above the profile", profile.substr(0, profile.rfind(L'\\'))},
      {"the program's own folder", sys.folder(Folder::ProgramFolder)},
      // A temporary or cookies folder set to the documents would take them.
      {"the user's documents", sys.folder(Folder::Personal)},
      {"climbing out of temp", sys.folder(Folder::Temp) + L"\\..\\.."},
      {"share root", L"\\\\server\\share"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Wipers::RefusedFolder(c.path).has_value()) << narrow(c.path);
    // WipeFolder is really called on each of these paths, so its refusal has to come before the
    // first file is touched, and it has to be reported as a failure and not as an empty success.
    EXPECT_FALSE(Wipers::WipeFolder(c.path).ok());
  }
  testing_support::ScratchFolder folder(L"allowed");
  EXPECT_FALSE(Wipers::RefusedFolder(folder.path()).has_value());
  // The temporary folder itself may be wiped, although the path that climbs out of it is refused
  // above.
  EXPECT_FALSE(Wipers::RefusedFolder(sys.folder(Folder::Temp)).has_value());
  EXPECT_TRUE(Wipers::RefusedFolder(L"\\\\server\\share\\cache").has_value()) << "network paths are never wiped";
}

TEST(Wipers, NetscapeFilesAndBackslashes) {
  // The backslash is added only where it is missing, so calling the function twice does no harm.
  EXPECT_EQ(modClean::AddBackslash(L"C:\\a"), L"C:\\a\\");
  EXPECT_EQ(modClean::AddBackslash(L"C:\\a\\"), L"C:\\a\\");
  EXPECT_EQ(modClean::EnsureBackslash(L"C:\\a"), L"C:\\a\\");

  const std::wstring profile = modClean::NetscapeProfileFolder();
  // The profile lies at its real place and not in a scratch folder, so the test remembers whether
  // it was there before and removes the tree at the end only if it was not.
  const bool existed = files().isDirectory(profile);
  files().createDirectories(profile + L"\\cache\\sub");
  auto put = [](const std::wstring& path) {
    std::string text = "trace";
    files().writeFile(path, std::as_bytes(std::span(text)));
  };
  for (auto name : {L"\\prefs.js", L"\\netscape.hst", L"\\bookmarks.htm", L"\\cache\\a.moz", L"\\cache\\sub\\b.moz"})
    put(profile + name);
  files().setAttributes(profile + L"\\cache\\a.moz", kFileAttributeHidden);

  // After both calls the two history files and the files directly in cache are gone, the hidden
  // one included. The bookmarks and the files in a subfolder of cache have to stay.
  EXPECT_TRUE(modClean::CleanNetscapeHistory().ok());
  EXPECT_TRUE(modClean::CleanNetscapeCache().ok());
  EXPECT_FALSE(files().exists(profile + L"\\prefs.js"));
  EXPECT_FALSE(files().exists(profile + L"\\netscape.hst"));
  EXPECT_FALSE(files().exists(profile + L"\\cache\\a.moz"));
  EXPECT_TRUE(files().exists(profile + L"\\bookmarks.htm"));
  EXPECT_TRUE(files().exists(profile + L"\\cache\\sub\\b.moz"));
  // Cuts the path before \Users\default, so the folders above the profile that the test created go
  // as well.
  if (!existed) testing_support::removeTree(profile.substr(0, profile.rfind(L"\\Users\\default")));
}

#ifndef _WIN32
// Links lead out of what is being wiped: a link to a file and a link to a
// folder inside a wiped folder are left as they are and reported, and what
// they point to keeps its bytes. (Wine cannot make links from inside; the
// host's files are real POSIX files, where the test can.)
TEST(Wipers, LinksAreNeitherFollowedNorEntered) {
  testing_support::ScratchFolder outside(L"wipe_link_targets");
  testing_support::ScratchFolder folder(L"wipe_links");
  outside.touch(L"secret.txt", original(300));
  outside.touch(L"kept\\inner.txt", original(40));
  // Turns a path of the tests into the host's own path, because the links are made and examined
  // with std::filesystem and not through the platform layer.
  auto host = [](const std::wstring& p) { return *platform::host::mappedFiles().toHost(p); };
  std::filesystem::create_symlink(host(outside / L"secret.txt"), host(folder / L"file.tmp"));
  std::filesystem::create_directory_symlink(host(outside / L"kept"), host(folder / L"linked"));
  folder.touch(L"plain.tmp", original(10));

  // The first wiper already takes plain.tmp, so the second one meets nothing but the two links.
  // Both have to report them and leave them in place.
  for (auto wipe : {&Wipers::WipeFolder, &Wipers::WipeFolderFiles}) {
    auto outcome = wipe(folder.path());
    EXPECT_FALSE(outcome.ok()) << "the links are reported";
    EXPECT_EQ(files().readFile(outside / L"secret.txt").value_or(std::vector<std::byte>{}).size(), 300u);
    auto bytes = files().readFile(outside / L"secret.txt").value_or(std::vector<std::byte>{});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), original(300));
    EXPECT_TRUE(files().exists(outside / L"kept\\inner.txt"));
    // is_symlink looks at the link itself; a plain check for existence would follow it and say
    // nothing about whether the link was replaced.
    EXPECT_TRUE(std::filesystem::is_symlink(host(folder / L"file.tmp")));
  }
  EXPECT_FALSE(files().exists(folder / L"plain.tmp"));
  // A link named directly is refused as well, so the protection does not depend on the listing of
  // a folder.
  EXPECT_TRUE(Wipers::WipeFile(folder / L"file.tmp").failures.size() == 1u);
  EXPECT_EQ(files().readFile(outside / L"secret.txt")->size(), 300u);
}
#endif
