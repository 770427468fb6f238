#include "common/LanguageChoice.h"

#include "common/SettingsStore.h"
#include "platform/ui.h"

namespace LanguageChoice {

std::wstring LanguageFilePath(std::wstring_view programFolder, std::wstring_view fileName) {
  if (fileName.empty() || fileName.find_first_of(L"\\/:") != std::wstring_view::npos ||
      fileName.find(L"..") != std::wstring_view::npos)
    return {};
  return std::wstring(programFolder) + L"\\Lang\\" + std::wstring(fileName);
}

int LoadStartupLanguage(std::wstring_view programFolder, const std::function<int(std::wstring_view)>& load,
                        const std::function<std::wstring()>& failureText) {
  std::wstring name = SettingsStore::GetSetting(kApp, kSection, kKey, L"");
  if (name.empty()) {
    name = kDefaultFile;
    SettingsStore::SaveSetting(kApp, kSection, kKey, name);
  }
  int result = load(LanguageFilePath(programFolder, name));
  if (result != 0) platform::messageBox(failureText(), L"", platform::kMbOk | platform::kMbIconError);
  return result;
}

}  // namespace LanguageChoice
