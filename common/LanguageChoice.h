#pragma once
// The suite-wide language choice: one per-user setting that names a file of
// the program folder's Lang subfolder, read by every program at start.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace LanguageChoice {

inline constexpr std::wstring_view kApp = L"Zentravio";
inline constexpr std::wstring_view kSection = L"PC_Brizel2007";
inline constexpr std::wstring_view kKey = L"Lang";
inline constexpr std::wstring_view kDefaultFile = L"English.lng";
// `text`, or `design` (the window's own text) when the language file left
// it empty: a missing or damaged file leaves no caption or message blank.
inline std::wstring TextOr(std::wstring_view text, std::wstring_view design) {
  return std::wstring(text.empty() ? design : text);
}

// program folder + "\Lang\" + name; empty (a file that is missing) when the
// name is not a plain file name: it holds a path separator, a drive or "..".
std::wstring LanguageFilePath(std::wstring_view programFolder, std::wstring_view fileName);

// The language files that a language window offers: the names of the
// normal (not hidden, not system) files of program folder + "\Lang" whose
// extension is ".lng", sorted.
std::vector<std::wstring> LanguageFiles(std::wstring_view programFolder);

// The message shown in place of entry 137 when the table holds no text for
// it (the file that failed was the one to bring it).
std::wstring FailureFallback(std::wstring_view fileName);

// The start-up choice of the launcher and the programs that share its
// routine: reads the setting, writes the default file name into it when it
// is empty, loads the file with `load` and shows `failureText()` (entry 137)
// with an error icon when the load fails. Returns the load's result.
// `boxStyle` adds to the box's style (platform::kMbUnowned for a program
// whose splash window may go while the box waits).
int LoadStartupLanguage(std::wstring_view programFolder, const std::function<int(std::wstring_view)>& load,
                        const std::function<std::wstring()>& failureText, unsigned boxStyle = 0);

// The failure message: entry 137 of `table`, or, when the failed load left
// that entry empty (a missing file), a built-in line that names the file
// the setting chose, so that the message never shows blank.
std::wstring FailureText(const std::vector<std::wstring>& table);

// The same with the common loader: the file fills `table` (entry 137 is the
// failure message) and `apply` runs after a successful load.
int LoadStartupLanguage(std::wstring_view programFolder, std::vector<std::wstring>& table,
                        const std::function<void()>& apply);

}  // namespace LanguageChoice
