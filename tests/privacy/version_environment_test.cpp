// The Windows version text for each version of its table, the environment
// facts that behave alike everywhere, and the memory block.

#include <gtest/gtest.h>

#include "privacy/core/CEnvironment.h"
#include "privacy/core/MemoryBlock.h"
#include "privacy/core/WindowsVersionText.h"

using platform::WindowsVersion;

namespace {

// Fills a record that counts as fully read, with both flags set. The suite mask matters for
// version 5.1: the default 0x100 is expected to give Professional, and 0x200 Home Edition.
WindowsVersion nt(std::uint32_t major, std::uint32_t minor, std::uint32_t build, std::wstring sp, std::uint32_t suite = 0x100) {
  WindowsVersion v;
  v.queried = v.extended = true;
  v.platformId = platform::kPlatformNt;
  v.major = major;
  v.minor = minor;
  v.build = build;
  v.servicePackText = std::move(sp);
  v.suiteMask = suite;
  return v;
}

// The major number stays 4 and the minor one picks the product: 0 for 95, 10 for 98 and 90 for ME.
// The letter in the service pack text marks the later edition, so C with minor 0 gives 95 OSR2.
// The build number does not appear in the expected texts.
WindowsVersion win9x(std::uint32_t minor, std::wstring sp) {
  WindowsVersion v;
  v.queried = true;
  v.platformId = platform::kPlatformWin9x;
  v.major = 4;
  v.minor = minor;
  v.build = 1998;
  v.servicePackText = std::move(sp);
  return v;
}

}  // namespace

TEST(WindowsVersionText, EachVersionOfTheTable) {
  WindowsVersion notRead;
  WindowsVersion ntWithoutExtended = nt(5, 1, 2600, L"Service Pack 2");
  // Everything else in this record would give an XP name, so the empty text can come only from
  // this one flag.
  ntWithoutExtended.extended = false;
  WindowsVersion otherPlatform = nt(5, 1, 2600, L"");
  otherPlatform.platformId = 3;
  struct Case {
    const char* what;
    WindowsVersion version;
    // The NT texts are the name, a space, the service pack, a line break and the version. An
    // unknown version has no name but keeps the space, hence the leading blank. The row with a NUL
    // inside passes its length of 8, as the string would otherwise end after SP3 and leave nothing
    // to cut.
    std::wstring text;
  } cases[] = {
      {"XP Home", nt(5, 1, 2600, L"Service Pack 2", 0x200), L"Windows XP Home Edition Service Pack 2\r\nVersion: 5.1.2600"},
      {"XP Professional", nt(5, 1, 2600, L"Service Pack 2"), L"Windows XP Professional Service Pack 2\r\nVersion: 5.1.2600"},
      {"Server 2003", nt(5, 2, 3790, L"Service Pack 1", 0x110), L"Windows Server 2003 Family Service Pack 1\r\nVersion: 5.2.3790"},
      {"2000", nt(5, 0, 2195, L"Service Pack 4", 0), L"Windows 2000 Service Pack 4\r\nVersion: 5.0.2195"},
      {"NT 4.0", nt(4, 0, 1381, L"Service Pack 6", 0), L"Windows NT 4.0 Service Pack 6\r\nVersion: 4.0.1381"},
      {"unknown NT: no name", nt(6, 0, 6002, L"Service Pack 2", 0), L" Service Pack 2\r\nVersion: 6.0.6002"},
      {"service pack text cut at its NUL", nt(5, 1, 2600, std::wstring(L"SP3\0junk", 8)), L"Windows XP Professional SP3\r\nVersion: 5.1.2600"},
      {"95", win9x(0, L" B"), L"Windows 95"},
      {"95 OSR2", win9x(0, L" C"), L"Windows 95 OSR2"},
      {"98 Second Edition", win9x(10, L" A "), L"Windows 98 Second Edition"},
      {"ME", win9x(90, L""), L"Windows ME"},
      {"version not read", notRead, L""},
      {"NT without the extended record", ntWithoutExtended, L""},
      {"other platform", otherPlatform, L""},
  };
  for (auto& c : cases) EXPECT_EQ(WindowsVersionText::OperatingSystemString(c.version), c.text) << c.what;
}

TEST(CEnvironment, VariablesOfThisProcess) {
  CEnvironment env;
  EXPECT_EQ(env.GetEnvironmentVariable(L"no percent signs"), L"no percent signs");
  EXPECT_EQ(env.GetEnvironmentVariable(L"%ZT_NO_SUCH_VARIABLE%"), L"%ZT_NO_SUCH_VARIABLE%");
  // The name is given bare when setting, but needs its percent signs when reading; text without
  // them, or with an unknown name between them, comes back unchanged.
  env.SetEnvironmentVariable(L"ZT_PRIVACY_TEST", L"value 1");
  EXPECT_EQ(env.GetEnvironmentVariable(L"[%ZT_PRIVACY_TEST%]"), L"[value 1]");
  EXPECT_EQ(env.GetEnvironmentVariable(L"%zt_privacy_test%"), L"value 1") << "names are found without regard to case";
  EXPECT_EQ(env.Osname(), L"Sistema basado en XP / NT");
  EXPECT_FALSE(env.ComputerName().empty());
  EXPECT_FALSE(env.UserName().empty());
  ASSERT_FALSE(env.TempDirectory().empty());
  // The temporary folder ends with a backslash and the system folder does not, so only the latter
  // needs a separator before a file name. Both are first asserted not to be empty, because back()
  // on an empty string is undefined.
  EXPECT_EQ(env.TempDirectory().back(), L'\\');
  ASSERT_FALSE(env.SystemDirectory().empty());
  EXPECT_NE(env.SystemDirectory().back(), L'\\');
  EXPECT_EQ(CEnvironment::Description(CEnvironment::kErrSetVariable), CEnvironment::Description(CEnvironment::kErrExpand));
  EXPECT_EQ(CEnvironment::Description(CEnvironment::kErrExpand), L"No se puede obtener variable de ambiente");
}

TEST(MemoryBlock, StaysInsideItsBytes) {
  MemoryBlock block;
  EXPECT_EQ(block.Handle(), nullptr);
  block.ReleaseMemory();  // nothing held: nothing happens
  block.Allocate(8);
  block.Allocate(16);
  EXPECT_EQ(block.size(), 16u) << "the second block replaces the first";
  // The array includes its closing NUL, so 12 bytes go into the block of 16. Asking for 100
  // characters therefore yields just the 11 before the NUL, and offset 16, the first one past the
  // block, yields nothing.
  const char text[] = "example.com";
  EXPECT_TRUE(block.WriteTo(std::as_bytes(std::span(text))));
  EXPECT_EQ(block.ExtractString(0, 7), L"example");
  EXPECT_EQ(block.ExtractString(0, 100), L"example.com");
  EXPECT_EQ(block.ExtractString(16, 5), L"");
  std::byte bigger[17];
  // One byte more than the block holds is refused outright and not filled in part. A smaller
  // target is fine and receives the first bytes.
  EXPECT_FALSE(block.ReadFrom(bigger));
  std::byte head[4];
  EXPECT_TRUE(block.ReadFrom(head));
  EXPECT_EQ(std::to_integer<char>(head[0]), 'e');
  std::byte tooMuch[32] = {};
  EXPECT_FALSE(block.WriteTo(tooMuch));
  block.ReleaseMemory();
  EXPECT_EQ(block.Handle(), nullptr);
}
