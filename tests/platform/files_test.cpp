#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/system.h"
#include "support/scratch.h"

using namespace platform;
using testing_support::ScratchFolder;

TEST(Files, CreateWriteReadMoveDelete) {
  ScratchFolder dir(L"files");
  auto& f = files();
  ASSERT_TRUE(f.isDirectory(dir.path()));
  std::string text = "hello";
  std::vector<std::byte> bytes(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::byte>(text[i]);
  ASSERT_TRUE(f.writeFile(dir / L"a.txt", bytes));
  EXPECT_TRUE(f.exists(dir / L"A.TXT"));  // names are found without regard to case
  EXPECT_FALSE(f.exists(dir / L"a.txt\\"));  // a file is no folder
  EXPECT_TRUE(f.exists(dir.path() + L"\\"));
  auto back = f.readFile(dir / L"a.txt");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, bytes);
  EXPECT_TRUE(f.moveFile(dir / L"a.txt", dir / L"b.txt", false));
  EXPECT_FALSE(f.exists(dir / L"a.txt"));
  dir.touch(L"a.txt");
  EXPECT_FALSE(f.moveFile(dir / L"a.txt", dir / L"b.txt", false));
  EXPECT_TRUE(f.moveFile(dir / L"a.txt", dir / L"b.txt", true));
  auto list = f.listDirectory(dir.path());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].name, L"b.txt");
  EXPECT_EQ((*list)[0].size, 1u);
  EXPECT_TRUE(f.deleteFile(dir / L"b.txt"));
  EXPECT_FALSE(f.deleteFile(dir / L"b.txt"));
  EXPECT_FALSE(f.readFile(dir / L"b.txt"));
}

TEST(Files, PathsThatNameNothing) {
  auto& f = files();
  for (auto path : {L"", L"C:\\a*b", L"C:\\a?b", L"Q:\\nothing\\here.exe", L"C:\\no\\such\\file.dll"})
    EXPECT_FALSE(f.exists(path)) << std::wstring(path).size();
  EXPECT_TRUE(f.exists(L"C:\\"));
  EXPECT_EQ(f.driveType(L'C'), DriveType::Fixed);
  EXPECT_TRUE(f.driveReady(L'C'));
}

TEST(Files, SystemFoldersExist) {
  // Natively the host's C: starts empty; under Wine these are real.
  auto windows = system().folder(Folder::Windows);
  ASSERT_GE(windows.size(), 3u);
  EXPECT_EQ(windows.substr(1, 2), L":\\");
  EXPECT_FALSE(system().folder(Folder::ProgramFiles).empty());
  EXPECT_FALSE(system().folder(Folder::CommonFiles).empty());
#ifdef _WIN32
  EXPECT_TRUE(files().isDirectory(windows));
  EXPECT_TRUE(files().isDirectory(system().folder(Folder::Temp)));
#endif
}
