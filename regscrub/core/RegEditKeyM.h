#pragma once
// Showing a key in the system's registry editor. The editor opens at the key
// that its "LastKey" setting names, so the jump writes that setting before
// it starts the editor; a running editor is moved by messages to its tree.

#include <string>
#include <string_view>

namespace RegEditKeyM {

inline constexpr std::wstring_view kRegeditSettingsKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";

// The text of "LastKey" for a full key path ("HKEY_CURRENT_USER\Software"):
// the tree's top item ("My Computer" before Windows Vista, "Computer" since),
// a backslash and the path.
std::wstring LastKeyText(std::wstring_view keyPath);
// Writes it below HKEY_CURRENT_USER; false when it could not be written.
bool WriteLastKey(std::wstring_view keyPath);

// The parts of a key path, root first, without empty parts.
std::wstring_view NextPart(std::wstring_view& rest);

// Finds or starts the editor and shows the key; with a value name ("@" for
// the default value) the value is selected in the editor's value list too,
// when the key is there. Windows only; shows the message of entry 143 when
// the editor cannot be found or started.
void OpenKeyInRegEdit(std::wstring_view KeyPath, std::wstring_view ValueName = {});

}  // namespace RegEditKeyM
