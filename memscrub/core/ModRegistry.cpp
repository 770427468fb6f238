/*
 * Stores the optimiser's options and provides the registry helpers they rest on. Writes go from
 * WriteRegValue, which joins the path and creates the key, to SetRegValue, which encodes the data
 * by type; reads go through ReadRegValue. DeleteRegEntry removes one value or a whole key tree.
 * SaveOptions and LoadDisplayOptions work on HKEY_LOCAL_MACHINE, while the threshold choice goes
 * through SettingsStore. No state is kept between calls, and each function opens the keys it
 * needs.
 */
#include "memscrub/core/ModRegistry.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "common/SettingsStore.h"
#include "common/modLanguage.h"
#include "memscrub/core/modregistry2.h"

using namespace platform;

namespace ModRegistry {

std::wstring JoinKeyPath(std::wstring_view a, std::wstring_view b, std::wstring_view c) {
  std::wstring path;
  for (std::wstring_view part : {a, b, c}) {
    if (part.empty()) continue;
    if (!path.empty()) path += L'\\';
    path += part;
  }
  // Slashes are turned before doubled backslashes are looked for, so mixed pairs collapse too. The
  // search starts again after each erase, which shrinks longer runs: "A\" and "/B" join as "A\\/B"
  // and end as "A\B".
  for (auto& ch : path)
    if (ch == L'/') ch = L'\\';
  for (std::size_t at; (at = path.find(L"\\\\")) != std::wstring::npos;) path.erase(at, 1);
  return path;
}

namespace {

// A whole number in decimal, blanks around it allowed; from -2147483648
// (stored as its 32-bit pattern) to 4294967295.
std::optional<std::uint32_t> wholeNumber(std::wstring_view text) {
  while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
  const bool negative = !text.empty() && text.front() == L'-';
  if (negative || (!text.empty() && text.front() == L'+')) text.remove_prefix(1);
  // Ten digits are enough for 4294967295 and keep the sum below well inside 64 bits. Leading zeros
  // count toward the ten, so an eleven-digit "00000000001" is refused.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t n = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return std::nullopt;
    n = n * 10 + (c - L'0');
  }
  if (negative) n = -n;
  if (n < -2147483648LL || n > 4294967295LL) return std::nullopt;
  // The conversion wraps modulo 2^32, so -1 becomes 0xFFFFFFFF.
  return static_cast<std::uint32_t>(n);
}

// Both name lookups walk this one table, so a root added here is known in both directions.
constexpr std::pair<std::wstring_view, RegHandle> kRootNames[] = {
    {L"HKEY_CURRENT_USER", kHkeyCurrentUser}, {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine},
    {L"HKEY_USERS", kHkeyUsers},              {L"HKEY_CLASSES_ROOT", kHkeyClassesRoot},
    {L"HKEY_CURRENT_CONFIG", kHkeyCurrentConfig}};

// The registry holds at most 512 levels; a deeper walk can only be going
// round a linked key.
constexpr int kDeepestKey = 512;

bool deleteKey(RegHandle root, const std::wstring& path, int depth = 0) {
  long rc = registry().deleteKey(root, path);
  if (rc == kErrorAccessDenied && depth < kDeepestKey) {
    // EnumSubKeys returns a finished list, so deleting does not shift the indexes of an
    // enumeration still under way. The children's results are not looked at: if one of them stays,
    // the second attempt on this key fails and reports it.
    for (const auto& sub : modregistry2::EnumSubKeys(root, path)) deleteKey(root, path + L"\\" + sub.name, depth + 1);
    rc = registry().deleteKey(root, path);
  }
  return rc == kErrorSuccess;
}

}  // namespace

long SetRegValue(RegHandle key, std::wstring_view valueName, std::uint32_t type, RegData data) {
  if (type == kRegSz || type == kRegExpandSz) {
    const std::wstring text = std::holds_alternative<std::uint32_t>(data)
                                  ? std::to_wstring(std::get<std::uint32_t>(data))
                                  : std::wstring(std::get<std::wstring_view>(data));
    return registry().setValue(key, valueName, type, toRegString(text));
  }
  // A text and a number end in the same bytes: " 42 " and 42 are written alike.
  if (type == kRegDword || type == kRegDwordBigEndian) {
    const std::optional<std::uint32_t> n = std::holds_alternative<std::uint32_t>(data)
                                               ? std::get<std::uint32_t>(data)
                                               : wholeNumber(std::get<std::wstring_view>(data));
    if (!n) return kErrorInvalidParameter;
    std::vector<std::byte> bytes = toRegDword(*n);
    // The big-endian type holds the same number with its bytes the other
    // way round, so that a reader that honours the type reads it back.
    if (type == kRegDwordBigEndian) std::reverse(bytes.begin(), bytes.end());
    return registry().setValue(key, valueName, type, bytes);
  }
  return kErrorSuccess;
}

bool WriteRegValue(std::wstring_view part1, std::wstring_view part2, std::wstring_view valueName, RegData data,
                   RegHandle root, std::wstring_view part0, std::uint32_t type) {
  RegKey key;
  if (registry().createKey(root, JoinKeyPath(part0, part1, part2), *key.put()) != kErrorSuccess) return false;
  return SetRegValue(key.get(), valueName, type, data) == kErrorSuccess;
}

