#pragma once
// The system information program's facts object: the user's locale
// settings and a few folders and environment values, each as text. Nothing
// is cached: every member reads its fact afresh.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LocaleItem {
// LOCALE_* constants of the locale getters.
inline constexpr std::uint32_t DecimalSeparator = 0x0E, ThousandSeparator = 0x0F, DigitGrouping = 0x10,
                               FractionalDigits = 0x11, LeadingZeros = 0x12, CurrencySymbol = 0x14,
                               DateSeparator = 0x1D, TimeSeparator = 0x1E, ShortDate = 0x1F, LongDate = 0x20,
                               PositiveSign = 0x50, NegativeSign = 0x51, PositiveSignPosition = 0x52,
                               NegativeSignPosition = 0x53, EnglishLanguage = 0x1001, EnglishCountry = 0x1002,
                               TimeFormat = 0x1003;
// Day 1 is Monday, day 7 Sunday, as the constants count them.
constexpr std::uint32_t LongDayName(int day) { return 0x29 + day; }
constexpr std::uint32_t ShortDayName(int day) { return 0x30 + day; }
constexpr std::uint32_t LongMonthName(int month) { return 0x37 + month; }
constexpr std::uint32_t ShortMonthName(int month) { return 0x43 + month; }
}  // namespace LocaleItem

class GetInfomation {
 public:
  // The locale's text for the constant; empty when the query fails.
  std::wstring Locale(std::uint32_t item) const;

  std::wstring GetCountry() const { return Locale(LocaleItem::EnglishCountry); }
  std::wstring GetLanguage() const { return Locale(LocaleItem::EnglishLanguage); }
  std::wstring GetDecimalSeparator() const { return Locale(LocaleItem::DecimalSeparator); }
  std::wstring GetThousandSeparator() const { return Locale(LocaleItem::ThousandSeparator); }
  std::wstring GetLongMonthName(int month) const { return Locale(LocaleItem::LongMonthName(month)); }
  std::wstring GetShortMonthName(int month) const { return Locale(LocaleItem::ShortMonthName(month)); }
  std::wstring GetLongNameDay(int day) const { return Locale(LocaleItem::LongDayName(day)); }
  std::wstring GetShortNameDay(int day) const { return Locale(LocaleItem::ShortDayName(day)); }

  // The "temp" variable without trailing backslashes; the folder is only
  // named, never created.
  std::wstring TempDir() const;
  std::wstring GetOS() const { return Environment(L"os"); }
  std::wstring GetUSERNAME() const { return Environment(L"username"); }
  std::wstring GetSystemDrive() const { return Environment(L"systemdrive"); }
  std::wstring GetWinDir() const { return Environment(L"windir"); }
  // nullopt when the system cannot tell; the caller decides what to show.
  std::optional<std::wstring> SystemDir() const;

  static std::wstring Environment(std::wstring_view name);
};
