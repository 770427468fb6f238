#pragma once
// fileshred's program-wide data and start-up steps: the program folder,
// its text table, the start-up language, the stored confirmation choice
// and the checks of the wizard's pass count.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Module1 {

// The folder of the running program, without a trailing backslash.
extern std::wstring ProgramFolder;
// Entries 0 to 999 of the language file.
extern std::vector<std::wstring> LanguageTable;

inline constexpr wchar_t kProductName[] = L"fileshred";
// Below HKEY_CURRENT_USER: Software\ followed by the product name.
inline constexpr wchar_t kSettingsKey[] = L"Software\\fileshred";
inline constexpr wchar_t kConfirmValue[] = L"bactdg";

void SetProductConstants();
// The language file's entry, or `builtIn` when the file lacks it (an older
// or damaged file): questions and their buttons are never blank.
std::wstring TextOr(int entry, std::wstring_view builtIn);
// The language setting's file, loaded into LanguageTable; entry 137 in a
// message box when it fails. `apply` then copies the table's texts into the
// windows, also after a failed load. 0 loaded, 1 failed.
int LoadStartupLanguage(const std::function<void()>& apply);

// True when the stored choice switches the confirmation off ("True").
bool ReadConfirmationOff();
// Stores "True" or "False", creating the key when it is missing; a failed
// write leaves the setting as it was, without a message.
void WriteConfirmationOff(bool off);
// "0" into the per-user setting "zentravio"/"shd"/"typ", at unload.
void WriteUnloadMark();

// The custom pass count typed by the user: a number, rounded to a whole
// one (a half to the even neighbour); nullopt when it is not a number.
std::optional<long long> ParsePassText(std::wstring_view text);
// True for a count the engine accepts.
bool PassCountAllowed(long long passes);
// The percent label after `pass` of `passes`: "12%".
std::wstring PercentText(int pass, int passes);

}  // namespace Module1
