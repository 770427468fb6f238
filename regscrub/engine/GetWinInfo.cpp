/*
 * Fills four shared folder strings, empty until LoadWinInfo runs; SystemDrive is the first two
 * characters of WinDir, which must be read before it.
 */
#include "regscrub/engine/GetWinInfo.h"

#include "platform/system.h"

namespace GetWinInfo {

std::wstring WinDir;
std::wstring SystemDrive;
std::wstring ProgramFilesDir;
std::wstring CommonFilesDir;

void LoadWinInfo() {
  WinDir = platform::system().folder(platform::Folder::Windows);
  SystemDrive = WinDir.substr(0, 2);
  ProgramFilesDir = platform::system().folder(platform::Folder::ProgramFiles);
  CommonFilesDir = platform::system().folder(platform::Folder::CommonFiles);
}

}  // namespace GetWinInfo
