#pragma once
// The texts of diskscrub that never come from the language file. Some are
// German, with umlauts and "ß": this file is UTF-8 and built with
// -finput-charset=UTF-8, so the wide literals hold the right UTF-16; they
// reach the code page only through platform's one conversion module.

#include <string_view>

namespace FixedTexts {

inline constexpr std::wstring_view WindowTitle = L"Disk Brizel";
inline constexpr std::wstring_view Welcome = L"Willkommen bei Disk Brizel";
inline constexpr std::wstring_view NewScan = L"Neue Prüfung";
inline constexpr std::wstring_view Check = L"Prüfen";
inline constexpr std::wstring_view Confirm = L"Bestätigen";
inline constexpr std::wstring_view CurrentFolder = L"Aktuelles Verzeichnis ";
inline constexpr std::wstring_view Scan = L"Scan";
inline constexpr std::wstring_view Pause = L"Pause";
inline constexpr std::wstring_view Resume = L"Resume";
inline constexpr std::wstring_view ScanPaused = L"Scan Paused ...";
inline constexpr std::wstring_view ScanCompleted = L"Scan Completed ...";
inline constexpr std::wstring_view DrivesUnreadable = L"Scan Failed: the drives could not be listed ...";
inline constexpr std::wstring_view NoFolderChosen = L"Scan Cancelled: no folder was chosen ...";
inline constexpr std::wstring_view FolderUnreadable = L"Scan Failed: the folder could not be opened ...";
inline constexpr std::wstring_view ColumnSize = L"Größe";
inline constexpr std::wstring_view ColumnFileName = L"Dateiname";
inline constexpr std::wstring_view ColumnPath = L"Pfad";
inline constexpr std::wstring_view ColumnType = L"Typ";
inline constexpr std::wstring_view ColumnDrive = L"Laufwerk";
inline constexpr std::wstring_view ColumnVolume = L"Volume";
inline constexpr std::wstring_view ColumnDriveType = L"Laufwerkstyp";
inline constexpr std::wstring_view ColumnFileSystem = L"Partitionstyp";
inline constexpr std::wstring_view FixedDisk = L"Festplatte";
inline constexpr std::wstring_view LogFile = L"Log File";
inline constexpr std::wstring_view SelectDirectory = L"Select Directory";
inline constexpr std::wstring_view Removing = L"[Please wait Removing File] ";
inline constexpr std::wstring_view AllRemoved = L"All Junk Files was Removed";
// "[ 3] Datei(en) nicht entfernt. ..." after a deletion run.
inline constexpr std::wstring_view NotRemovedTail = L"] Datei(en) nicht entfernt. Diese sind wahrscheinlich in Benutzung!";
inline constexpr std::wstring_view LogHeader = L"This Log File Created By Zentravio Power Vorlanix \\ Sweepvane";
inline constexpr std::wstring_view LogName = L"Sweepvane.Log";

// The splash window's status lines, one a second.
inline constexpr std::wstring_view SplashLines[] = {
    L"Detecting Languages Installed......", L"Select User  Language......", L"Detecting All Fixed Drives.....",
    L"Generator Drives List.....", L"Done!.....",
};

}  // namespace FixedTexts
