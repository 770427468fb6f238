#pragma once
// Numbers written the way the user's locale writes them: the grouping of
// thousands and the decimal separator come from the locale.

#include <cstdint>
#include <string>

struct NumberFormat {
  std::wstring thousands = L",";
  std::wstring decimal = L".";
  // The user's own separators (the locale's defaults when a query fails).
  static NumberFormat User();
};

// `value` with its whole part grouped by thousands and `decimals` digits
// after the separator, rounded half away from zero.
std::wstring GroupedNumber(double value, int decimals, const NumberFormat& format);
// A whole count grouped by thousands ("###,###,###,###" with "0" for zero).
std::wstring GroupedCount(std::uint64_t value, const NumberFormat& format);
// A byte count in KB as a general number: the whole part ungrouped, and a
// fraction, when there is one, with as many digits as it needs.
std::wstring KilobytesGeneral(std::uint64_t bytes, const NumberFormat& format);
