// The two text reports, byte for byte, with a fixed locale and fixed facts.
#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/host_probe.h"
#include "sysprobe/core/DriveList.h"
#include "sysprobe/core/GetInfomation.h"
#include "sysprobe/core/ProfileList.h"
#include "sysprobe/core/ReportFile.h"
#include "sysprobe/core/SystemInfo.h"
#include "support/scratch.h"
#include "platform/files.h"

namespace {

using platform::host::FakeProbe;
using platform::host::FakeSystem;

// Month and day names are stored from index 0, while the locale items count from 1, hence the m -
// 1 and d - 1 in SetUp.
const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                  L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kDays[] = {L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday", L"Sunday"};

// Gives each test a fixed probe, a fixed environment and a language table, so that report texts
// don't depend on the machine. The code under test reaches the first two through the platform
// layer, while the table is passed to it directly. A test may change any of them after SetUp,
// since the platform layer holds pointers to these same members.
class Reports : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace LocaleItem;
    probe.locale = {
        {CurrencySymbol, L"$"},   {DateSeparator, L"/"}, {DecimalSeparator, L"."}, {DigitGrouping, L"3;0"},
        {LeadingZeros, L"1"},     {LongDate, L"dddd, MMMM dd, yyyy"},                {NegativeSign, L"-"},
        {NegativeSignPosition, L"1"}, {FractionalDigits, L"2"}, {PositiveSign, L""}, {PositiveSignPosition, L"3"},
        {ShortDate, L"M/d/yyyy"}, {ThousandSeparator, L","}, {TimeFormat, L"h:mm:ss tt"}, {TimeSeparator, L":"},
        {EnglishLanguage, L"English"}, {EnglishCountry, L"United States"},
    };
    for (int m = 1; m <= 12; ++m) {
      probe.locale[LongMonthName(m)] = kMonths[m - 1];
      // The first three letters serve as the short name, so May is the same in both lists.
      probe.locale[ShortMonthName(m)] = std::wstring(kMonths[m - 1]).substr(0, 3);
    }
    for (int d = 1; d <= 7; ++d) {
      probe.locale[LongDayName(d)] = kDays[d - 1];
      probe.locale[ShortDayName(d)] = std::wstring(kDays[d - 1]).substr(0, 3);
    }
    probe.systemDir = L"C:\\WINDOWS\\system32";
    probe.uptime = 2'592'000'000;  // 30 days
    system.setEnvironment(L"USERNAME", L"Ada");
    system.setEnvironment(L"SYSTEMDRIVE", L"C:");
    system.setEnvironment(L"WINDIR", L"C:\\WINDOWS");
    // The value ends in two backslashes, so the report's C:\Temp shows that all trailing ones are
    // removed, not just one.
    system.setEnvironment(L"TEMP", L"C:\\Temp\\\\");
    platform::setProbe(&probe);
    platform::setSystem(&system);
    const wchar_t* labels[] = {L"minutes",   L"Windows running",  L"Computer name", L"User name", L"Country",
                               L"Language",  L"System drive",     L"Windows",       L"Temp",      L"System",
                               L"Currency",  L"Date separator",   L"Decimal sep.",  L"Grouping",  L"Leading zeros",
                               L"Long date", L"Month",            L"Day",           L"Negative",  L"Neg. position",
                               L"Fraction digits",                 L"Positive",      L"Pos. position",
                               L"Short date", L"Short month",     L"Short day",     L"Thousands", L"Time format",
                               L"Time sep."};
    // The 29 labels fill entries 912 to 940 in this order. The first is the unit after the uptime
    // figure, not the label of a line. Moving a label in the array puts it on another report line.
    for (int i = 0; i < 29; ++i) lang[912 + i] = labels[i];
  }
  // The fakes are members and die after TearDown, so the pointers to them are cleared first.
  void TearDown() override {
    platform::setProbe(nullptr);
    platform::setSystem(nullptr);
  }
  FakeProbe probe;
  FakeSystem system;
  // The parentheses make this a thousand empty strings; braces around 1000 would not say that as
  // plainly. Entries that SetUp does not fill stay empty.
  std::vector<std::wstring> lang = std::vector<std::wstring>(1000);
};

