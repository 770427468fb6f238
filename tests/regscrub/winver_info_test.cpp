// The Windows facts of the backup header, for each version the routines know.

#include <gtest/gtest.h>

#include <cwchar>

#include "platform/winfacts.h"
#include "regscrub/backup/modWinVerInfo.h"

using namespace platform;

TEST(WinVerInfo, NamesAndEditions) {
  // On the 9x platform the edition comes from the letter in csd, with blanks around it ignored,
  // and the same letter can mean nothing for another version, as for ME. On NT it comes from the
  // suite bits: 0x200 gives Home Edition but 0x300 Professional, so the 0x200 bit alone does not
  // decide.
  struct Row {
    std::uint32_t platformId, major, minor;
    const wchar_t* csd;
    std::uint32_t suite;
    const wchar_t *name, *edition, *version;
  } rows[] = {
      {kPlatformWin9x, 4, 0, L" C", 0, L"95", L"OSR2", L"0.0"},
      {kPlatformWin9x, 4, 10, L" A ", 0, L"98", L"Second Edition", L"0.0"},
      {kPlatformWin9x, 4, 90, L" c", 0, L"ME", L"", L"0.0"},
      {kPlatformNt, 4, 0, L"", 0, L"NT 4.0", L"", L"4.0"},
      {kPlatformNt, 5, 0, L"", 0, L"2000", L"", L"5.0"},
      {kPlatformNt, 5, 1, L"", 0x200, L"XP", L"Home Edition", L"5.1"},
      {kPlatformNt, 5, 1, L"", 0x300, L"XP", L"Professional", L"5.1"},
      {kPlatformNt, 5, 2, L"", 0x10, L"2003", L"", L"5.2"},
      {kPlatformNt, 6, 1, L"", 0x100, L"", L"Professional", L"6.1"},
  };
  for (auto& r : rows) {
    WindowsVersion v;
    v.queried = true;
    v.platformId = r.platformId;
    v.major = r.major;
    v.minor = r.minor;
    v.build = 1234;
    v.servicePackText = r.csd;
    // Without the extended facts, version and build read as "0.0" and "0", even though major,
    // minor and build are filled in for the 9x rows too.
    v.extended = r.platformId == kPlatformNt;
    v.suiteMask = r.suite;
    setWindowsFacts(v, std::nullopt);
    SCOPED_TRACE(std::string(r.name, r.name + std::wcslen(r.name)));
    EXPECT_EQ(modWinVerInfo::WindowsName(), r.name);
    EXPECT_EQ(modWinVerInfo::WindowsEdition(), r.edition);
    EXPECT_EQ(modWinVerInfo::WindowsVersion(), r.version);
    EXPECT_EQ(modWinVerInfo::WindowsBuild(), v.extended ? L"1234" : L"0");
  }
  // A version that was never queried gives an empty name.
  setWindowsFacts(WindowsVersion{}, std::nullopt);
  EXPECT_EQ(modWinVerInfo::WindowsName(), L"");
  setWindowsFacts(std::nullopt, std::nullopt);
  // The length is passed because a plain literal would end at the embedded NUL.
  EXPECT_EQ(modWinVerInfo::TrimAtNul(std::wstring(L"ab\0cd", 5)), L"ab");
  // Text without a NUL gives an empty string, not the whole text.
  EXPECT_EQ(modWinVerInfo::TrimAtNul(L"abc"), L"");
}
