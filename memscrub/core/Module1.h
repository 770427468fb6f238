#pragma once
// memscrub's program-wide data: the program folder, its text table and the
// start-up language choice.

#include <functional>
#include <string>
#include <vector>

namespace Module1 {

// The folder of the running program, without a trailing backslash.
extern std::wstring ProgramFolder;
// Entries 0 to 999 of the language file.
extern std::vector<std::wstring> LanguageTable;

inline constexpr wchar_t kProgramName[] = L"memscrub";
inline constexpr wchar_t kTitle[] = L"Zentravio PC Brizel 2009 - Memory Brizel";

void SetProgramFolder();
// The suite's language setting ("English.lng" written when empty), the file
// loaded from the Lang folder, `apply` run after a successful load, entry
// 137 (or a line naming the file, when that entry is empty) in a message box
// when it fails. 0 loaded, 1 failed.
int LoadStartupLanguage(const std::function<void()>& apply);

}  // namespace Module1