TEST_F(Reports, ProfileReportGolden) {
  // The uptime and the computer name are passed in, while the other facts come through
  // GetInfomation. 2,592,000,000 ms / 60,000 gives the 43200 minutes of the first line, written
  // without a thousands separator.
  auto lines = ProfileLines(lang, GetInfomation{}, probe.uptimeMs(), std::wstring(L"ADA-PC"));
  // The blanks before each equals sign are part of the format and differ from line to line. Within
  // a numbered group the sign stays in one column: "Month 10" has one blank fewer than "Month 9".
  // An empty value, as for the positive sign, still leaves the blank after the sign.
  const std::wstring golden =
      L"Windows running          = 43200 minutes\r\n"
      L"Computer name             = ADA-PC\r\n"
      L"User name          = Ada\r\n"
      L"Country                   = United States\r\n"
      L"Language                  = English\r\n"
      L"System drive              = C:\r\n"
      L"Windows                   = C:\\WINDOWS\r\n"
      L"Temp          = C:\\Temp\r\n"
      L"System            = C:\\WINDOWS\\system32\r\n"
      L"----------------\r\n"
      L"Currency                  = $\r\n"
      L"Date separator            = /\r\n"
      L"Decimal sep.         = .\r\n"
      L"Grouping            = 3;0\r\n"
      L"Leading zeros = 1\r\n"
      L"Long date          = dddd, MMMM dd, yyyy\r\n"
      L"Month 1              = January\r\n"
      L"Month 2              = February\r\n"
      L"Month 3              = March\r\n"
      L"Month 4              = April\r\n"
      L"Month 5              = May\r\n"
      L"Month 6              = June\r\n"
      L"Month 7              = July\r\n"
      L"Month 8              = August\r\n"
      L"Month 9              = September\r\n"
      L"Month 10             = October\r\n"
      L"Month 11             = November\r\n"
      L"Month 12             = December\r\n"
      L"Day 1                = Monday\r\n"
      L"Day 2                = Tuesday\r\n"
      L"Day 3                = Wednesday\r\n"
      L"Day 4                = Thursday\r\n"
      L"Day 5                = Friday\r\n"
      L"Day 6                = Saturday\r\n"
      L"Day 7                = Sunday\r\n"
      L"Negative             = -\r\n"
      L"Neg. position    = 1\r\n"
      L"Fraction digits  = 2\r\n"
      L"Positive             = \r\n"
      L"Pos. position    = 3\r\n"
      L"Short date         = M/d/yyyy\r\n"
      L"Short month 1             = Jan\r\n"
      L"Short month 2             = Feb\r\n"
      L"Short month 3             = Mar\r\n"
      L"Short month 4             = Apr\r\n"
      L"Short month 5             = May\r\n"
      L"Short month 6             = Jun\r\n"
      L"Short month 7             = Jul\r\n"
      L"Short month 8             = Aug\r\n"
      L"Short month 9             = Sep\r\n"
      L"Short month 10            = Oct\r\n"
      L"Short month 11            = Nov\r\n"
      L"Short month 12            = Dec\r\n"
      L"Short day 1               = Mon\r\n"
      L"Short day 2               = Tue\r\n"
      L"Short day 3               = Wed\r\n"
      L"Short day 4               = Thu\r\n"
      L"Short day 5               = Fri\r\n"
      L"Short day 6               = Sat\r\n"
      L"Short day 7               = Sun\r\n"
      L"Thousands        = ,\r\n"
      L"Time format               = h:mm:ss tt\r\n"
      L"Time sep.            = :\r\n";
  // Nine facts, the dashes and 53 locale lines: 15 single settings and two sets of 12 months and 7
  // days.
  EXPECT_EQ(lines.size(), 63u);
  EXPECT_EQ(ReportText(lines), golden);
}

TEST_F(Reports, ProfileLinesThatCannotBeReadAreLeftOut) {
  // Two kinds of failure are set up. The missing system folder and computer name drop their lines,
  // 63 - 2 = 61, while the erased country keeps its line with nothing after the equals sign.
  probe.systemDir.reset();
  probe.locale.erase(LocaleItem::EnglishCountry);  // a failed locale query shows empty text
  auto lines = ProfileLines(lang, GetInfomation{}, 0, std::nullopt);
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines[0], L"Windows running          = 0 minutes");
  EXPECT_EQ(lines[2], L"Country                   = ");
  // The dashes move from index 9 to 7, because both dropped lines stood before them.
  EXPECT_EQ(lines[7], L"----------------");
}

TEST_F(Reports, TempDirIsNamedNotCreated) {
  testing_support::ScratchFolder folder(L"sysprobe_temp");
  std::wstring missing = folder.path() + L"\\Missing";
  // The folder named here does not exist. TempDir must only trim the text, and the attribute query
  // after it shows that asking for the name created nothing on disk.
  system.setEnvironment(L"TEMP", missing + L"\\\\");
  EXPECT_EQ(GetInfomation{}.TempDir(), missing);
  EXPECT_EQ(platform::files().attributes(missing), platform::kInvalidFileAttributes);
  // An unset variable gives an empty path, with no fallback folder.
  system.setEnvironment(L"TEMP", std::nullopt);
  EXPECT_EQ(GetInfomation{}.TempDir(), L"");
}

