#pragma once
// Facts about the running Windows that backups and reports show: the version
// query and the user's locale. Tests set fixed facts so output is stable.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

inline constexpr std::uint32_t kPlatformWin9x = 1;
inline constexpr std::uint32_t kPlatformNt = 2;

struct WindowsVersion {
  bool queried = false;           // false when the version query failed
  std::uint32_t platformId = 0;   // kPlatformWin9x, kPlatformNt
  std::uint32_t major = 0, minor = 0, build = 0;
  std::wstring servicePackText;   // the query's service text ("Service Pack 3", " A ")
  bool extended = false;          // the extended record was read (NT only)
  std::uint32_t servicePackMajor = 0, servicePackMinor = 0;
  std::uint32_t suiteMask = 0;
};

struct LocaleFacts {
  std::wstring englishLanguage;           // LOCALE_SENGLANGUAGE of the user's default locale
  std::wstring englishCountry;            // LOCALE_SENGCOUNTRY
  std::array<std::wstring, 7> dayNames;   // Sunday first, in the user's language
  std::array<std::wstring, 12> monthNames;
  std::wstring decimalSeparator = L".";  // LOCALE_SDECIMAL
};

WindowsVersion windowsVersion();
LocaleFacts userLocale();
// Fixes the facts that the two calls above give; nullopt restores the
// system's own.
void setWindowsFacts(std::optional<WindowsVersion> version, std::optional<LocaleFacts> locale);

}  // namespace platform
