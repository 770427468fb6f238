/*
 * Holds the program folder and text table; SetProgramFolder must run before LoadStartupLanguage,
 * which is handed that folder.
 */
#include "proclist/core/Main_ModuleM.h"

#include "common/LanguageChoice.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace Main_ModuleM {

std::wstring ProgramFolder;
// Sized at once, because the window reads entries 630 to 633 before a language is loaded.
std::vector<std::wstring> LanguageTable(1000);

void SetProgramFolder() {
  ProgramFolder = platform::system().folder(platform::Folder::ProgramFolder);
  platform::setDefaultMessageTitle(kTitle);
}

int LoadStartupLanguage(const std::function<void()>& apply) {
  return LanguageChoice::LoadStartupLanguage(ProgramFolder, LanguageTable, apply);
}

}  // namespace Main_ModuleM
