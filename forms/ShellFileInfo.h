#pragma once
// What the shell tells of a file: its icon, the name it shows, the name of
// its type and the kind of program it is.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace forms {

struct ShellIconLook {
  bool small = false;        // the small icon, else the large one
  bool linkOverlay = false;  // with the shortcut arrow
  bool selected = false;     // blended with the selection colour
  bool open = false;         // the open form (folders)
};

// The shell's icon for a file; nullptr when it has none. The caller
// destroys it (DestroyIcon).
HICON shellFileIcon(const std::wstring& path, const ShellIconLook& look);
// The name that the shell shows for the file, and the name of its type;
// nothing when the shell has no answer for it.
std::optional<std::wstring> shellDisplayName(const std::wstring& path);
std::optional<std::wstring> shellTypeName(const std::wstring& path);
// The shell's answer to "what kind of program is this": the signature
// ("PE", "NE", "MZ") in the low word and the Windows version the program
// asks for in the high word; 0 for no program.
std::uint32_t shellExeType(const std::wstring& path);

}  // namespace forms
