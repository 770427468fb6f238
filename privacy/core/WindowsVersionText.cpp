/*
 * Builds the display name of a Windows version from its platform, version numbers and service pack
 * text. The 9x branch returns a name only; the NT branch adds edition, service pack and a version
 * line. Both look the name up in a table by exact major and minor number.
 */
#include "privacy/core/WindowsVersionText.h"

namespace WindowsVersionText {

namespace {

struct Name {
  std::uint32_t major, minor;
  const wchar_t* name;
};

constexpr Name k9xNames[] = {{4, 0, L"Windows 95"}, {4, 10, L"Windows 98"}, {4, 90, L"Windows ME"}};
constexpr Name kNtNames[] = {{4, 0, L"Windows NT 4.0"},
                             {5, 0, L"Windows 2000"},
                             {5, 1, L"Windows XP"},
                             {5, 2, L"Windows Server 2003 Family"}};

template <std::size_t N>
std::wstring nameOf(const Name (&table)[N], const platform::WindowsVersion& v) {
  for (auto& n : table)
    if (n.major == v.major && n.minor == v.minor) return n.name;
  return {};
}

constexpr std::uint32_t kSuitePersonal = 0x200;

}  // namespace

std::wstring OperatingSystemString(const platform::WindowsVersion& v) {
  if (!v.queried) return {};
  if (v.platformId == platform::kPlatformWin9x) {
    std::wstring name = nameOf(k9xNames, v);
    // On 9x the service pack text marks the release by a letter: 4.10 with an A in it gives
    // "Windows 98 Second Edition".
    if (v.servicePackText.find(L'A') != std::wstring::npos) name += L" Second Edition";
    if (v.servicePackText.find(L'C') != std::wstring::npos) name += L" OSR2";
    return name;
  }
  if (v.platformId != platform::kPlatformNt || !v.extended) return {};
  std::wstring text = nameOf(kNtNames, v);
  if (v.suiteMask == kSuitePersonal)
    text += L" Home Edition";
  else if (v.minor == 1)
    text += L" Professional";
  // Cuts the text at its first zero character; without one, find returns npos and substr keeps it
  // whole.
  std::wstring servicePack = v.servicePackText.substr(0, v.servicePackText.find(L'\0'));
  text += L" " + servicePack;
  text += L"\r\nVersion: " + std::to_wstring(v.major) + L"." + std::to_wstring(v.minor) + L"." + std::to_wstring(v.build);
  return text;
}

}  // namespace WindowsVersionText
