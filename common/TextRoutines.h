#pragma once
// The small text and number routines that the suite's readers and engines
// share: one copy of each.

#include <cmath>
#include <string>
#include <string_view>

namespace TextRoutines {

// The text without its leading and trailing blanks (spaces only: a tab or
// a line end stays).
inline std::wstring TrimBlanks(std::wstring_view text) {
  auto first = text.find_first_not_of(L' ');
  if (first == std::wstring_view::npos) return {};
  auto last = text.find_last_not_of(L' ');
  return std::wstring(text.substr(first, last - first + 1));
}

// The text up to its first NUL character (all of it when there is none),
// as a C string of the system reads it.
inline std::wstring CutAtNul(std::wstring_view text) {
  auto nul = text.find(L'\0');
  return std::wstring(nul == std::wstring_view::npos ? text : text.substr(0, nul));
}

// The nearest whole number, halves going to the even neighbour (12.5 gives
// 12, 11.5 gives 12), whatever the processor's rounding mode.
inline double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  double whole = std::floor(value);
  double fraction = value - whole;
  if (fraction > 0.5) return whole + 1;
  if (fraction < 0.5) return whole;
  return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

}  // namespace TextRoutines
