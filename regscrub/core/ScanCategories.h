/*
 * Fixed tables that drive a registry scan. ScanRun::run goes through kCategories from first to
 * last and hands the searches of each row, one by one, to the registry search engine; the row
 * without searches goes to a separate walk over kFileExtsKey. The order matters: a value found
 * twice stays with the category that reports it first, and a run counts as complete only after the
 * last search of the deep scan.
 */
#pragma once
// The scan categories of a registry scan and the searches each runs, in
// the order a scan goes through them. Category 13 does not exist.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/registry.h"

namespace scan {

// One walk of the search engine, which is given all four fields before DoSearch starts.
struct Search {
  platform::RegHandle root;
  std::wstring_view subKey;
  std::int32_t flags;
  std::wstring_view text;
};

struct Category {
  int number;
  int titleEntry;  // language table entry of its title
  std::wstring_view designTitle;
  // A view of one of the arrays below, not a copy, so the array must live as long as the table
  // that names it.
  std::span<const Search> searches;  // empty for the file-extension category
};

using namespace platform;

inline constexpr Search kStartupSearches[] = {
    {kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 1, L""},
    {kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Runonce", 2, L""},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", 2, L""},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce", 2, L""},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnceEx", 2, L""},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunServices", 2, L""},
};
inline constexpr Search kSharedDllSearches[] = {
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDlls", 1, L":\\"},
};
inline constexpr Search kInstallSearches[] = {
    {kHkeyClassesRoot, L"Installer\\Products", 2, L":\\"},
    {kHkeyLocalMachine, L"SOFTWARE\\Classes\\Installer\\Products", 2, L":\\"},
    {kHkeyLocalMachine, L"Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\Folders", 1, L":\\"},
};
inline constexpr Search kUninstallSearches[] = {
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 2, L":\\"},
};
inline constexpr Search kFontSearches[] = {
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 1, L""},
};
inline constexpr Search kHelpSearches[] = {
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\Help", 2, L""},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\HTML Help", 2, L""},
};
inline constexpr Search kAppPathSearches[] = {
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", 2, L":\\"},
};
inline constexpr Search kAppEventSearches[] = {
    {kHkeyCurrentUser, L"AppEvents\\Schemes\\Apps", 2, L":\\"},
    {kHkeyUsers, L".DEFAULT\\AppEvents\\Schemes\\Apps", 2, L":\\"},
};
inline constexpr Search kSharedToolSearches[] = {
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Shared Tools", 3, L":\\"},
};
inline constexpr Search kShellFolderSearches[] = {
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 2, L":\\"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 2, L":\\"},
};
// The deep scan reaches these keys again through HKEY_LOCAL_MACHINE\Software\Classes.
// ScanRun::addRow compares canonical names, so a machine-wide CLSID value reported here stays in
// category 12 and the later hit is dropped.
inline constexpr Search kActiveXSearches[] = {
    {kHkeyClassesRoot, L"CLSID", 2, L":\\"},
    {kHkeyClassesRoot, L"TypeLib", 2, L":\\"},
};
// The last entry has a role of its own: ScanRun sets its final-search mark on reaching it (index 7
// of 8), and without that mark no run ends as Completed. So the list must not become empty.
inline constexpr Search kDeepSearches[] = {
    {kHkeyClassesRoot, L"SOFTWARE", 2, L":\\"},
    {kHkeyCurrentUser, L"SOFTWARE", 3, L":\\"},
    {kHkeyLocalMachine, L"Software\\Classes\\Applications", 2, L":\\"},
    {kHkeyLocalMachine, L"Software\\Classes\\CLSID", 2, L":\\"},
    {kHkeyLocalMachine, L"Software\\Classes\\Software", 2, L":\\"},
    {kHkeyLocalMachine, L"Software\\Classes\\TypeLib", 2, L":\\"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer", 2, L":\\"},
    {kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SideBySide\\PatchedComponents", 2, L":\\"},
};

inline constexpr int kFileExtensionCategory = 5;
// The one number for which the sum in titleEntry does not hold: 1023 + 14 would give 1037.
inline constexpr int kDeepScanCategory = 14;
// Names no root, as the file-extension walk opens it below HKEY_CURRENT_USER.
inline constexpr std::wstring_view kFileExtsKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";

// The size is written out, so a row removed without lowering it leaves a zeroed entry that ScanRun
// would still visit as category 0.
inline constexpr std::array<Category, 13> kCategories = {{
    {1, 1024, L"System Startup", kStartupSearches},
    {2, 1025, L"SharedDLLs Files", kSharedDllSearches},
    {3, 1026, L"Install Folder/Broken Links", kInstallSearches},
    {4, 1027, L"Add/Remove", kUninstallSearches},
    {5, 1028, L"File Extensions", {}},
    {6, 1029, L"Fonts", kFontSearches},
    {7, 1030, L"Help/HTML Help Files", kHelpSearches},
    {8, 1031, L"Application Paths", kAppPathSearches},
    {9, 1032, L"Application Events", kAppEventSearches},
    {10, 1033, L"Shared Tools", kSharedToolSearches},
    {11, 1034, L"Shell Folders", kShellFolderSearches},
    {12, 1035, L"ActiveX / COM+", kActiveXSearches},
    {14, 1011, L"Deep Scan", kDeepSearches},
}};

// The category's title entry: 1023 + n for 1 to 12, 1011 for the deep scan.
constexpr int titleEntry(int category) { return category == kDeepScanCategory ? 1011 : 1023 + category; }

}  // namespace scan
