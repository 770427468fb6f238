#pragma once
// The Drives Space list: one row per fixed hard disk with its size, free and
// used space, a separator row and a totals row. Sizes are 64-bit byte
// counts shown in binary units (1 KB = 1024 bytes, 1 MB = 1024 KB,
// 1 GB = 1024 MB) with two decimals in the user's number format.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/probe.h"
#include "sysprobe/core/NumberText.h"

inline constexpr std::uint64_t kKB = 1024, kMB = kKB * 1024, kGB = kMB * 1024;

enum class SizeKind {
  DriveSize,  // total and free of a drive: GB when the drive has 1 GB free or more, else MB
  Used,       // used space: KB below 1 MB, MB below 1 GB, else GB
  Sum,        // the totals row: always GB
};

struct SizeUnit {
  std::uint64_t divisor;
  const wchar_t* unit;
};
// The unit of a size. For DriveSize, `freeBytes` decides.
SizeUnit UnitFor(SizeKind kind, std::uint64_t bytes, std::uint64_t freeBytes);
std::wstring SizeText(std::uint64_t bytes, SizeUnit unit, const NumberFormat& format);

using DriveRow = std::array<std::wstring, 5>;
// The rows of the list: the drives, "-----------------" in all five
// columns, then "Gesamt", the count and the sums. A drive that is not ready
// keeps its name with empty sizes and adds nothing to the sums.
std::vector<DriveRow> DriveRows(const std::vector<platform::FixedDrive>& drives, const NumberFormat& format);
