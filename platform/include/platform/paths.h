#pragma once
// What the system makes of a path before it opens it: the full path, the
// long names of its parts, and the path that an opened file or folder
// really has once links and junctions are followed. Deciding whether a
// path may be wiped needs all three; each answers nullopt when the system
// cannot tell, and callers then refuse.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Paths of this length or more are never handed to the long-name lookup
// (Wine faults there); they are checked through their final path alone.
inline constexpr std::size_t kLongNameLimit = 260;

// The absolute form of a path, as the system builds it: "." and ".."
// taken out, doubled backslashes and trailing dots and blanks of the last
// name dropped. Paths in the "\\?\" form stay as they are.
std::optional<std::wstring> fullPathName(std::wstring_view path);
// The path with every short (8.3) name replaced by its long name; nullopt
// when a part does not exist. Refuses (nullopt) paths of kLongNameLimit
// characters or more without asking the system.
std::optional<std::wstring> longPathName(std::wstring_view path);
// The path of the existing file or folder once the system has opened it,
// links and junctions followed, long names, the system's own case; a drive
// path ("C:\...") when it lies on a drive letter, "\\server\share\..." on a
// network share, and otherwise what the system reports (Wine: "\\?\unix\...").
// The buffer grows to whatever length the system reports.
std::optional<std::wstring> finalPathName(std::wstring_view path);

}  // namespace platform
