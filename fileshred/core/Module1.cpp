#include "fileshred/core/Module1.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "common/modLanguage.h"
#include "common/TextRoutines.h"
#include "fileshred/core/clsLightning.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace Module1 {

std::wstring ProgramFolder;
std::vector<std::wstring> LanguageTable(1000);

void SetProductConstants() {
  ProgramFolder = platform::system().folder(platform::Folder::ProgramFolder);
  platform::setDefaultMessageTitle(L"Dateischredder");
}

std::wstring TextOr(int entry, std::wstring_view builtIn) {
  if (entry >= 0 && static_cast<std::size_t>(entry) < LanguageTable.size() && !LanguageTable[entry].empty())
    return LanguageTable[entry];
  return std::wstring(builtIn);
}

int LoadStartupLanguage(const std::function<void()>& apply) {
  const std::wstring fallback = LanguageChoice::LanguageFilePath(ProgramFolder, LanguageChoice::kDefaultFile);
  const int result = LanguageChoice::LoadStartupLanguage(
      ProgramFolder,
      [&](std::wstring_view path) {
        const int loaded = modLanguage::LoadLanguageFile(path, LanguageTable, apply);
        // A file that failed changed nothing; the shipped English texts then
        // stand in, so that the wizard never shows blank captions.
        if (loaded != 0 && path != fallback) modLanguage::LoadLanguageFile(fallback, LanguageTable, nullptr);
        return loaded;
      },
      [] { return LanguageTable[137]; });
  // The texts go into the windows again whatever the load answered.
  if (apply) apply();
  return result;
}

bool ReadConfirmationOff() {
  clsLightning reg;
  if (!reg.Key_Exist(platform::kHkeyCurrentUser, kSettingsKey)) return false;
  return reg.Read_String(platform::kHkeyCurrentUser, kSettingsKey, kConfirmValue) == L"True";
}

void WriteConfirmationOff(bool off) {
  clsLightning().Write_String(platform::kHkeyCurrentUser, kSettingsKey, kConfirmValue, off ? L"True" : L"False");
}

void WriteUnloadMark() { SettingsStore::SaveSetting(L"zentravio", L"shd", L"typ", L"0"); }

std::optional<long long> ParsePassText(std::wstring_view text) {
  // Blanks around the number, one sign, digits with at most one point.
  std::size_t a = 0, b = text.size();
  while (a < b && text[a] == L' ') ++a;
  while (b > a && text[b - 1] == L' ') --b;
  std::wstring t(text.substr(a, b - a));
  if (t.empty() || t.size() > 30) return std::nullopt;
  std::size_t i = (t[0] == L'-' || t[0] == L'+') ? 1 : 0;
  bool digits = false, point = false;
  for (std::size_t k = i; k < t.size(); ++k) {
    if (t[k] >= L'0' && t[k] <= L'9') digits = true;
    else if (t[k] == L'.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  // Numbers far out of range stay far out of range, as whole numbers.
  double value = std::clamp(std::wcstod(t.c_str(), nullptr), -1e12, 1e12);
  return static_cast<long long>(TextRoutines::RoundHalfEven(value));
}

bool PassCountAllowed(long long passes) { return passes >= 1 && passes <= 1000; }

std::wstring PercentText(int pass, int passes) {
  if (passes <= 0) return L"0%";
  return std::to_wstring(static_cast<long long>(TextRoutines::RoundHalfEven(100.0 * pass / passes))) + L"%";
}

}  // namespace Module1
