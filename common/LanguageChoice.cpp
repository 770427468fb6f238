/*
 * Finds, lists and loads the language files of the program folder, and reports a load that fails.
 * The start-up routine reads the stored file name, turns it into a path and hands that to a
 * loader; a result other than 0 leads to a message box. The second form supplies the common loader
 * and takes the message from the table being filled.
 */
#include "common/LanguageChoice.h"

#include <algorithm>

#include "common/SettingsStore.h"
#include "common/modLanguage.h"
#include "platform/files.h"
#include "platform/textcase.h"
#include "platform/ui.h"

namespace LanguageChoice {

std::wstring LanguageFilePath(std::wstring_view programFolder, std::wstring_view fileName) {
  // The name comes from a stored setting, so this test keeps the path inside the Lang folder.
  if (fileName.empty() || fileName.find_first_of(L"\\/:") != std::wstring_view::npos ||
      fileName.find(L"..") != std::wstring_view::npos)
    return {};
  return std::wstring(programFolder) + L"\\Lang\\" + std::wstring(fileName);
}

std::vector<std::wstring> LanguageFiles(std::wstring_view programFolder) {
  constexpr std::uint32_t kSkipped = 0x2 | 0x4 | 0x10;  // hidden, system, folder
  std::vector<std::wstring> names;
  // A folder that cannot be listed gives an empty result, not an error.
  if (auto entries = platform::files().listDirectory(std::wstring(programFolder) + L"\\Lang"))
    for (auto& entry : *entries) {
      const auto& n = entry.name;
      // The length test leaves out a file named just ".lng".
      bool lng = n.size() > 4 && platform::equalsNoCase(std::wstring_view(n).substr(n.size() - 4), L".lng");
      if (lng && !(entry.attributes & kSkipped)) names.push_back(n);
    }
  std::sort(names.begin(), names.end());
  return names;
}

std::wstring FailureFallback(std::wstring_view fileName) {
  return L"The language file \"" + std::wstring(fileName) + L"\" could not be loaded from the program's Lang folder.";
}

int LoadStartupLanguage(std::wstring_view programFolder, const std::function<int(std::wstring_view)>& load,
                        const std::function<std::wstring()>& failureText, unsigned boxStyle) {
  std::wstring name = SettingsStore::GetSetting(kApp, kSection, kKey, L"");
  if (name.empty()) {
    name = kDefaultFile;
    SettingsStore::SaveSetting(kApp, kSection, kKey, name);
  }
  // A refused name arrives here as an empty path and is still passed on, so the loader decides the
  // result.
  int result = load(LanguageFilePath(programFolder, name));
  if (result != 0) {
    // The failure text comes from the language table, which a file that is
    // missing or damaged early leaves empty: an empty box would tell nothing.
    std::wstring text = failureText();
    // Asked for only after the load, so text that the file did bring is used.
    if (text.empty()) text = FailureFallback(name);
    platform::messageBox(text, L"", platform::kMbOk | platform::kMbIconError | boxStyle);
  }
  return result;
}

std::wstring FailureText(const std::vector<std::wstring>& table) {
  if (table.size() > 137 && !table[137].empty()) return table[137];
  return FailureFallback(SettingsStore::GetSetting(kApp, kSection, kKey, L""));
}

int LoadStartupLanguage(std::wstring_view programFolder, std::vector<std::wstring>& table,
                        const std::function<void()>& apply) {
  return LoadStartupLanguage(
      programFolder, [&](std::wstring_view path) { return modLanguage::LoadLanguageFile(path, table, apply); },
      [&table] { return table.size() > 137 ? table[137] : std::wstring(); });
}

}  // namespace LanguageChoice
