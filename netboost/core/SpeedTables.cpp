/*
 * Holds the tweaks as data and translates between them and a Settings value. kRows says what a box
 * writes when checked and when unchecked, and Plan picks the rows that match the boxes.
 * ReadCurrent goes the other way with a table of its own, switching boxes on from what the
 * registry holds. ApplyPreset and WindowsDefault only edit a Settings value: nothing here writes
 * to the registry, and the caller hands the plan on to be carried out.
 */
#include "netboost/core/SpeedTables.h"

#include "common/AdvancedRegistryCM.h"
#include "platform/regfile.h"
#include "platform/registry.h"

using namespace platform;

namespace SpeedTables {

namespace {

// Where a row's number comes from: the row itself or a number box.
enum class From { Row, Text1, Text2, Text3 };

// One registry write, tied to a box and to the state in which it applies. SetString uses the text
// and SetDword the number; the other operations need neither, and those on a whole key leave the
// name empty. When `from` names a number box, the row's number only fills the place until Plan
// puts in the parsed one.
struct Row {
  Box box;
  bool whenChecked;
  Op what;
  const wchar_t* key;
  const wchar_t* name;
  const wchar_t* text = L"";
  std::uint32_t number = 0;
  From from = From::Row;
};

using namespace Keys;
constexpr bool On = true, Off = false;
constexpr Op Str = Op::SetString, Dw = Op::SetDword, Del = Op::DeleteValue;

// The system table first, box by box; then the 32-bit table key by key.
const Row kRows[] = {
    {EndHungUPCheck, On, Str, Control, L"WaitToKillServiceTimeout", L"1000"},
    {EndHungUPCheck, On, Str, Desktop, L"WaitToKillAppTimeout", L"1000"},
    {EndHungUPCheck, On, Str, Desktop, L"AutoEndTasks", L"1"},
    {EndHungUPCheck, On, Str, Desktop, L"HungAppTimeout", L"0"},
    {EndHungUPCheck, Off, Str, Control, L"WaitToKillServiceTimeout", L"20000"},
    {EndHungUPCheck, Off, Str, Desktop, L"WaitToKillAppTimeout", L"20000"},
    {EndHungUPCheck, Off, Str, Desktop, L"AutoEndTasks", L"0"},
    {EndHungUPCheck, Off, Str, Desktop, L"HungAppTimeout", L"5000"},
    {EnaUDMA66Check, On, Dw, DiskClass, L"EnableUDMA66", L"", 1},
    {EnaUDMA66Check, Off, Dw, DiskClass, L"EnableUDMA66", L"", 0},
    {OptNetConCheck, On, Dw, Tcpip, L"DefaultTTL", L"", 128},
    {OptNetConCheck, On, Dw, Tcpip, L"GlobalMaxTcpWindowSize", L"", 32767},
    {OptNetConCheck, On, Dw, Tcpip, L"TcpMaxDupAcks", L"", 2},
    {OptNetConCheck, On, Dw, Tcpip, L"Tcp1323Opts", L"", 1},
    {OptNetConCheck, On, Dw, Tcpip, L"TcpWindowSize", L"", 32767},
    {OptNetConCheck, On, Dw, Tcpip, L"SackOpts", L"", 1},
    {OptNetConCheck, On, Dw, Tcpip, L"EnablePMTUDiscovery", L"", 1},
    {OptNetConCheck, Off, Del, Tcpip, L"DefaultTTL"},
    {OptNetConCheck, Off, Del, Tcpip, L"GlobalMaxTcpWindowSize"},
    {OptNetConCheck, Off, Del, Tcpip, L"TcpMaxDupAcks"},
    {OptNetConCheck, Off, Del, Tcpip, L"Tcp1323Opts"},
    {OptNetConCheck, Off, Del, Tcpip, L"TcpWindowSize"},
    {OptNetConCheck, Off, Dw, Tcpip, L"SackOpts", L"", 0},
    {OptNetConCheck, Off, Dw, Tcpip, L"EnablePMTUDiscovery", L"", 0},
    {UnloadDllMemCheck, On, Str, Explorer, L"AlwaysUnloadDLL", L"1"},
    {UnloadDllMemCheck, Off, Str, Explorer, L"AlwaysUnloadDLL", L"0"},
    {SpeedUpWinRefreshCheck, On, Dw, Update, L"UpdateMode", L"", 0},
    {SpeedUpWinRefreshCheck, Off, Dw, Update, L"UpdateMode", L"", 1},
    {SpeedUpBrowsRemoteCheck, On, Op::DeleteKey, NameSpaceA, L""},
    {SpeedUpBrowsRemoteCheck, On, Op::DeleteKey, NameSpaceB, L""},
    {SpeedUpBrowsRemoteCheck, Off, Op::CreateKey, NameSpaceA, L""},
    {SpeedUpBrowsRemoteCheck, Off, Op::CreateKey, NameSpaceB, L""},
    {SpeedUpNetPagesCheck, On, Str, InternetSettings, L"MaxConnectionsPerServer", L"10"},
    {SpeedUpNetPagesCheck, Off, Del, InternetSettings, L"MaxConnectionsPerServer"},
    {SpeedUpShutDownCheck, On, Str, Shutdown, L"FastReboot", L"1"},
    {SpeedUpShutDownCheck, Off, Del, Shutdown, L"FastReboot"},
    {SpeedUpMenuCheck, On, Str, Desktop, L"MenuShowDelay", L"150"},
    {SpeedUpMenuCheck, Off, Str, Desktop, L"MenuShowDelay", L"400"},
    {BootUPWinPrefetchCheck, On, Dw, Prefetch, L"EnablePrefetcher", L"", 5},
    {BootUPWinPrefetchCheck, Off, Del, Prefetch, L"EnablePrefetcher"},

    {Check1, On, Dw, MemoryManagement, L"IOPageLockLimit", L"", 0, From::Text1},
    {Check1, Off, Dw, MemoryManagement, L"IOPageLockLimit", L"", 0},
    {Check2, On, Dw, MemoryManagement, L"DisablePagingExecutive", L"", 1},
    {Check2, Off, Dw, MemoryManagement, L"DisablePagingExecutive", L"", 0},
    {Check8, On, Dw, MemoryManagement, L"ClearPageFileAtShutdown", L"", 1},
    {Check8, Off, Dw, MemoryManagement, L"ClearPageFileAtShutdown", L"", 0},
    // An unchecked L2 box leaves the cache size as it is.
    {Check6, On, Dw, MemoryManagement, L"SecondLevelDataCache", L"", 0, From::Text2},
    {Check3, On, Dw, FileSystem, L"NtfsDisable8dot3NameCreation", L"", 1},
    {Check3, Off, Dw, FileSystem, L"NtfsDisable8dot3NameCreation", L"", 0},
    {Check4, On, Dw, FileSystem, L"NtfsDisableLastAccessUpdate", L"", 1},
    {Check4, Off, Dw, FileSystem, L"NtfsDisableLastAccessUpdate", L"", 0},
    {Check7, On, Dw, PriorityControl, L"IRQ8Priority", L"", 1},
    {Check7, Off, Del, PriorityControl, L"IRQ8Priority"},
    {EnaUDMA66Check, On, Dw, DiskClass, L"EnableUDMA66", L"", 1},
    {EnaUDMA66Check, Off, Dw, DiskClass, L"EnableUDMA66", L"", 0},
    {Check9, On, Dw, Tcpip, L"Tcp1323Opts", L"", 1},
    {Check9, Off, Del, Tcpip, L"Tcp1323Opts"},
    {Check10, On, Dw, Tcpip, L"GlobalMaxTcpWindowSize", L"", 0, From::Text3},
    {Check10, On, Dw, Tcpip, L"TcpWindowSize", L"", 0, From::Text3},
    {Check10, Off, Del, Tcpip, L"GlobalMaxTcpWindowSize"},
    {Check10, Off, Del, Tcpip, L"TcpWindowSize"},
    {Check11, On, Dw, Tcpip, L"EnablePMTUDiscovery", L"", 1},
    {Check11, Off, Dw, Tcpip, L"EnablePMTUDiscovery", L"", 0},
    {Check12, On, Dw, Tcpip, L"SackOpts", L"", 1},
    {Check12, Off, Dw, Tcpip, L"SackOpts", L"", 0},
    {Check13, On, Dw, Tcpip, L"TcpMaxDupAcks", L"", 2},
    {Check13, Off, Del, Tcpip, L"TcpMaxDupAcks"},
    {Check14, On, Dw, Tcpip, L"DisableTaskOffload", L"", 0},
    {Check14, Off, Del, Tcpip, L"DisableTaskOffload"},
    {Check15, On, Dw, InternetSettings, L"MaxConnectionsPerServer", L"", 20},
    {Check15, On, Dw, InternetSettings, L"MaxConnectionsPer1_0Server", L"", 20},
    {Check15, Off, Del, InternetSettings, L"MaxConnectionsPerServer"},
    {Check15, Off, Del, InternetSettings, L"MaxConnectionsPer1_0Server"},
};

// One connection type: the state of each network box and the window size for Text3. The fields
// stand in the order in which ApplyPreset sets them, and the initialisers below depend on it.
struct PresetRow {
  bool check9, check10;
  const wchar_t* text3;
  bool check11, check12, check13, check14, check15;
};

// Entries 1 to 3 of the connection-type list.
constexpr PresetRow kPresets[] = {
    {true, true, L"256960", true, true, true, true, true},
    {true, true, L"255552", true, true, true, true, true},
    {false, true, L"5840", true, true, true, false, true},
};

// A 32-bit value as the system reads it: a REG_DWORD of four bytes, low
// byte first. Any other type or size is no number of these tweaks (a text
// "64" is not the window size 13366 that its bytes would spell), so it
// reads as missing.
std::optional<std::uint32_t> readDword(RegHandle key, const wchar_t* name) {
  RegValueData v;
  if (registry().queryValue(key, name, v) != kErrorSuccess) return std::nullopt;
  // The size test also guards the loop below, which reads four bytes without looking at the length
  // again.
  if (v.type != kRegDword || v.data.size() != 4) return std::nullopt;
  std::uint32_t n = 0;
  // Bytes 00 40 00 00 give 0x40 << 8 = 16384. The cast comes before the shift because a byte of
  // 0x80 or more, promoted to a signed int, would overflow when moved up by 24.
  for (std::size_t i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(v.data[i]) << (8 * i);
  return n;
}

}  // namespace

// Checks the same ten boxes that the window checks by design. The loop depends on those ten
// following one another in Box.
Settings DesignDefaults() {
  Settings s;
  for (int b = EndHungUPCheck; b <= BootUPWinPrefetchCheck; ++b) s.Checked[b] = true;
  return s;
}

// Accepts plain decimal digits with spaces around them: "  8760 " gives 8760, while "87 60", "-1"
// and an empty or blank text give no value.
std::optional<std::uint32_t> NumberOf(const std::wstring& text) {
  auto b = text.find_first_not_of(L' ');
  if (b == std::wstring::npos) return std::nullopt;
  auto e = text.find_last_not_of(L' ');
  // Both positions are inclusive, hence the + 1.
  std::wstring digits = text.substr(b, e - b + 1);
  // Ten digits is the length of 4294967295, the largest 32-bit number, and far below what stoull
  // can hold, so the conversion cannot throw. 9999999999 passes this test and is turned away by
  // the range check after it.
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of(L"0123456789") != std::wstring::npos)
    return std::nullopt;
  unsigned long long n = std::stoull(digits);
  // A REG_DWORD holds any 32-bit pattern: a number the registry held beyond
  // the signed range (shown so in the box) is written back as the same
  // four bytes, never passed over in silence.
  if (n > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(n);
}

// Both states of a box can produce writes, so an unchecked box is not a neutral one: with
// SpeedUpMenuCheck off, MenuShowDelay is set to 400.
std::vector<Write> Plan(const Settings& s) {
  std::vector<Write> plan;
  // The order of the table is the order of the writes, and where two rows aim at the same value
  // the later one decides. With OptNetConCheck on and Check9 off, Tcp1323Opts is first set to 1
  // and then deleted.
  for (const Row& r : kRows) {
    if (s.Checked[r.box] != r.whenChecked) continue;
    Write w{r.what, r.key, r.name, r.text, r.number};
    if (r.from != From::Row) {
      auto n = NumberOf(r.from == From::Text1 ? s.Text1 : r.from == From::Text2 ? s.Text2 : s.Text3);
      // Without a usable number the row is dropped, rather than written as 0. Check10 with an
      // empty Text3 loses both of its writes this way.
      if (!n) continue;
      w.Number = *n;
    }
    plan.push_back(std::move(w));
  }
  return plan;
}

void ApplyPreset(Settings& s, int entry) {
  // Entry 0 is the prompt and has no preset. It and an index outside the list, such as -1, are
  // only recorded, which also keeps the table access below in range.
  if (entry < 1 || entry > 3) {
    s.Combo = entry;
    return;
  }
  // The list counts presets from 1 and the table from 0, so "Dial Up", entry 3, is kPresets[2].
  const PresetRow& p = kPresets[entry - 1];
  // Has to come before the boxes, as each one that changes puts the list back to 0. Choosing entry
  // 3 with the network boxes unchecked ends at 0; choosing it again finds them all in place and
  // stays at 3.
  s.Combo = entry;
  auto set = [&s](Box b, bool on) {
    if (s.Checked[b] == on) return;
    s.Checked[b] = on;
    s.Combo = 0;  // the box's click shows "Select Your Connection type" again
  };
  set(Check9, p.check9);
  set(Check10, p.check10);
  // A new number alone does not reset the list. Entries 1 and 2 have the same boxes, so going from
  // one to the other changes only 256960 to 255552 and the list stays at 2.
  s.Text3 = p.text3;
  set(Check11, p.check11);
  set(Check12, p.check12);
  set(Check13, p.check13);
  set(Check14, p.check14);
  set(Check15, p.check15);
}

// Covers the seventeen system boxes; the network boxes, the number texts and the list keep what
// they had. Unchecking matters because Plan then picks the rows for the unchecked state, which set
// or delete values.
void WindowsDefault(Settings& s) {
  for (Box b : {Check1, Check2, Check3, Check4, Check6, Check7, Check8, EndHungUPCheck}) s.Checked[b] = false;
  // The one system box that ends up checked, so its plan writes EnableUDMA66 as 1.
  s.Checked[EnaUDMA66Check] = true;
  for (Box b : {OptNetConCheck, UnloadDllMemCheck, SpeedUpWinRefreshCheck, SpeedUpBrowsRemoteCheck,
                SpeedUpNetPagesCheck, SpeedUpShutDownCheck, SpeedUpMenuCheck, BootUPWinPrefetchCheck})
    s.Checked[b] = false;
}

// Works on its own copy and only ever switches boxes on. A key that cannot be opened, or a value
// that is missing or does not meet its rule, leaves the box as the caller passed it.
Settings ReadCurrent(Settings s) {
  // Says which value of a registry entry counts as "on" for a box. `text` picks the Settings
  // string that receives the number, and is null for boxes that have no number box.
  struct LoadRow {
    const wchar_t* key;
    const wchar_t* name;
    Box box;
    enum { NonZero, One, Two, ZeroAndPresent } rule;
    std::wstring Settings::*text;
  };
  // These values are read as 32-bit numbers only. The text "10" that SpeedUpNetPagesCheck writes
  // to MaxConnectionsPerServer therefore reads as missing and does not check Check15.
  const LoadRow rows[] = {
      {MemoryManagement, L"IOPageLockLimit", Check1, LoadRow::NonZero, &Settings::Text1},
      {MemoryManagement, L"DisablePagingExecutive", Check2, LoadRow::One, nullptr},
      {MemoryManagement, L"ClearPageFileAtShutdown", Check8, LoadRow::One, nullptr},
      {MemoryManagement, L"SecondLevelDataCache", Check6, LoadRow::NonZero, &Settings::Text2},
      {FileSystem, L"NtfsDisable8dot3NameCreation", Check3, LoadRow::One, nullptr},
      {FileSystem, L"NtfsDisableLastAccessUpdate", Check4, LoadRow::One, nullptr},
      {PriorityControl, L"IRQ8Priority", Check7, LoadRow::One, nullptr},
      {DiskClass, L"EnableUDMA66", EnaUDMA66Check, LoadRow::One, nullptr},
      {Tcpip, L"Tcp1323Opts", Check9, LoadRow::One, nullptr},
      {Tcpip, L"GlobalMaxTcpWindowSize", Check10, LoadRow::NonZero, &Settings::Text3},
      {Tcpip, L"EnablePMTUDiscovery", Check11, LoadRow::One, nullptr},
      {Tcpip, L"SackOpts", Check12, LoadRow::One, nullptr},
      {Tcpip, L"TcpMaxDupAcks", Check13, LoadRow::Two, nullptr},
      {Tcpip, L"DisableTaskOffload", Check14, LoadRow::ZeroAndPresent, nullptr},
      {InternetSettings, L"MaxConnectionsPerServer", Check15, LoadRow::NonZero, nullptr},
  };
  for (const LoadRow& r : rows) {
    RegHandle root;
    std::wstring path;
    if (!splitRegPath(r.key, root, path)) continue;
    RegKey key;
    if (registry().openKey(root, path, RegAccess::Read, *key.put()) != kErrorSuccess) continue;
    auto read = readDword(key.get(), r.name);
    std::uint32_t v = read.value_or(0);
    // A missing value counts as 0, which fails the first three rules by itself. The last rule
    // wants a 0 that is really there, so it also asks whether the read succeeded; otherwise
    // Check14 would be checked on a system without DisableTaskOffload.
    bool on = r.rule == LoadRow::NonZero ? v != 0
              : r.rule == LoadRow::One   ? v == 1
              : r.rule == LoadRow::Two   ? v == 2
                                         : (read && v == 0);
    if (!on) continue;
    // The comparison with Check9 further down depends on the network boxes coming after the system
    // boxes in Box.
    s.Checked[r.box] = true;
    // The number as the registry holds it, unsigned.
    if (r.text) s.*(r.text) = std::to_wstring(v);
    // A network box checked at load shows the first entry of the list.
    if (r.box >= Check9) s.Combo = 0;
  }
  return s;
}

}  // namespace SpeedTables
