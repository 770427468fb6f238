#pragma once
// diskscrub's program-wide state: its folder and its language table.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace DiskScrub {

// The folder of the program (no trailing "\"): its list files, its log,
// its pictures and the programs it hands over to lie there.
extern std::wstring ProgramFolder;
// Entries 0 to 999 of the language file; empty texts where it has none.
extern std::vector<std::wstring> LanguageTable;
// An entry, or an empty text for a number outside the table.
std::wstring Text(int entry);

// Reads the language choice (writing "English.lng" into an empty one),
// loads the file and, when it loaded, runs `apply`; a failed load shows
// entry 137. Returns 0 when loaded.
int LoadStartupLanguage(const std::function<void()>& apply);

// The web pages of the About page.
inline constexpr std::wstring_view ProductPage = L"https://www.zentravio.example/diskscrub";
inline constexpr std::wstring_view NoticePage = L"https://www.zentravio.example/";

}  // namespace DiskScrub