bool DeleteRegEntry(std::wstring_view part1, std::wstring_view part2, std::wstring_view valueName, RegHandle root,
                    std::wstring_view part0) {
  std::wstring path = JoinKeyPath(part0, part1, part2);
  // An empty name selects the whole key, so a key's unnamed default value cannot be deleted
  // through this function.
  if (!valueName.empty()) {
    RegKey key;
    if (registry().openKey(root, path, RegAccess::Write, *key.put()) != kErrorSuccess) return false;
    return registry().deleteValue(key.get(), valueName) == kErrorSuccess;
  }
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  while (!path.empty() && path.front() == L'\\') path.erase(0, 1);
  // Tested after the trimming, so a path made only of backslashes also ends here. Past this point
  // an empty path would name the root, and deleteKey would go on to its subkeys.
  if (path.empty()) return false;
  return deleteKey(root, path);
}

std::wstring RootNameFromKey(RegHandle root) {
  for (auto [name, handle] : kRootNames)
    if (handle == root) return std::wstring(name);
  return {};
}

RegHandle RootKeyFromName(std::wstring_view name) {
  for (auto [rootName, handle] : kRootNames)
    if (rootName == name) return handle;
  return 0;
}

std::optional<std::wstring> ReadRegValue(RegHandle root, std::wstring_view keyPath, std::wstring_view valueName) {
  RegKey key;
  if (registry().openKey(root, keyPath, RegAccess::Read, *key.put()) != kErrorSuccess) return std::nullopt;
  RegValueData value;
  if (registry().queryValue(key.get(), valueName, value) != kErrorSuccess) return std::nullopt;
  // Only the two text types count as found. A value of another type reads as nothing, and
  // RunAtStartupSet then gives false for it.
  if (value.type != kRegSz && value.type != kRegExpandSz) return std::nullopt;
  return fromRegString(value.data);
}

std::wstring RunCommand(std::wstring_view programFolder, std::wstring_view programName) {
  // The folder must come without a trailing backslash, as one is added here: C:\Tools and memscrub
  // give "C:\Tools\memscrub.exe", quotes included.
  return L"\"" + std::wstring(programFolder) + L"\\" + std::wstring(programName) + L".exe\"";
}

bool SetRunAtStartup(std::wstring_view command, RegHandle root) {
  return WriteRegValue(kRunKey, {}, kRunValue, command, root);
}

// The value name is not empty, so only this one entry goes and the Run key keeps those of other
// programs.
bool RemoveRunAtStartup(RegHandle root) { return DeleteRegEntry(kRunKey, {}, kRunValue, root); }

bool RunAtStartupSet(RegHandle root) { return ReadRegValue(root, kRunKey, kRunValue).has_value(); }

DisplayOptions LoadDisplayOptions() {
  // A missing value compares unequal to "1" and leaves the box unchecked. The start-up box follows
  // the Run value itself, not the "1" or "0" that SaveOptions keeps under kStartupKey.
  return {.startMinimised = ReadRegValue(kHkeyLocalMachine, kMinimisedKey, kMinimisedValue) == L"1",
          .loadAtStartup = RunAtStartupSet(kHkeyLocalMachine)};
}

std::vector<std::wstring> SaveOptions(int startMinimised, int loadAtStartup, int thresholdOption,
                                      std::wstring_view runCommand) {
  // Each setting is tried even when an earlier one failed, so one call can report several names.
  std::vector<std::wstring> failed;
  auto check = [&failed](bool ok, std::wstring_view key, std::wstring_view value) {
    if (!ok) failed.push_back(L"HKEY_LOCAL_MACHINE\\" + std::wstring(key) + L"\\" + std::wstring(value));
  };
  if (loadAtStartup == 1) {
    // The Run value and the stored "1" are checked separately; either can fail and be named alone.
    check(SetRunAtStartup(runCommand, kHkeyLocalMachine), kRunKey, kRunValue);
    check(WriteRegValue(kStartupKey, {}, kStartupValue, L"1", kHkeyLocalMachine), kStartupKey, kStartupValue);
  } else if (loadAtStartup == 0) {
    // An entry that is not there is as removed as it can be.
    check(!RunAtStartupSet(kHkeyLocalMachine) || RemoveRunAtStartup(kHkeyLocalMachine), kRunKey, kRunValue);
    check(WriteRegValue(kStartupKey, {}, kStartupValue, L"0", kHkeyLocalMachine), kStartupKey, kStartupValue);
  }
  if (startMinimised == 1 || startMinimised == 0)
    check(WriteRegValue(kMinimisedKey, {}, kMinimisedValue, startMinimised ? L"1" : L"0", kHkeyLocalMachine),
          kMinimisedKey, kMinimisedValue);
  if (thresholdOption >= 0 && thresholdOption <= 4 &&
      !SettingsStore::SaveSetting(kThresholdApp, kThresholdSection, kThresholdKey, std::to_wstring(thresholdOption)))
    failed.push_back(std::wstring(kThresholdApp) + L" \\ " + std::wstring(kThresholdSection) + L" \\ " +
                     std::wstring(kThresholdKey));
  return failed;
}

int StoredThresholdOption() {
  std::wstring stored = SettingsStore::GetSetting(kThresholdApp, kThresholdSection, kThresholdKey);
  double n = modLanguage::LenientNumber(stored);
  // Written as a negated range so that a NaN, which fails both comparisons, also gives 0. The
  // bounds are those of a signed 16-bit number, not of the option list, so a stored 7 comes back
  // as 7 and a caller using it as an index must check it.
  if (!(n >= -32768 && n <= 32767)) return 0;
  return static_cast<int>(modLanguage::RoundHalfEven(n));
}

}  // namespace ModRegistry
