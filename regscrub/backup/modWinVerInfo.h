#pragma once
// The Windows facts that a backup header shows, as texts.

#include <string>
#include <string_view>

namespace modWinVerInfo {

std::wstring WindowsName();
std::wstring WindowsEdition();
std::wstring WindowsVersion();
std::wstring WindowsBuild();
std::wstring WindowsServicePack();
std::wstring DefaultLanguage();
std::wstring DefaultCountry();
// The text before the first NUL; empty when there is none.
std::wstring TrimAtNul(std::wstring_view text);

}  // namespace modWinVerInfo
