#pragma once
// The key that the registry editor's tree has selected, as a full path
// beginning with the root's name; empty when it cannot be read.

#include <windows.h>

#include <string>

namespace RegEditKeyM {

std::wstring SelectedKeyPath(HWND editor);

}  // namespace RegEditKeyM
