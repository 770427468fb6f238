#ifdef _WIN32
#include <windows.h>
#endif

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

TEST(Files, DriveListAndCurrentDirectory) {
  // The drive list holds C: (natively the mapped drives, under Wine the
  // system's list, where Z: stays listed without a root folder).
  EXPECT_NE(files().logicalDrives().find(L'C'), std::wstring::npos);
#ifdef _WIN32
  ScratchFolder dir(L"cwd");
  wchar_t saved[MAX_PATH + 1] = {};
  GetCurrentDirectoryW(MAX_PATH, saved);
  ASSERT_TRUE(SetCurrentDirectoryW(dir.path().c_str()));
  EXPECT_EQ(system().folder(Folder::CurrentDirectory), dir.path());
  SetCurrentDirectoryW(L"C:\\");
  EXPECT_EQ(system().folder(Folder::CurrentDirectory), L"C:\\");  // a root keeps its backslash
  SetCurrentDirectoryW(saved);
#else
  EXPECT_FALSE(system().folder(Folder::CurrentDirectory).empty());
#endif
}

#ifdef _WIN32
TEST(Files, ThreeTimesOfAFile) {
  ScratchFolder dir(L"times");
  dir.touch(L"t.txt");
  // Creation, last access and last write a day apart, in seconds since 1970.
  const std::int64_t created = 1700000000, accessed = created + 86400, written = created + 2 * 86400;
  auto fileTime = [](std::int64_t unix) {
    ULARGE_INTEGER u;
    u.QuadPart = static_cast<ULONGLONG>(unix + 11644473600LL) * 10000000ULL;
    return FILETIME{u.LowPart, u.HighPart};
  };
  HANDLE h = CreateFileW((dir / L"t.txt").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  FILETIME c = fileTime(created), a = fileTime(accessed), w = fileTime(written);
  ASSERT_TRUE(SetFileTime(h, &c, &a, &w));
  CloseHandle(h);
  auto list = files().listDirectory(dir.path());
  ASSERT_TRUE(list && list->size() == 1);
  auto info = files().entryInfo(dir / L"t.txt");
  ASSERT_TRUE(info);
  // Wine keeps files on a Linux file system, whose birth time cannot be
  // set: there the creation time it reports is not the one set here, and
  // only Windows can show it.
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const bool wine = ntdll && GetProcAddress(ntdll, "wine_get_version");
  for (const DirEntry& e : {list->front(), *info}) {
    if (!wine) {
      EXPECT_EQ(e.created, created);
    }
    EXPECT_EQ(e.lastAccess, accessed);
    EXPECT_EQ(e.lastWrite, written);
  }

  // The local clock, turned back through the system's own reverse, gives
  // the moment again, in winter and in summer.
  for (std::int64_t moment : {std::int64_t(1767395045), std::int64_t(1751965811)}) {
    LocalTime t = system().localTimeOf(moment);
    SYSTEMTIME local{static_cast<WORD>(t.year),   static_cast<WORD>(t.month),  static_cast<WORD>(t.dayOfWeek),
                     static_cast<WORD>(t.day),    static_cast<WORD>(t.hour),   static_cast<WORD>(t.minute),
                     static_cast<WORD>(t.second), 0};
    SYSTEMTIME utc;
    FILETIME ft;
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) && SystemTimeToFileTime(&utc, &ft));
    EXPECT_EQ(ft.dwLowDateTime, fileTime(moment).dwLowDateTime) << moment;
  }
}
#endif
