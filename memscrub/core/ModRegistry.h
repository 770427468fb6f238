#pragma once
// The memory optimiser's stored options: its start-with-Windows Run value,
// the two display options and the threshold choice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <variant>

#include "platform/registry.h"

namespace ModRegistry {

inline constexpr std::wstring_view kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The Run value is named after the program's title.
inline constexpr std::wstring_view kRunValue = L"Zentravio PC Brizel 2009 - Memory Brizel";
// "Load on windows startup": "1" or "0".
inline constexpr std::wstring_view kStartupKey = L"SOFTWARE\\minmaiz\\1";
inline constexpr std::wstring_view kStartupValue = L"2";
// "Start minimised": "1" or "0".
inline constexpr std::wstring_view kMinimisedKey = L"SOFTWARE\\startup\\ram";
inline constexpr std::wstring_view kMinimisedValue = L"opt";
// The threshold choice in the per-user settings store: "0" to "4".
inline constexpr std::wstring_view kThresholdApp = L"Zentravio";
inline constexpr std::wstring_view kThresholdSection = L"Free Ram";
inline constexpr std::wstring_view kThresholdKey = L"AutoFree";

// The non-empty parts joined with "\", every doubled "\" made single and
// every "/" turned into "\".
std::wstring JoinKeyPath(std::wstring_view a, std::wstring_view b, std::wstring_view c);

// What the typed writer takes: a text or a number.
using RegData = std::variant<std::wstring_view, std::uint32_t>;

// Writes one value of an open key as its type asks: REG_SZ and
// REG_EXPAND_SZ as text with its terminating NUL (a number in decimal),
// REG_DWORD as four bytes low first and REG_DWORD_BIG_ENDIAN high first (a
// text must then be a whole number, else nothing is written and the result
// is kErrorInvalidParameter). Any other type writes nothing and gives
// kErrorSuccess. The result is the registry's.
long SetRegValue(platform::RegHandle key, std::wstring_view valueName, std::uint32_t type, RegData data);

// Creates or opens the joined key under `root` and writes the value with
// SetRegValue; true when the value was written.
bool WriteRegValue(std::wstring_view part1, std::wstring_view part2, std::wstring_view valueName, RegData data,
                   platform::RegHandle root, std::wstring_view part0 = {}, std::uint32_t type = platform::kRegSz);

// With a value name: deletes that value of the joined key (a missing key
// is not made for it). With an empty value name: deletes the joined key;
// when the registry refuses because the key has subkeys, it deletes them
// first, each the same way, and then the key. An empty path, which would
// name the root itself, deletes nothing. True when the entry was deleted.
bool DeleteRegEntry(std::wstring_view part1, std::wstring_view part2, std::wstring_view valueName,
                    platform::RegHandle root, std::wstring_view part0 = {});

// The five roots by name ("HKEY_CURRENT_USER", ...), exact case, both
// ways: an unknown handle gives an empty text, an unknown name 0.
std::wstring RootNameFromKey(platform::RegHandle root);
platform::RegHandle RootKeyFromName(std::wstring_view name);

// A string value, or nothing when the key or value is missing.
std::optional<std::wstring> ReadRegValue(platform::RegHandle root, std::wstring_view key, std::wstring_view valueName);

// The Run value's data: the program file's full path in quotes, so that a
// folder with blanks starts the right file.
std::wstring RunCommand(std::wstring_view programFolder, std::wstring_view programName);
bool SetRunAtStartup(std::wstring_view command, platform::RegHandle root);
bool RemoveRunAtStartup(platform::RegHandle root);
bool RunAtStartupSet(platform::RegHandle root);

// The Display Options as they are stored: a check box comes back checked
// when its setting is on.
struct DisplayOptions {
  bool startMinimised = false;
  bool loadAtStartup = false;
};
DisplayOptions LoadDisplayOptions();

// The Save button. A check box value of 2 (grey) writes nothing for that
// box; `thresholdOption` -1 (none selected) stores no threshold. The
// result names every setting that could not be written ("HKEY_...\key\value"
// or the per-user setting's section and key); empty when all were.
std::vector<std::wstring> SaveOptions(int startMinimised, int loadAtStartup, int thresholdOption,
                                      std::wstring_view runCommand);

// The stored threshold choice as a whole number; 0 when missing or not a
// number.
int StoredThresholdOption();

}  // namespace ModRegistry