TEST_F(Reports, SystemInfoReportGolden) {
  NumberFormat format{L",", L"."};
  platform::WindowsVersion xp;
  xp.queried = true;
  xp.platformId = platform::kPlatformNt;
  xp.major = 5;
  xp.minor = 1;
  // Several values come from the formatting functions themselves, so the expected text covers them
  // and the line order together. The array is in row order: the two paging rows stand tenth and
  // eleventh here but last in the report.
  InfoRows rows = {{
      {L"Processor :", L"Intel(R) Pentium(R) 4 CPU 3.00GHz"},
      {L"Number of processors :", L"2"},
      {L"System Drive :", L"C:"},
      {L"Wan Ip Address :", L"203.0.113.7"},
      {L"Network Ip Address :", L"192.168.1.20"},
      {L"Screen Resolution :", ScreenModeText(platform::DisplayMode{1024, 768, 32, 60})},
      {L"Operating System :", *WindowsText(xp)},
      {L"Total Physical Memory (RAM) :", MemoryText(1024ull * 1024 * 1024, format)},
      {L"Free Physical Memory (RAM) :", MemoryText(512ull * 1024 * 1024 + 512, format)},
      {L"Total Paging File :", PagingText(2'500'000'000ull, format)},
      {L"Free Paging File :", PagingText(1'000'000'000ull, format)},
      {L"Number of running programs :", L"4"},
      {L"Printer :", L"HP LaserJet,winspool,Ne00:"},
      {L"DirectX Version :", DirectXName(L"4.09.00.0904")},
  }};
  // The figures follow from 1024 bytes to a KB: 512 MB and 512 bytes make 524288.5, with the half
  // kept. Paging sizes show whole numbers only, so 2,500,000,000 bytes, or 2,441,406.25 KB, read
  // 2,441,406, and 976,562.5 reads 976,562.
  const std::wstring golden =
      L"Processor : Intel(R) Pentium(R) 4 CPU 3.00GHz\r\n"
      L"Number of processors : 2\r\n"
      L"System Drive : C:\r\n"
      L"Wan Ip Address : 203.0.113.7\r\n"
      L"Network Ip Address : 192.168.1.20\r\n"
      L"Screen Resolution : 1024 x  768     True Color   60 Hz\r\n"
      L"Operating System : Windows NT 5.1\r\n"
      L"Total Physical Memory (RAM) : 1048576 KB\r\n"
      L"Free Physical Memory (RAM) : 524288.5 KB\r\n"
      L"Number of running programs : 4\r\n"
      L"Printer : HP LaserJet,winspool,Ne00:\r\n"
      L"DirectX Version : 9.0c\r\n"
      L"Total Paging File : 2,441,406 Kbyte\r\n"
      L"Free Paging File : 976,562 Kbyte\r\n";
  auto lines = SystemInfoReportLines(rows);
  EXPECT_EQ(lines.size(), 14u);
  EXPECT_EQ(ReportText(lines), golden);

  // Saved as ANSI with CR LF, replacing what was there.
  testing_support::ScratchFolder folder(L"sysprobe_report");
  std::wstring path = folder.path() + L"\\info.txt";
  // The first save leaves sixteen lines in the file. If the second one appended, they would stand
  // in front of the report and the byte comparison would fail.
  ASSERT_TRUE(SaveReport(path, {L"old", L"old", L"old", L"old", L"old", L"old", L"old", L"old", L"old", L"old",
                                L"old", L"old", L"old", L"old", L"old", L"old"}));
  ASSERT_TRUE(SaveReport(path, lines));
  auto bytes = platform::files().readFile(path);
  ASSERT_TRUE(bytes);
  std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  // The expected text is plain ASCII, so narrowing it character by character gives the same bytes
  // as the ANSI file.
  EXPECT_EQ(text, std::string(golden.begin(), golden.end()));
  // A path that can't be opened is reported by the return value.
  EXPECT_FALSE(SaveReport(L"", lines));
}

TEST_F(Reports, RegistryValuesAsText) {
  testing_support::ScratchKey key(L"sysprobe_values");
  // One value of each kind: a string, a number, raw bytes and a list of strings, the last in
  // UTF-16 with its closing zeros.
  ASSERT_TRUE(key.load(L"[@]\n\"Text\"=\"HP LaserJet\"\n\"Five\"=dword:00000005\n\"Raw\"=hex:01,02\n"
                       L"\"List\"=hex(7):61,00,00,00,00,00\n"));
  // The value's name follows the last backslash of the path, so the key's path gets one at its
  // end.
  std::wstring base = key.fullPath() + L"\\";
  EXPECT_EQ(ReadRegistryValue(base + L"Text"), L"HP LaserJet");
  // A number is written in decimal without leading zeros: 00000005 becomes 5.
  EXPECT_EQ(ReadRegistryValue(base + L"Five"), L"5");
  // Other types give an empty text, as do a missing value, an unknown root and a path without a
  // backslash. Callers can't tell these cases apart, nor from a string that is itself empty.
  EXPECT_EQ(ReadRegistryValue(base + L"Raw"), L"");
  EXPECT_EQ(ReadRegistryValue(base + L"List"), L"");
  EXPECT_EQ(ReadRegistryValue(base + L"Missing"), L"");
  EXPECT_EQ(ReadRegistryValue(L"HKEY_NOWHERE\\x\\y"), L"");
  EXPECT_EQ(ReadRegistryValue(L"nonsense"), L"");
}

}  // namespace
