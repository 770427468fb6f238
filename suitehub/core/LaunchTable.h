#pragma once
// What the launcher starts: its four tool categories, the program of each
// hot-spot row in each category, and the notification-area menu that offers
// the same programs. Programs are started from the program folder by file
// name; a program that is not there starts nothing.

#include <array>
#include <string>
#include <string_view>

namespace LaunchTable {

inline constexpr int kCategories = 4;  // 1 cleaning, 2 tuning, 3 tweaking, 4 privacy; 0 none
inline constexpr int kRows = 4;        // hot-spots from the top

// kPrograms[row - 1][category - 1]; an empty name is a hidden hot-spot.
inline constexpr std::array<std::array<std::wstring_view, kCategories>, kRows> kPrograms{{
    {L"", L"startmgr.exe", L"netboost.exe", L""},
    {L"diskscrub.exe", L"proclist.exe", L"tweaker.exe", L"privscrub.exe"},
    {L"regscrub.exe", L"Uninstaller.exe", L"sysprobe.exe", L"fileshred.exe"},
    {L"webscrub.exe", L"memscrub.exe", L"", L""},
}};

// The program of a row in a category; empty for a hidden hot-spot and for
// a category or row out of range.
std::wstring_view ProgramOf(int category, int row);
// A hot-spot shows only where its category has a program for it.
inline bool HotSpotVisible(int category, int row) { return !ProgramOf(category, row).empty(); }

// The notification-area menu, in menu order: "Open", then one submenu per
// category with its tools, then "Exit". Captions are language entries.
struct TrayTool {
  int entry;
  std::wstring_view file;
};
struct TrayCategory {
  int entry;
  std::array<TrayTool, kRows> tools;  // entry 0 ends the list
};
inline constexpr int kOpenEntry = 611;
inline constexpr int kExitEntry = 628;
inline constexpr std::array<TrayCategory, kCategories> kTrayMenu{{
    {612, {{{613, L"diskscrub.exe"}, {614, L"regscrub.exe"}, {615, L"webscrub.exe"}, {}}}},
    {616, {{{617, L"startmgr.exe"}, {618, L"proclist.exe"}, {619, L"Uninstaller.exe"}, {620, L"memscrub.exe"}}}},
    {621, {{{622, L"netboost.exe"}, {623, L"tweaker.exe"}, {624, L"sysprobe.exe"}, {}}}},
    {625, {{{626, L"privscrub.exe"}, {627, L"fileshred.exe"}, {}, {}}}},
}};

// The language entries of the launcher's tiles (categories 1 to 4) and of
// its language, help and about buttons.
inline constexpr std::array<int, kCategories> kTileEntries{600, 601, 602, 603};
inline constexpr int kHelpEntry = 604, kAboutEntry = 605, kSettingsEntry = 607;

// Starts a program of the folder (program folder + "\" + file) through the
// shell's default action, without parameters, without waiting. An empty
// name, or a file that is not there, starts nothing and says nothing.
void StartProgram(std::wstring_view programFolder, std::wstring_view file);

}  // namespace LaunchTable
