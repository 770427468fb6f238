#pragma once
// tweaker's policy check boxes: each stands for one value below
// HKEY_CURRENT_USER\Software, 0 unticked, 1 ticked, 2 greyed (only when the
// registry held 2). Also the browser title and registered owner fields and
// the uptime display.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace PolicyTable {

// The keys below HKEY_CURRENT_USER\Software.
inline constexpr std::wstring_view kExplorer = L"Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
inline constexpr std::wstring_view kSystem = L"Microsoft\\Windows\\CurrentVersion\\Policies\\System";
inline constexpr std::wstring_view kNetwork = L"Microsoft\\Windows\\CurrentVersion\\Policies\\Network";
inline constexpr std::wstring_view kUninstall = L"Microsoft\\Windows\\CurrentVersion\\Policies\\Uninstall";
inline constexpr std::wstring_view kConnections = L"Policies\\Microsoft\\Windows\\Network Connections";
inline constexpr std::wstring_view kWindowsSystem = L"Policies\\Microsoft\\Windows\\System";
inline constexpr std::wstring_view kPrinters = L"Policies\\Microsoft\\Windows NT\\Printers\\Wizard";
inline constexpr std::wstring_view kIEControlPanel = L"Policies\\Microsoft\\Internet Explorer\\Control Panel";
inline constexpr std::wstring_view kIERestrictions = L"Policies\\Microsoft\\Internet Explorer\\Restrictions";
inline constexpr std::wstring_view kIEInfodelivery = L"Policies\\Microsoft\\Internet Explorer\\Infodelivery\\Restrictions";

// The frames that group the boxes, in the order of the pages.
enum class Frame {
  DesktopStartButton, Network, WindowsExplorer, ControlPanel, Display, Printers,  // Windows pages
  BrowserOptions, General, Privacy, Security, Content, Connections, Advanced, Programs, OtherOptions,  // browser
};

struct Policy {
  std::wstring_view valueName;
  std::wstring_view key;  // below HKEY_CURRENT_USER\Software
  int entry;              // the caption's language entry
  std::wstring_view caption;  // the design caption (English)
  Frame frame;
};

inline constexpr int kPolicyCount = 67;
extern const std::array<Policy, kPolicyCount> kPolicies;

// The key path below HKEY_CURRENT_USER.
std::wstring KeyPath(const Policy& p);
// A box's state from the stored value's text: empty or no number 0, 2 grey,
// any other non-zero number ticked.
int StateFromText(std::wstring_view text);
// A box's state from the stored value: a REG_DWORD or a 4-byte REG_BINARY
// is read as its number, a string as StateFromText; other types are 0.
int StateFromValue(const platform::RegValueData& value);
int ReadState(const Policy& p);
// Writes the state in the type the value has: a REG_DWORD, a 4-byte
// REG_BINARY (a number in four bytes) or a string stays of its type; a
// missing value, or one of another type, becomes a REG_DWORD.
bool WriteState(const Policy& p, int state);

// The browser's window title, and Windows' registered owner and
// organisation (under HKEY_LOCAL_MACHINE).
inline constexpr std::wstring_view kBrowserMainKey = L"Software\\Microsoft\\Internet Explorer\\Main";
inline constexpr std::wstring_view kWindowTitle = L"Window Title";
inline constexpr std::wstring_view kCurrentVersionKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion";

// Writes the title as text whatever it holds; an empty title removes the
// value.
bool WriteBrowserTitle(std::wstring_view title);
// Writes a non-empty owner or organisation as text; an empty one leaves
// the stored value alone.
bool WriteRegistered(std::wstring_view valueName, std::wstring_view text);

struct Uptime {
  std::uint64_t days;
  int hours, minutes, seconds;
};
Uptime SplitUptime(std::uint64_t milliseconds);

}  // namespace PolicyTable
