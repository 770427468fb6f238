/*
 * Turns the platform layer's Windows facts into short texts, asking for them afresh on each call
 * and keeping no state. Name and edition are looked up from the plain version record and come back
 * empty when it was not queried or nothing matches. The numeric texts go through a helper that
 * zeroes a missing extended record, so they read "0.0" or "0" rather than empty.
 */
#include "regscrub/backup/modWinVerInfo.h"

#include "platform/winfacts.h"

namespace modWinVerInfo {

using platform::kPlatformNt;
using platform::kPlatformWin9x;

namespace {

struct NameRow {
  std::uint32_t platformId, major, minor;
  const wchar_t* name;
};

// Platform, major and minor must all match a row exactly, so a version between or beyond these
// rows gets an empty name, not the nearest one.
constexpr NameRow kNames[] = {
    {kPlatformWin9x, 4, 0, L"95"},     {kPlatformWin9x, 4, 10, L"98"}, {kPlatformWin9x, 4, 90, L"ME"},
    {kPlatformNt, 4, 0, L"NT 4.0"},    {kPlatformNt, 5, 0, L"2000"},   {kPlatformNt, 5, 1, L"XP"},
    {kPlatformNt, 5, 2, L"2003"},
};

// On 9x the extended record is not read, so its numbers stay 0.
platform::WindowsVersion extendedRecord() {
  auto v = platform::windowsVersion();
  if (!v.extended) {
    v.major = v.minor = v.build = 0;
    v.servicePackMajor = v.servicePackMinor = 0;
  }
  return v;
}

}  // namespace

std::wstring WindowsName() {
  auto v = platform::windowsVersion();
  if (!v.queried) return {};
  for (auto& row : kNames)
    if (row.platformId == v.platformId && row.major == v.major && row.minor == v.minor) return row.name;
  return {};
}

std::wstring WindowsEdition() {
  auto v = platform::windowsVersion();
  if (!v.queried) return {};
  if (v.platformId == kPlatformWin9x) {
    // C is looked for before A, so a text holding both gives OSR2; the search is case-sensitive.
    if (v.servicePackText.find(L'C') != std::wstring::npos) return L"OSR2";
    if (v.servicePackText.find(L'A') != std::wstring::npos) return L"Second Edition";
    return {};
  }
  if (v.platformId == kPlatformNt) {
    if (v.suiteMask == 0x0200) return L"Home Edition";
    if (v.minor == 1) return L"Professional";
  }
  return {};
}

std::wstring WindowsVersion() {
  auto v = extendedRecord();
  return std::to_wstring(v.major) + L"." + std::to_wstring(v.minor);
}

std::wstring WindowsBuild() { return std::to_wstring(extendedRecord().build); }

std::wstring WindowsServicePack() {
  auto v = extendedRecord();
  return std::to_wstring(v.servicePackMajor) + L"." + std::to_wstring(v.servicePackMinor);
}

// TrimAtNul gives an empty text when it finds no NUL, so one is appended first: a plain "English"
// then comes back whole.
std::wstring DefaultLanguage() { return TrimAtNul(platform::userLocale().englishLanguage + L'\0'); }
std::wstring DefaultCountry() { return TrimAtNul(platform::userLocale().englishCountry + L'\0'); }

std::wstring TrimAtNul(std::wstring_view text) {
  auto nul = text.find(L'\0');
  return nul == std::wstring_view::npos ? std::wstring() : std::wstring(text.substr(0, nul));
}

}  // namespace modWinVerInfo
