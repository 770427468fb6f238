#pragma once
// The Windows folder and the system drive, read once at start.

#include <string>

namespace GetWinInfo {

extern std::wstring WinDir;       // C:\WINDOWS, no trailing backslash
extern std::wstring SystemDrive;  // C:
// The program files folders as the system names them (in its own
// language); empty until read.
extern std::wstring ProgramFilesDir;
extern std::wstring CommonFilesDir;

void LoadWinInfo();

}  // namespace GetWinInfo
