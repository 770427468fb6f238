// The ignore list in a program folder that refuses every write (the host
// file system's stand-in for a folder without rights).
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/host.h"
#include "regscrub/core/IgnoreFile.h"
#include "regscrub/core/IgnoreList.h"
#include "support/scratch.h"

TEST(IgnoreListUnwritable, ApplyFailsAndKeepsTheOldFile) {
  testing_support::ScratchFolder folder(L"ignore_unwritable");
  const std::wstring file = folder / L"Ignore.txt";
  folder.touch(L"Ignore.txt", "OLD\r\n");
  auto& files = platform::host::mappedFiles();
  files.makeUnwritable(folder.path());
  IgnoreList list(folder.path());
  list.Load();
  ASSERT_EQ(list.Add(L"new"), IgnoreList::AddResult::Added);
  EXPECT_FALSE(list.Apply());
  auto bytes = files.readFile(file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()), "OLD\r\n");
  EXPECT_FALSE(files.exists(file + L".tmp"));
  files.makeUnwritable(folder.path(), false);
}

// A missing file that cannot be made is an empty list, for the editor and
// the scan alike.
TEST(IgnoreListUnwritable, MissingFileThatCannotBeMadeIsAnEmptyList) {
  testing_support::ScratchFolder folder(L"ignore_nocreate");
  auto& files = platform::host::mappedFiles();
  files.makeUnwritable(folder.path());
  IgnoreList list(folder.path());
  list.Load();
  EXPECT_TRUE(list.Entries().empty());
  EXPECT_TRUE(IgnoreFile::Read(folder.path()).empty());
  EXPECT_FALSE(files.exists(folder / L"Ignore.txt"));
  files.makeUnwritable(folder.path(), false);
}
