#pragma once
// The Windows folder and the system drive, read once at start.

#include <string>

namespace GetWinInfo {

extern std::wstring WinDir;       // C:\WINDOWS, no trailing backslash
extern std::wstring SystemDrive;  // C:

void LoadWinInfo();

}  // namespace GetWinInfo
