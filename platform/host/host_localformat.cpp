/*
 * Formats dates, times and counts as US English text from the fields of a LocalTime or a plain
 * integer. The names come from fixed tables, not from the system's locale.
 */
#include <cstdio>

#include "platform/localformat.h"

namespace platform {

namespace {
const wchar_t* const kDays[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                  L"July",    L"August",   L"September", L"October", L"November", L"December"};
}  // namespace

std::wstring shortDateText(const LocalTime& t) {
  return std::to_wstring(t.month) + L"/" + std::to_wstring(t.day) + L"/" + std::to_wstring(t.year);
}

std::wstring longDateText(const LocalTime& t) {
  // Months count from 1 and weekdays from 0 for Sunday; a value outside the tables falls back to
  // the short form, so neither array is read past its ends.
  if (t.month < 1 || t.month > 12 || t.dayOfWeek < 0 || t.dayOfWeek > 6) return shortDateText(t);
  return std::wstring(kDays[t.dayOfWeek]) + L", " + kMonths[t.month - 1] + L" " + std::to_wstring(t.day) + L", " +
         std::to_wstring(t.year);
}

std::wstring timeText(const LocalTime& t) {
  wchar_t buf[32];
  // Hours 0 and 12 both show as 12: hour 0 gives 12 AM, hour 13 gives 1 PM.
  int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  std::swprintf(buf, 32, L"%d:%02d:%02d %ls", h12, t.minute, t.second, t.hour < 12 ? L"AM" : L"PM");
  return buf;
}

std::wstring groupedNumberText(std::uint64_t n) {
  std::wstring digits = std::to_wstring(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: 1234567 gets one
    // before index 1 and index 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += L',';
    out += digits[i];
  }
  return out;
}

}  // namespace platform
