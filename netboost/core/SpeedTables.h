#pragma once
// netboost's tweaks as data: the check boxes of the window, the registry
// values each of them writes or deletes when it is checked and when it is
// not, the connection-type presets and the "Windows Default" set. One
// Optimize carries out the plan that these tables give for the boxes'
// states: first the system table, then the 32-bit table, whose writes stand
// where both touch a value.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SpeedTables {

enum Box : int {
  EndHungUPCheck, EnaUDMA66Check, OptNetConCheck, UnloadDllMemCheck, SpeedUpWinRefreshCheck,
  SpeedUpBrowsRemoteCheck, SpeedUpNetPagesCheck, SpeedUpShutDownCheck, SpeedUpMenuCheck, BootUPWinPrefetchCheck,
  Check1, Check2, Check3, Check4, Check6, Check7, Check8,
  Check9, Check10, Check11, Check12, Check13, Check14, Check15,
  kBoxCount
};

// The keys the tables use, as full paths.
namespace Keys {
inline constexpr const wchar_t* Control = L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control";
inline constexpr const wchar_t* Desktop = L"HKEY_CURRENT_USER\\Control Panel\\Desktop";
inline constexpr const wchar_t* DiskClass =
    L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96A-E325-11CE-BFC1-08002BE10318}\\0000";
inline constexpr const wchar_t* Tcpip = L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";
inline constexpr const wchar_t* Explorer = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer";
inline constexpr const wchar_t* Update = L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Update";
inline constexpr const wchar_t* NameSpaceA =
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RemoteComputer\\NameSpace\\"
    L"{2227A280-3AEA-1069-A2DE-08002B30309D}";
inline constexpr const wchar_t* NameSpaceB =
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RemoteComputer\\NameSpace\\"
    L"{D6277990-4C6A-11CF-8D87-00AA0060F5BF}";
inline constexpr const wchar_t* InternetSettings =
    L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
inline constexpr const wchar_t* Shutdown = L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Shutdown";
inline constexpr const wchar_t* Prefetch =
    L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management\\PrefetchParameters";
inline constexpr const wchar_t* MemoryManagement =
    L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
inline constexpr const wchar_t* FileSystem = L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\FileSystem";
inline constexpr const wchar_t* PriorityControl =
    L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\PriorityControl";
}  // namespace Keys

// The state of the window's boxes.
struct Settings {
  std::array<bool, kBoxCount> Checked{};
  std::wstring Text1, Text2, Text3 = L"8760";  // the number boxes
  int Combo = -1;                              // the connection type shown; -1 none

  bool operator[](Box b) const { return Checked[b]; }
};

// The boxes as the window is designed: the ten system tweaks checked.
Settings DesignDefaults();

enum class Op { SetString, SetDword, DeleteValue, DeleteKey, CreateKey };

struct Write {
  Op What;
  std::wstring Key;  // full path
  std::wstring Name;
  std::wstring Text;        // SetString
  std::uint32_t Number = 0;  // SetDword
  bool operator==(const Write&) const = default;
};

// Every write of one Optimize for these boxes, in the order they happen.
// A number box whose text is no 32-bit number leaves its value out.
std::vector<Write> Plan(const Settings& s);

// A number box's text as the value it writes.
std::optional<std::uint32_t> NumberOf(const std::wstring& text);

// The connection-type list: entry 1 "Cable/DSL", 2 "DSL (PPPoE)", 3 "Dial
// Up" set the network boxes; entry 0 changes nothing. A box that the preset
// changes puts the list back on entry 0, as its click does.
void ApplyPreset(Settings& s, int entry);
// "Windows Default": the system boxes in the state Windows ships with.
void WindowsDefault(Settings& s);

// The boxes as the window shows them after reading the registry: a box
// whose tweak is in place is checked; none is unchecked. Only REG_DWORD
// values count; a value of another type reads as missing.
Settings ReadCurrent(Settings designed);

}  // namespace SpeedTables
