/*
 * Maps a table of policies to registry values under HKEY_CURRENT_USER and converts between those
 * values and the check box states 0, 1 and 2. Reading fetches the stored value and reduces it to a
 * state by its type. Writing fetches it again first, because the type found there decides how the
 * new state is stored. The browser title, the registered owner texts and the splitting of the
 * uptime stand apart from the table.
 */
#include "privacy/core/PolicyTable.h"

#include <cmath>

#include "common/modLanguage.h"
#include "platform/registry.h"
#include "privacy/core/modRegistryS.h"

using namespace platform;

namespace PolicyTable {

namespace {
// One letter for each key path keeps a policy on one row of the table; the frame names are
// unqualified through the using enum below.
constexpr auto E = kExplorer, S = kSystem, N = kNetwork, U = kUninstall, C = kConnections, W = kWindowsSystem,
               P = kPrinters, I = kIEControlPanel, R = kIERestrictions, D = kIEInfodelivery;
using enum Frame;
}  // namespace

// Each row gives the value name, its key, the caption's language entry, the English caption and
// the frame. The entry number does not identify a policy: 257 ("Hide page") serves six rows and
// 258 ("Disable page") two. A new row needs kPolicyCount raised with it: one row too many does not
// compile, while one too few leaves a blank policy at the end. The entries run from 208 to 282,
// within the slice of 200 to 300 that LangM.h gives for tweaker.
const std::array<Policy, kPolicyCount> kPolicies = {{
    {L"NoDesktop", E, 208, L"Hide and disable items on desktop", DesktopStartButton},
    {L"NoRun", E, 209, L"Remove Run menu from Start menu", DesktopStartButton},
    {L"NoFind", E, 210, L"Remove Search form Start menu", DesktopStartButton},
    {L"NoRecentDocsHistory", E, 211, L"Do not keep history of recent opened documents ", DesktopStartButton},
    {L"NoSetTaskbar", E, 212, L"Prevent changes to Task bar and Stat menu settings", DesktopStartButton},
    {L"NoWindowsUpdate", E, 213, L"Remove links and access to Windows Iupdate", DesktopStartButton},
    {L"NoUserNameInStartMenu", E, 214, L"Remove user name from Start menu", DesktopStartButton},
    {L"NoSMConfigurePrograms", E, 215, L"Remove Set Program Access and Defaults from Start Menu (SP1)", DesktopStartButton},
    {L"NoNetHood", E, 216, L"Hide My Network Places icon on desktop", Network},
    {L"NoEntireNetwork", N, 217, L"No Entire Network", Network},
    {L"NoWorkgroupContents", N, 218, L"Hide Workgroup Content from Network Neighborhood ", Network},
    {L"NoNetworkConnections", E, 219, L"Remove Network Connections from Start menu", Network},
    {L"NoStartMenuNetworkPlaces", E, 220, L"Remove My Network Places icon from Start Menu", Network},
    {L"NC_NewConnectionWizard", C, 221, L"Prohibit access to the New Connection Wizard", Network},
    {L"NC_LanChangeProperties", C, 222, L"Prohibit access to properties of components of a LAN connection", Network},
    {L"NC_LanProperties", C, 223, L"Prohibit access to properties of a LAN connection", Network},
    {L"NC_RenameLanConnection", C, 224, L"Ability to rename LAN connections", Network},
    {L"NoTrayContextMenu", E, 225, L"Remove access to the context menus for the taskbar", WindowsExplorer},
    {L"NoViewContextMenu", E, 226, L"Remove Windows Explorer's default context menu", WindowsExplorer},
    {L"NoSaveSettings", E, 227, L"Don't save settings at exit", WindowsExplorer},
    {L"DisableCMD", W, 228, L"Prevent access to the command prompt", WindowsExplorer},
    {L"DisableRegistryTools", S, 229, L"Prevent access to registry editing tools", WindowsExplorer},
    {L"DisableTaskMgr", S, 230, L"Remove Task Manager", WindowsExplorer},
    {L"NoAutoUpdate", E, 231, L"Prevent Windows Automatic Updates", WindowsExplorer},
    {L"NoControlPanel", E, 235, L"Prohibit access to the Control Panel", ControlPanel},
    {L"NoAddRemovePrograms", U, 236, L"Remove Add/Programs", ControlPanel},
    {L"NoDispCPL", S, 237, L"Remove Display in Control Panel", Display},
    {L"NoDispScrSavPage", S, 238, L"Hide Screen Saver tab", Display},
    {L"NoDispAppearancePage", S, 239, L"Hide Appearance and Themes tab", Display},
    {L"NoDispBackgroundPage", S, 240, L"Hide Desktop tab", Display},
    {L"NoDispSettingsPage", S, 241, L"Hide Settings tab", Display},
    {L"NoAddPrinter", P, 242, L"Prevent addition of printers", Printers},
    {L"NoDeletePrinter", P, 243, L"Prevent deletion of printers", Printers},
    {L"NoBrowserOptions", D, 247, L"Disable Internet Options menu", BrowserOptions},
    {L"GeneralTab", I, 248, L"Disable the General page", General},
    {L"HomePage", I, 249, L"Disable changing home page settings", General},
    {L"Colors", I, 250, L"Disable 'Colors' button", General},
    // Shorter than the first design text, which did not fit its frame.
    {L"Cache", I, 251, L"Disable changing temporary files settings", General},
    {L"History", I, 252, L"Disable changing History settings", General},
    {L"Accessibility", I, 253, L"Disable 'Accesibility' button", General},
    {L"Fonts", I, 254, L"Disable 'Fonts' button", General},
    {L"Languages", I, 255, L"Disable 'Languages' button", General},
    {L"PrivacyTab", I, 257, L"Hide page", Privacy},
    {L"Privacy Settings", I, 258, L"Disable page", Privacy},
    {L"SecurityTab", I, 257, L"Hide page", Security},
    {L"SecAddSites", I, 260, L"Disable 'Add sites'", Security},
    {L"SecChangeSettings", I, 261, L"Disable 'Security level'", Security},
    {L"ContentTab", I, 257, L"Hide page", Content},
    {L"Profiles", I, 264, L"Disable 'Profile' button", Content},
    {L"Ratings", I, 265, L"Disable 'Content Advisor' button", Content},
    {L"CertifPers", I, 266, L"Disable 'Certificates' button", Content},
    {L"CertifPub", I, 267, L"Disable 'Publishers' button", Content},
    {L"ConnectionsTab", I, 257, L"Hide page", Connections},
    {L"Connection Settings", I, 269, L"Disable 'LAN Settings'", Connections},
    {L"AutoConfig", I, 270, L"Disable 'Automatic configuration'", Connections},
    {L"Proxy", I, 271, L"Disable 'Proxy server'", Connections},
    {L"AdvancedTab", I, 257, L"Hide page", Advanced},
    {L"Advanced", I, 258, L"Disable page", Advanced},
    {L"ProgramsTab", I, 257, L"Hide page", Programs},
    {L"Messaging", I, 274, L"Disable 'Mail' and 'Messaging' buttons", Programs},
    {L"CalendarContact", I, 275, L"Disable 'Calendar' and 'Contacts' buttons", Programs},
    {L"Check_If_Default", I, 276, L"Disable 'Check if IE is default ...' option", Programs},
    {L"NoFavorites", R, 278, L"Disable Favorites", OtherOptions},
    {L"NoSelectDownloadDir", R, 279, L"Disable download", OtherOptions},
    {L"NoTheaterMode", R, 280, L"Disable Fullscreen mode", OtherOptions},
    {L"NoToolbarsCustomize", E, 281, L"Disable Toolbars customizing", OtherOptions},
    {L"NoBandCustomize", E, 282, L"Disable Bands customizing", OtherOptions},
}};

// The table's keys carry no leading backslash, so the separator is added here: NoAddPrinter gives
// Software\Policies\Microsoft\Windows NT\Printers\Wizard.
std::wstring KeyPath(const Policy& p) { return L"Software\\" + std::wstring(p.key); }

int StateFromText(std::wstring_view text) {
  if (text.empty()) return 0;
  // The fraction is cut off before the comparisons, so 0.5 counts as 0 and leaves the box
  // unticked, 2.9 counts as 2 and greys it, and -1 ticks it.
  const double n = std::trunc(modLanguage::LenientNumber(text));
  if (n == 0) return 0;
  return n == 2 ? 2 : 1;
}

namespace {

// A key that does not open and a value that cannot be read both give nullopt. ReadState turns that
// into unticked, WriteState into a new REG_DWORD.
std::optional<RegValueData> stored(const Policy& p) {
  RegKey key;
  RegValueData value;
  if (registry().openKey(kHkeyCurrentUser, KeyPath(p), RegAccess::Read, *key.put()) != kErrorSuccess ||
      registry().queryValue(key.get(), p.valueName, value) != kErrorSuccess)
    return std::nullopt;
  return value;
}

// The size is tested along with the type because StateFromValue reads bytes 0 to 3 of the data. A
// REG_BINARY of another length is not a number here: it reads as state 0 and WriteState replaces
// it with a REG_DWORD.
bool numberType(const RegValueData& v) {
  return (v.type == kRegDword || v.type == kRegBinary) && v.data.size() == 4;
}

}  // namespace

int StateFromValue(const RegValueData& v) {
  if (numberType(v)) {
    std::uint32_t n = 0;
    // The lowest byte is stored first, so the loop runs from the last byte down. The bytes 02 00
    // 00 00 give 2, a greyed box; 00 01 00 00 give 256, which is neither 0 nor 2 and so ticks it.
    for (int i = 3; i >= 0; --i) n = (n << 8) | std::to_integer<std::uint32_t>(v.data[static_cast<std::size_t>(i)]);
    return n == 0 ? 0 : n == 2 ? 2 : 1;
  }
  if (v.type == kRegSz || v.type == kRegExpandSz) return StateFromText(fromRegString(v.data));
  return 0;
}

int ReadState(const Policy& p) {
  auto v = stored(p);
  return v ? StateFromValue(*v) : 0;
}

bool WriteState(const Policy& p, int state) {
  // State 0 is written as a number like the others; unticking a box does not delete its value.
  const auto n = static_cast<std::uint32_t>(state);
  // A policy keeps the type that whoever set it gave it: a binary policy
  // written as a REG_DWORD may no longer be read by what enforces it.
  auto v = stored(p);
  if (v && numberType(*v))
    return modRegistryS::WriteTyped(kHkeyCurrentUser, KeyPath(p), p.valueName, v->type, toRegDword(n));
  // Strings keep their type as well, with the state as decimal digits: state 1 is stored as the
  // text "1", which StateFromText reads back as 1.
  if (v && (v->type == kRegSz || v->type == kRegExpandSz))
    return modRegistryS::WriteTyped(kHkeyCurrentUser, KeyPath(p), p.valueName, v->type,
                                    toRegString(std::to_wstring(n)));
  return modRegistryS::WriteNumber(kHkeyCurrentUser, KeyPath(p), p.valueName, n);
}

bool WriteBrowserTitle(std::wstring_view title) {
  if (!title.empty()) return modRegistryS::WriteText(kHkeyCurrentUser, kBrowserMainKey, kWindowTitle, title);
  return Reg32::DeleteValue(kHkeyCurrentUser, kBrowserMainKey, kWindowTitle) == kErrorSuccess;
}

bool WriteRegistered(std::wstring_view valueName, std::wstring_view text) {
  // An empty field counts as success, since there was nothing to write.
  if (text.empty()) return true;
  // This key is machine-wide, unlike the policies and the browser title, and by default takes
  // administrator rights to write.
  return modRegistryS::WriteText(kHkeyLocalMachine, kCurrentVersionKey, valueName, text);
}

// Takes off the largest unit first and passes the remainder on: 93784005 ms is 1 day, leaving
// 7384005; 2 hours, leaving 184005; 3 minutes, leaving 4005; and 4 seconds. The last 5 ms are
// dropped. Only the days can grow large, so they stay 64 bits wide while the other parts fit an
// int.
Uptime SplitUptime(std::uint64_t ms) {
  Uptime u;
  u.days = ms / 86400000;
  std::uint64_t r = ms % 86400000;
  u.hours = static_cast<int>(r / 3600000);
  r %= 3600000;
  u.minutes = static_cast<int>(r / 60000);
  u.seconds = static_cast<int>((r % 60000) / 1000);
  return u;
}

}  // namespace PolicyTable
