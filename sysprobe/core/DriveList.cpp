/*
 * Builds the drive table as finished text. Each ready drive's byte counts go through UnitFor and
 * SizeText into its row, while the raw counts are summed separately. The totals are therefore
 * formatted from exact bytes, not from rounded cells.
 */
#include "sysprobe/core/DriveList.h"

#include <cwctype>

SizeUnit UnitFor(SizeKind kind, std::uint64_t bytes, std::uint64_t freeBytes) {
  switch (kind) {
    case SizeKind::DriveSize:
      // Free space picks the unit for both columns, so a 500 GB drive with 512 MB free shows
      // 512000 MB and 512 MB.
      return freeBytes >= kGB ? SizeUnit{kGB, L" GB"} : SizeUnit{kMB, L" MB"};
    case SizeKind::Used:
      if (bytes < kMB) return {kKB, L" KB"};
      if (bytes < kGB) return {kMB, L" MB"};
      return {kGB, L" GB"};
    case SizeKind::Sum:
      break;
  }
  return {kGB, L" GB"};
}

std::wstring SizeText(std::uint64_t bytes, SizeUnit unit, const NumberFormat& format) {
  return GroupedNumber(static_cast<double>(bytes) / static_cast<double>(unit.divisor), 2, format) + unit.unit;
}

std::vector<DriveRow> DriveRows(const std::vector<platform::FixedDrive>& drives, const NumberFormat& format) {
  std::vector<DriveRow> rows;
  std::uint64_t sumTotal = 0, sumFree = 0, sumUsed = 0;
  for (auto& d : drives) {
    DriveRow row;
    row[0] = d.volumeName + L" (" + static_cast<wchar_t>(std::towupper(d.letter)) + L":)";
    row[1] = L"Lokale Festplatte";
    if (d.total && d.free) {
      // The counts are unsigned, so free above total must give 0 here; a plain subtraction would
      // wrap to a huge number.
      std::uint64_t total = *d.total, free = *d.free, used = total > free ? total - free : 0;
      row[2] = SizeText(total, UnitFor(SizeKind::DriveSize, total, free), format);
      row[3] = SizeText(free, UnitFor(SizeKind::DriveSize, free, free), format);
      row[4] = SizeText(used, UnitFor(SizeKind::Used, used, free), format);
      sumTotal += total;
      sumFree += free;
      sumUsed += used;
    }
    rows.push_back(std::move(row));
  }
  // Taken before the separator and totals rows are added; drives without sizes still count.
  std::size_t count = rows.size();
  rows.push_back({std::wstring(17, L'-'), std::wstring(17, L'-'), std::wstring(17, L'-'), std::wstring(17, L'-'),
                  std::wstring(17, L'-')});
  SizeUnit gb = UnitFor(SizeKind::Sum, 0, 0);
  rows.push_back({L"Gesamt", std::to_wstring(count) + L" Lokale Festplatten", SizeText(sumTotal, gb, format),
                  SizeText(sumFree, gb, format), SizeText(sumUsed, gb, format)});
  return rows;
}
