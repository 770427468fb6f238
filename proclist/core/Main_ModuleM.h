#pragma once
// proclist's program-wide data: the program folder, its text table and the
// start-up language choice.

#include <functional>
#include <string>
#include <vector>

namespace Main_ModuleM {

// The folder of the running program, without a trailing backslash.
extern std::wstring ProgramFolder;
// Entries 0 to 999 of the language file.
extern std::vector<std::wstring> LanguageTable;

inline constexpr wchar_t kTitle[] = L"Laufende Prozesse";

void SetProgramFolder();
// The suite's language setting ("English.lng" written when empty), the file
// loaded from the Lang folder, `apply` run after a successful load, entry
// 137 in a message box when it fails. 0 loaded, 1 failed.
int LoadStartupLanguage(const std::function<void()>& apply);

}  // namespace Main_ModuleM
