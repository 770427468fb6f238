#pragma once
// What the registry editor shows, read from its windows.

#include <windows.h>

#include <string>

namespace RegEditKeyM {

// The key that the registry editor's tree has selected, as a full path
// beginning with the root's name; empty when it cannot be read.
std::wstring SelectedKeyPath(HWND editor);
// The value that the editor's value list has selected (its first column,
// as the editor shows it); empty when none is or it cannot be read.
std::wstring SelectedValueName(HWND editor);

}  // namespace RegEditKeyM
