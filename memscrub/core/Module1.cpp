/*
 * Holds memscrub's program folder and language texts and fills them at start-up. SetProgramFolder
 * has to run before LoadStartupLanguage, which passes ProgramFolder on as it stands.
 */
#include "memscrub/core/Module1.h"

#include "common/LanguageChoice.h"
#include "common/modLanguage.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace Module1 {

std::wstring ProgramFolder;
std::vector<std::wstring> LanguageTable(1000);

void SetProgramFolder() {
  ProgramFolder = platform::system().folder(platform::Folder::ProgramFolder);
  platform::setDefaultMessageTitle(kTitle);
}

int LoadStartupLanguage(const std::function<void()>& apply) {
  // The failure text is a callback, so LanguageTable is read when it runs, not before loading.
  return LanguageChoice::LoadStartupLanguage(
      ProgramFolder,
      [&apply](std::wstring_view path) { return modLanguage::LoadLanguageFile(path, LanguageTable, apply); },
      [] { return LanguageChoice::FailureText(LanguageTable); });
}

}  // namespace Module1
