#include "memscrub/core/ModRegistry.h"

#include "common/SettingsStore.h"
#include "common/modLanguage.h"

using namespace platform;

namespace ModRegistry {

std::wstring JoinKeyPath(std::wstring_view a, std::wstring_view b, std::wstring_view c) {
  std::wstring path;
  for (std::wstring_view part : {a, b, c}) {
    if (part.empty()) continue;
    if (!path.empty()) path += L'\\';
    path += part;
  }
  for (auto& ch : path)
    if (ch == L'/') ch = L'\\';
  for (std::size_t at; (at = path.find(L"\\\\")) != std::wstring::npos;) path.erase(at, 1);
  return path;
}

bool WriteRegValue(std::wstring_view part1, std::wstring_view part2, std::wstring_view valueName,
                   std::wstring_view data, RegHandle root, std::wstring_view part0) {
  RegKey key;
  if (registry().createKey(root, JoinKeyPath(part0, part1, part2), *key.put()) != kErrorSuccess) return false;
  return registry().setValue(key.get(), valueName, kRegSz, toRegString(data)) == kErrorSuccess;
}

std::optional<std::wstring> ReadRegValue(RegHandle root, std::wstring_view keyPath, std::wstring_view valueName) {
  RegKey key;
  if (registry().openKey(root, keyPath, RegAccess::Read, *key.put()) != kErrorSuccess) return std::nullopt;
  RegValueData value;
  if (registry().queryValue(key.get(), valueName, value) != kErrorSuccess) return std::nullopt;
  if (value.type != kRegSz && value.type != kRegExpandSz) return std::nullopt;
  return fromRegString(value.data);
}

std::wstring RunCommand(std::wstring_view programFolder, std::wstring_view programName) {
  return L"\"" + std::wstring(programFolder) + L"\\" + std::wstring(programName) + L".exe\"";
}

bool SetRunAtStartup(std::wstring_view command, RegHandle root) {
  return WriteRegValue(kRunKey, {}, kRunValue, command, root);
}

bool RemoveRunAtStartup(RegHandle root) {
  RegKey key;
  if (registry().openKey(root, kRunKey, RegAccess::Write, *key.put()) != kErrorSuccess) return false;
  return registry().deleteValue(key.get(), kRunValue) == kErrorSuccess;
}

bool RunAtStartupSet(RegHandle root) { return ReadRegValue(root, kRunKey, kRunValue).has_value(); }

DisplayOptions LoadDisplayOptions() {
  return {.startMinimised = ReadRegValue(kHkeyLocalMachine, kMinimisedKey, kMinimisedValue) == L"1",
          .loadAtStartup = RunAtStartupSet(kHkeyLocalMachine)};
}

void SaveOptions(int startMinimised, int loadAtStartup, int thresholdOption, std::wstring_view runCommand) {
  if (loadAtStartup == 1) {
    SetRunAtStartup(runCommand, kHkeyLocalMachine);
    WriteRegValue(kStartupKey, {}, kStartupValue, L"1", kHkeyLocalMachine);
  } else if (loadAtStartup == 0) {
    RemoveRunAtStartup(kHkeyLocalMachine);
    WriteRegValue(kStartupKey, {}, kStartupValue, L"0", kHkeyLocalMachine);
  }
  if (startMinimised == 1 || startMinimised == 0)
    WriteRegValue(kMinimisedKey, {}, kMinimisedValue, startMinimised ? L"1" : L"0", kHkeyLocalMachine);
  if (thresholdOption >= 0 && thresholdOption <= 4)
    SettingsStore::SaveSetting(kThresholdApp, kThresholdSection, kThresholdKey, std::to_wstring(thresholdOption));
}

int StoredThresholdOption() {
  std::wstring stored = SettingsStore::GetSetting(kThresholdApp, kThresholdSection, kThresholdKey);
  double n = modLanguage::LenientNumber(stored);
  if (!(n >= -32768 && n <= 32767)) return 0;
  return static_cast<int>(modLanguage::RoundHalfEven(n));
}

}  // namespace ModRegistry
