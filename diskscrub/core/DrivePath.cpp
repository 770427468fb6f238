#include "diskscrub/core/DrivePath.h"

namespace DrivePath {

namespace {
bool driveLetterStart(std::wstring_view p) {
  if (p.size() < 2 || p[1] != L':') return false;
  wchar_t c = p[0];
  if (!((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'))) return false;
  return p.size() == 2 || p[2] == L'\\';
}
}  // namespace

bool OnDriveLetter(std::wstring_view path) {
  if (path.starts_with(L"\\\\?\\")) path.remove_prefix(4);
  if (!driveLetterStart(path)) return false;
  // A ":" past the drive names an alternate stream or a device; "/" is not
  // how this program builds paths.
  return path.find_first_of(L":/", 2) == std::wstring_view::npos;
}

bool HasWildcard(std::wstring_view path) {
  // The long form's own "?" is not a wildcard.
  if (path.starts_with(L"\\\\?\\")) path.remove_prefix(4);
  return path.find_first_of(L"*?") != std::wstring_view::npos;
}

int Depth(std::wstring_view path) {
  if (path.empty()) return 0;
  int depth = 1;
  for (std::size_t i = 1; i < path.size(); ++i)
    if (path[i] == L'\\') ++depth;
  return depth;
}

}  // namespace DrivePath
