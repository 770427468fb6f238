/*
 * Formats dates, times and whole numbers by the current user's regional settings. LocalTime values
 * are first copied into a SYSTEMTIME. A date or time that Windows refuses gives an empty text,
 * while a number falls back to its plain digits.
 */
#include <windows.h>

#include "platform/localformat.h"

namespace platform {

namespace {

SYSTEMTIME toSystemTime(const LocalTime& t) {
  // Zeroed first, so the milliseconds, which are not copied, are 0.
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.year);
  st.wMonth = static_cast<WORD>(t.month);
  st.wDay = static_cast<WORD>(t.day);
  st.wDayOfWeek = static_cast<WORD>(t.dayOfWeek);
  st.wHour = static_cast<WORD>(t.hour);
  st.wMinute = static_cast<WORD>(t.minute);
  st.wSecond = static_cast<WORD>(t.second);
  return st;
}

std::wstring dateText(const LocalTime& t, DWORD flags) {
  SYSTEMTIME st = toSystemTime(t);
  wchar_t buf[128] = {};
  int n = GetDateFormatW(LOCALE_USER_DEFAULT, flags, &st, nullptr, buf, 128);
  // n is 0 for an impossible date, such as month 13.
  return n > 0 ? std::wstring(buf) : std::wstring();
}

}  // namespace

std::wstring shortDateText(const LocalTime& t) { return dateText(t, DATE_SHORTDATE); }
std::wstring longDateText(const LocalTime& t) { return dateText(t, DATE_LONGDATE); }

std::wstring timeText(const LocalTime& t) {
  SYSTEMTIME st = toSystemTime(t);
  wchar_t buf[64] = {};
  int n = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, 64);
  return n > 0 ? std::wstring(buf) : std::wstring();
}

std::wstring groupedNumberText(std::uint64_t n) {
  std::wstring digits = std::to_wstring(n);
  if (n < 1000) return digits;  // nothing to group (and Wine writes 0 as an empty text)
  // The locale's grouping, without decimals.
  wchar_t sep[8] = L",", grouping[16] = L"3;0";
  // If either query fails, the comma and groups of three set above are meant to serve.
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, sep, 8);
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, grouping, 16);
  NUMBERFMTW fmt{};
  fmt.NumDigits = 0;
  fmt.LeadingZero = 0;
  // "3;0" gives 3, so 1234567 is split as 1,234,567.
  fmt.Grouping = static_cast<UINT>(grouping[0] - L'0');
  // "3;2;0" gives 32: three digits at the end, then pairs, as in 12,34,567.
  if (grouping[1] == L';' && grouping[2] == L'2') fmt.Grouping = 32;  // Indian grouping
  wchar_t dot[] = L".";
  // GetNumberFormatW wants a decimal separator even when no decimals are shown.
  fmt.lpDecimalSep = dot;
  fmt.lpThousandSep = sep;
  fmt.NegativeOrder = 1;
  wchar_t buf[64] = {};
  int len = GetNumberFormatW(LOCALE_USER_DEFAULT, 0, digits.c_str(), &fmt, buf, 64);
  return len > 0 ? std::wstring(buf) : digits;
}

}  // namespace platform
