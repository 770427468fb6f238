#pragma once
// The trace cleaning routines of the privacy programs: one routine per kind
// of trace. Every location lies under HKEY_CURRENT_USER. A location that does
// not exist yields nothing to remove and is no failure; what could not be
// removed comes back in the routine's outcome.

#include <string>
#include <string_view>

#include "platform/shellextras.h"
#include "privacy/core/CleanOutcome.h"

namespace modClean {

// A recent-file list kept as numbered values of one key: every value whose
// name is the prefix followed by a number (1, 2, ... written without leading
// zeros) belongs to it.
struct NumberedList {
  std::wstring_view key;
  std::wstring_view prefix;
};

inline constexpr NumberedList kPaintList{L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Paint\\Recent File List", L"File"};
inline constexpr NumberedList kFlashList{L"Software\\Macromedia\\Flash 7\\Recent File List", L"File"};
inline constexpr NumberedList kDreamweaverList{L"Software\\Macromedia\\Dreamweaver MX 2004\\Recent File List", L"File"};
inline constexpr NumberedList kFireworksList{L"Software\\Macromedia\\Fireworks\\7\\ini\\Recent File List", L"File"};
inline constexpr NumberedList kExcelList{L"Software\\Microsoft\\Office\\11.0\\Excel\\Recent Files", L"File"};
inline constexpr NumberedList kWinZipFileMenu{L"Software\\Nico Mak Computing\\WinZip\\filemenu", L"filemenu"};
inline constexpr NumberedList kWinZipExtract{L"Software\\Nico Mak Computing\\WinZip\\extract", L"extract"};
inline constexpr NumberedList kVB6List{L"Software\\Microsoft\\Visual Basic\\6.0\\RecentFiles", L""};

// Keys that are removed whole, with their values and subkeys.
inline constexpr std::wstring_view kMediaPlayerKey = L"Software\\Microsoft\\MediaPlayer\\Player\\RecentFileList";
inline constexpr std::wstring_view kStreamMRUKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StreamMRU";
inline constexpr std::wstring_view kSearchHistoryKey =
    L"Software\\Microsoft\\Internet Explorer\\Explorer Bars\\{C4EE31F3-4768-11D2-BE5C-00A0C9A83DA1}\\FilesNamedMRU";
inline constexpr std::wstring_view kWordPadKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Wordpad\\Recent File List";
inline constexpr std::wstring_view kTypedURLsKey = L"Software\\Microsoft\\Internet Explorer\\TypedURLs";
inline constexpr std::wstring_view kRunMRUKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
inline constexpr std::wstring_view kLastVisitedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\LastVisitedMRU";

// True when `name` is `prefix` (compared without regard to case, as the
// registry compares names) followed by a number without leading zeros.
bool IsNumberedName(std::wstring_view name, std::wstring_view prefix);
// Deletes every value of the list's key that belongs to the list; other
// values and the key itself stay.
CleanOutcome CleanNumberedList(const NumberedList& list);
// Deletes the key below HKEY_CURRENT_USER with everything under it.
CleanOutcome DeleteWholeKey(std::wstring_view key);

CleanOutcome CleanPaintList();
CleanOutcome CleanFlashList();
CleanOutcome CleanDreamweaverList();
CleanOutcome CleanFireworksList();
CleanOutcome CleanExcelList();
CleanOutcome CleanWinZipFileMenu();
CleanOutcome CleanWinZipExtract();
CleanOutcome CleanVB6List();

CleanOutcome CleanMediaPlayerList();
CleanOutcome CleanStreamMRU();
CleanOutcome CleanSearchHistory();
CleanOutcome CleanWordPadList();
CleanOutcome CleanTypedURLs();
CleanOutcome CleanRunMRU();
// The shell's recent documents, then the common dialogs' last folders.
CleanOutcome CleanRecentDocuments();

// Empties the recycle bins of all drives without asking.
CleanOutcome EmptyRecycleBin(platform::WindowId owner);

// The old Netscape browser's profile folder below the program files folder.
std::wstring NetscapeProfileFolder();
// Its "prefs.js" and "netscape.hst", overwritten and deleted.
CleanOutcome CleanNetscapeHistory();
// Every file directly in its "cache" folder, overwritten and deleted.
CleanOutcome CleanNetscapeCache();

// The path with one "\" at its end.
std::wstring AddBackslash(std::wstring_view path);
inline std::wstring EnsureBackslash(std::wstring_view path) { return AddBackslash(path); }

}  // namespace modClean
