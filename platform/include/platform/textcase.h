#pragma once
// Case folding for names that Windows compares without regard to case
// (registry keys and values, file names). One table, the same on every
// build, so that a test means the same thing natively and under Wine.

#include <string>
#include <string_view>

namespace platform {

wchar_t toLowerChar(wchar_t c);
wchar_t toUpperChar(wchar_t c);
std::wstring toLower(std::wstring_view text);
std::wstring toUpper(std::wstring_view text);
bool equalsNoCase(std::wstring_view a, std::wstring_view b);
// Orders as the registry enumerates subkeys: by the upper-cased names.
int compareNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace platform
