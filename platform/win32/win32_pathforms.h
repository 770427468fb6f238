#pragma once
// Path forms that the Windows implementations share.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::win32 {

// A drive path too long for the plain API goes in its long form
// (\\?\C:\...), which passes the name on as it stands; shorter ones stay as
// given.
inline std::wstring longForm(std::wstring_view s) {
  bool drivePath = s.size() >= 3 && s[1] == L':' && s[2] == L'\\';
  if (drivePath && s.size() >= MAX_PATH - 12 && s.find(L'/') == std::wstring_view::npos)
    return L"\\\\?\\" + std::wstring(s);
  return std::wstring(s);
}

// The final path of what `path` names (see platform::finalPathName); with
// `linkItself` a link is opened itself instead of what it points to.
std::optional<std::wstring> finalPathOf(std::wstring_view path, bool linkItself);

}  // namespace platform::win32
