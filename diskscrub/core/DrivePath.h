#pragma once
// Which paths diskscrub may walk and delete in: only paths on a drive
// letter ("C:", "C:\...", or the long form "\\?\C:\..."). Device and
// object paths ("\??\...", "\\.\...", and Wine's "\\?\unix\...", which
// reaches the whole Linux file system) and network shares never qualify.

#include <string>
#include <string_view>

namespace DrivePath {

bool OnDriveLetter(std::wstring_view path);
// True when the path holds a wildcard that a shell operation would expand.
bool HasWildcard(std::wstring_view path);
// 0 for an empty text, else 1 plus the "\" characters from the second
// position on: C: is 1, C:\Windows 2, C:\Windows\Temp 3.
int Depth(std::wstring_view path);

}  // namespace DrivePath
