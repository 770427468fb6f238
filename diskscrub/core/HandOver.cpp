/*
 * Starts another program of the same folder after leaving a value for it in the settings store,
 * and hands web addresses to ShellModuleM. Start does its checks before it touches the setting,
 * and keeps the old value until the shell has accepted the request.
 */
#include "diskscrub/core/HandOver.h"

#include "common/SettingsStore.h"
#include "common/ShellModuleM.h"
#include "common/TextFile.h"
#include "platform/shell.h"

namespace HandOver {

namespace {
constexpr int kSwShowMaximized = 3;
}

bool Start(std::wstring_view programFolder, std::wstring_view program, std::wstring_view section,
           std::wstring_view value) {
  // A separator or colon could lead out of the program folder, as "..\tool.exe" would, so a name
  // holding one is refused.
  if (programFolder.empty() || program.find_first_of(L"\\/:") != std::wstring_view::npos) return false;
  const std::wstring path = std::wstring(programFolder) + L"\\" + std::wstring(program);
  if (!TextFile::NormalFileExists(path)) return false;
  // The started program reads the setting as it loads: it is written first.
  const std::wstring old = SettingsStore::GetSetting(kApp, section, kKey, L"");
  SettingsStore::SaveSetting(kApp, section, kKey, value);
  platform::ShellRequest request;
  request.operation = L"open";
  request.file = path;
  request.directory = std::wstring(programFolder);
  request.show = kSwShowMaximized;
  if (platform::shell().open(request)) return true;
  SettingsStore::SaveSetting(kApp, section, kKey, old);
  return false;
}

bool OpenWebPage(std::wstring_view address) { return ShellModuleM::OpenWebAddress(address); }

}  // namespace HandOver
