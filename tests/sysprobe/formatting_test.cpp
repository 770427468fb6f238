/*
 * Checks the texts built from machine facts: drive sizes, DirectX and Windows names, screen modes,
 * memory, uptime, processor load and report lines. Facts are passed in as plain values, so no fake
 * probe is installed here. A drive size takes two steps, UnitFor choosing the unit and SizeText
 * writing the number with a NumberFormat's separators. CpuMeter is the one object that carries
 * state from call to call, so the order of its samples matters.
 */
#include <gtest/gtest.h>

#include "sysprobe/core/CpuMeter.h"
#include "sysprobe/core/DriveList.h"
#include "sysprobe/core/ProfileList.h"
#include "sysprobe/core/SystemInfo.h"

namespace {

const NumberFormat kEnglish{L",", L"."};
const NumberFormat kGerman{L".", L","};

// For DriveSize the free bytes choose the unit, not the size itself. The same 80,000,000,000 bytes
// read 74.51 GB with 40 GB free, but 76,293.95 MB with 500 MB free. Used picks its unit from its
// own bytes before rounding, so one byte under 1 MB still reads 1,024.00 KB. Sum stays in GB even
// at zero.
TEST(DriveSizes, UnitsAndTextsFollowTheTable) {
  struct Case {
    SizeKind kind;
    std::uint64_t bytes, freeBytes;
    const NumberFormat* format;
    const wchar_t* text;
  } cases[] = {
      {SizeKind::DriveSize, 80'000'000'000, 40 * kGB, &kEnglish, L"74.51 GB"},
      {SizeKind::DriveSize, 80'000'000'000, 500 * kMB, &kEnglish, L"76,293.95 MB"},
      {SizeKind::DriveSize, 80'000'000'000, 500 * kMB, &kGerman, L"76.293,95 MB"},
      {SizeKind::DriveSize, 500 * kMB, 500 * kMB, &kEnglish, L"500.00 MB"},
      {SizeKind::DriveSize, 50 * kMB, 50 * kMB, &kEnglish, L"50.00 MB"},
      {SizeKind::DriveSize, kGB, kGB, &kEnglish, L"1.00 GB"},  // exactly 1 GB free counts as GB
      {SizeKind::Used, 1000, 0, &kEnglish, L"0.98 KB"},
      {SizeKind::Used, kMB - 1, 0, &kEnglish, L"1,024.00 KB"},
      {SizeKind::Used, kMB, 0, &kEnglish, L"1.00 MB"},
      {SizeKind::Used, kGB - kMB, 0, &kEnglish, L"1,023.00 MB"},
      {SizeKind::Used, kGB, 0, &kEnglish, L"1.00 GB"},
      // Past 4 GB and past 2 TB: the counts are 64-bit all the way.
      {SizeKind::Used, 5 * kGB + kGB / 2, 0, &kEnglish, L"5.50 GB"},
      {SizeKind::Sum, 3000 * kGB, 0, &kGerman, L"3.000,00 GB"},
      {SizeKind::Sum, 0, 0, &kEnglish, L"0.00 GB"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SizeText(c.bytes, UnitFor(c.kind, c.bytes, c.freeBytes), *c.format), c.text);
  }
}

TEST(DriveSizes, RowsListEveryDriveThenSeparatorAndTotals) {
  std::vector<platform::FixedDrive> drives = {
      {L'c', L"System", 100 * kGB, 40 * kGB},
      {L'E', L"Data", std::nullopt, std::nullopt},  // not ready: listed without sizes
      {L'Z', L"", 2 * kGB, 512 * kMB},              // the last letters are listed too
  };
  // Three drives give five rows. The drive without sizes counts in the "3" of the last row but
  // adds nothing to the sums: 100 + 2 = 102 GB in total and 40 + 0.5 = 40.5 GB free.
  auto rows = DriveRows(drives, kEnglish);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (DriveRow{L"System (C:)", L"Lokale Festplatte", L"100.00 GB", L"40.00 GB", L"60.00 GB"}));
  EXPECT_EQ(rows[1], (DriveRow{L"Data (E:)", L"Lokale Festplatte", L"", L"", L""}));
  EXPECT_EQ(rows[2], (DriveRow{L" (Z:)", L"Lokale Festplatte", L"2,048.00 MB", L"512.00 MB", L"1.50 GB"}));
  EXPECT_EQ(rows[3][0], std::wstring(17, L'-'));
  EXPECT_EQ(rows[3][4], std::wstring(17, L'-'));
  EXPECT_EQ(rows[4], (DriveRow{L"Gesamt", L"3 Lokale Festplatten", L"102.00 GB", L"40.50 GB", L"61.50 GB"}));
}

TEST(DirectX, EveryStoredVersionMapsToItsName) {
  for (auto& row : kDirectXVersions) EXPECT_EQ(DirectXName(row.stored), row.name) << std::wstring(row.stored);
  EXPECT_EQ(DirectXName(L"4.09.0000.0901"), L"9.0a");
  EXPECT_EQ(DirectXName(L"4.04.0068"), L"3.0");
  EXPECT_EQ(DirectXName(L"4.09.00.0904"), L"9.0c");
  // The match is on the whole text: one character more, one fewer or a trailing blank gives an
  // empty name.
  for (auto other : {L"4.09.00.09041", L"4.09.00.090", L"", L"4.09.00.0904 "}) EXPECT_EQ(DirectXName(other), L"");
}

TEST(SystemInfoTexts, ScreenModes) {
  using platform::DisplayMode;
  EXPECT_EQ(ScreenModeText(DisplayMode{1024, 768, 32, 60}), L"1024 x  768     True Color   60 Hz");
  // The columns add up to 34: 4 for the width, 3 for " x ", 4 for the height, 15 for the colour
  // name, 5 for the rate and 3 for " Hz". A depth without a name leaves its 15 columns blank, and
  // a longer number widens the text instead of being cut.
  EXPECT_EQ(ScreenModeText(DisplayMode{1024, 768, 32, 60}).size(), 34u);
  EXPECT_EQ(ScreenModeText(DisplayMode{800, 600, 15, 75}), L" 800 x  600" + std::wstring(17, L' ') + L" 75 Hz");
  EXPECT_EQ(ScreenModeText(DisplayMode{12800, 600, 8, 1200}), L"12800 x  600      256 Color  1200 Hz");
  EXPECT_EQ(ScreenModeText(std::nullopt), L"Error evaluating the current screen resolution!");
}

TEST(SystemInfoTexts, WindowsVersions) {
  auto v = [](std::uint32_t id, std::uint32_t major, std::uint32_t minor) {
    platform::WindowsVersion w;
    w.queried = true;
    w.platformId = id;
    w.major = major;
    w.minor = minor;
    return w;
  };
  EXPECT_EQ(WindowsText(v(2, 5, 1)), L"Windows NT 5.1");
  EXPECT_EQ(WindowsText(v(2, 10, 0)), L"Windows NT 10.0");
  EXPECT_EQ(WindowsText(v(1, 4, 0)), L"Windows 95");
  EXPECT_EQ(WindowsText(v(1, 4, 10)), L"Windows 98");
  EXPECT_EQ(WindowsText(v(1, 4, 90)), L"Windows Me");
  // On platform 1 an unlisted minor number gives no text, while platform 2 puts its numbers
  // straight into the name.
  EXPECT_EQ(WindowsText(v(1, 4, 3)), std::nullopt);
  EXPECT_EQ(WindowsText(platform::WindowsVersion{}), std::nullopt);
}

TEST(SystemInfoTexts, MemoryFigures) {
  EXPECT_EQ(PagingText(4'294'967'296ull * 3, kEnglish), L"12,582,912 Kbyte");
  EXPECT_EQ(PagingText(0, kEnglish), L"0 Kbyte");
  // Unlike PagingText, MemoryText does not group thousands and keeps the whole fraction: 2560 /
  // 1024 is 2,5 and 1 / 1024 is written to its last digit.
  EXPECT_EQ(MemoryText(8 * kGB, kGerman), L"8388608 KB");
  EXPECT_EQ(MemoryText(2048 + 512, kGerman), L"2,5 KB");
  EXPECT_EQ(MemoryText(1, kEnglish), L"0.0009765625 KB");
}

TEST(Uptime, MinutesRoundHalvesToEvenAndDoNotWrap) {
  struct {
    std::uint64_t ms, minutes;
  } cases[] = {
      {0, 0}, {150'000, 2}, {210'000, 4}, {29'999, 0}, {30'001, 1}, {2'592'000'000, 43'200},
      {50ull * 86'400'000, 72'000},  // past the 32-bit tick count's 49.7 days
  };
  // 150,000 ms is 2.5 minutes and goes down to 2, while 210,000 ms is 3.5 and goes up to 4.
  for (auto& c : cases) EXPECT_EQ(UptimeMinutes(c.ms), c.minutes) << c.ms;
}

TEST(CpuMeter, ShareOfBusyTimeBetweenReadings) {
  CpuMeter meter;
  EXPECT_EQ(meter.Sample(platform::ProcessorTimes{1000, 3000, 1000}), std::nullopt);  // first reading
  // The differences are 750, 1000 and 1000. Idle time is already part of the kernel count, so the
  // whole is 1000 + 1000 and the busy part is that less 750. The share of 62.5 goes up to 63,
  // where rounding halves to even would give 62.
  EXPECT_EQ(meter.Sample(platform::ProcessorTimes{1750, 4000, 2000}), 63);  // 1250 busy of 2000
  // A failed reading leaves the previous one in place: the next sample gives 0, not the nullopt of
  // a first reading.
  EXPECT_EQ(meter.Sample(std::nullopt), std::nullopt);
  EXPECT_EQ(meter.Sample(platform::ProcessorTimes{1750, 4000, 2000}), 0);  // no time passed
  EXPECT_EQ(meter.Sample(platform::ProcessorTimes{2750, 5000, 2000}), 0);  // all idle
  EXPECT_EQ(meter.Sample(platform::ProcessorTimes{2750, 5500, 2500}), 100);
}

TEST(SystemInfoReport, FourteenLinesInReportOrder) {
  InfoRows rows;
  // Rows count from 0 and their texts from 1, so C10 and C11 are rows[9] and rows[10], the two
  // that the report moves to its end.
  for (int i = 0; i < 14; ++i) rows[i] = {L"C" + std::to_wstring(i + 1), L"v" + std::to_wstring(i + 1)};
  auto lines = SystemInfoReportLines(rows);
  std::vector<std::wstring> expected = {L"C1 v1", L"C2 v2", L"C3 v3", L"C4 v4", L"C5 v5", L"C6 v6", L"C7 v7",
                                        L"C8 v8", L"C9 v9", L"C12 v12", L"C13 v13", L"C14 v14", L"C10 v10",
                                        L"C11 v11"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(ReportText({L"a", L""}), L"a\r\n\r\n");
  EXPECT_EQ(ReportText({}), L"");
}

}  // namespace
