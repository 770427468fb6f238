#pragma once
// suitehub's program-wide data and start-up steps: the product constants
// that its windows show, the program folder, its text table and the
// start-up language choice.

#include <functional>
#include <string>
#include <vector>

namespace Main_ModuleM {

// Set once by SetProductConstants.
extern std::wstring ProductTitle;        // the program's title and the tray icon's tooltip
extern std::wstring ProductVersion;
extern std::wstring ProductBuild;
extern std::wstring SiteAddress;         // shown in the about box
extern std::wstring ProductPageAddress;  // opened by the about box's web link
extern std::wstring SupportAddress;
extern std::wstring RightsFirstYear, RightsLastYear;
extern std::wstring MakerName;
// The folder of the running program, without a trailing backslash.
extern std::wstring ProgramFolder;
// Entries 0 to 999 of the language file.
extern std::vector<std::wstring> LanguageTable;

// The launcher's caption, shown only on the task bar.
inline constexpr wchar_t kLauncherCaption[] = L"Zentravio PC Brizel 2008 ";

// The constants, the program folder and the title of message boxes that
// have none of their own.
void SetProductConstants();
// "Copyright (C) 2003-2008 Zentravio. All rights reserved."
std::wstring RightsNotice();

// Loads program folder + "\Lang\" + `name` into LanguageTable; `apply`
// copies the texts into the windows after a successful load. 0 loaded,
// 1 failed.
int LoadLanguage(const std::wstring& name, const std::function<void()>& apply);
// The start-up choice: the suite's language setting, "English.lng" written
// into it when it is empty, and entry 137 in a message box when the file
// does not load.
int LoadStartupLanguage(const std::function<void()>& apply);

}  // namespace Main_ModuleM
