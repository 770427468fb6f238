#include "regscrub/engine/GetWinInfo.h"

#include "platform/system.h"

namespace GetWinInfo {

std::wstring WinDir;
std::wstring SystemDrive;

void LoadWinInfo() {
  WinDir = platform::system().folder(platform::Folder::Windows);
  SystemDrive = WinDir.substr(0, 2);
}

}  // namespace GetWinInfo
