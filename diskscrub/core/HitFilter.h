#pragma once
// The second look at every file the walker reports: prefetch files count
// only inside a prefetch folder, and a path that contains an exception
// (ignoring case) is no junk.

#include <string>
#include <string_view>
#include <vector>

namespace HitFilter {

// True when the file at `fullPath` (folder + "\" + name) stays a hit.
bool Keep(std::wstring_view fullPath, const std::vector<std::wstring>& exceptions);

}  // namespace HitFilter
