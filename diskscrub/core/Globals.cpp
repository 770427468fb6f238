#include "diskscrub/core/Globals.h"

#include "common/LanguageChoice.h"
#include "common/modLanguage.h"
#include "platform/ui.h"

namespace DiskScrub {

std::wstring ProgramFolder;
std::vector<std::wstring> LanguageTable(1000);

std::wstring Text(int entry) {
  if (entry < 0 || entry >= static_cast<int>(LanguageTable.size())) return {};
  return LanguageTable[static_cast<std::size_t>(entry)];
}

int LoadStartupLanguage(const std::function<void()>& apply) {
  return LanguageChoice::LoadStartupLanguage(
      ProgramFolder,
      [&](std::wstring_view path) { return modLanguage::LoadLanguageFile(path, LanguageTable, apply); },
      [] { return Text(137); },
      // The splash is on the screen while the box asks, and goes after
      // 6.5 s whether the box was answered or not: the box is the
      // program's, not the splash's.
      platform::kMbUnowned);
}

}  // namespace DiskScrub
