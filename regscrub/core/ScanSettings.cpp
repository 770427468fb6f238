/*
 * Keeps the scan statistics and the custom scan choices in step between the RegBrizel globals and
 * text values below the program's key, and puts single registry entries back or removes them. The
 * load functions change a global only when its stored text can be used, so whatever was set before
 * serves as the default. The save functions create their key before they write to it. Entries are
 * restored either from a raw capture, with types and bytes, or from plain text.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "common/AdvancedRegistryCM.h"
#include "common/TextFile.h"
#include "regscrub/core/Globals.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"

using namespace platform;

namespace RegBrizel_ScanEngineM {

namespace {

std::wstring subKey(std::wstring_view name) { return RegBrizel::ProgramKey() + L"\\" + std::wstring(name); }

// A decimal text that fits a 16-bit signed counter, with blanks around it
// allowed.
std::optional<std::int16_t> toCounter(std::wstring_view text) {
  // Eight characters leave room for "-32768" and a few leading zeros; longer text is refused
  // before it is converted.
  std::wstring t = TextFile::TrimSpaces(text);
  if (t.empty() || t.size() > 8) return std::nullopt;
  std::string narrow;
  for (wchar_t c : t) {
    if (c > 0x7F) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+12"
  // gives 12.
  std::size_t start = narrow[0] == '+' ? 1 : 0;
  int value = 0;
  auto [end, ec] = std::from_chars(narrow.data() + start, narrow.data() + narrow.size(), value);
  // The number has to reach the end of the text, so "12x" is refused instead of being read as 12.
  if (ec != std::errc() || end != narrow.data() + narrow.size()) return std::nullopt;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

// An empty subkey gives the root's name alone, without a trailing backslash.
std::wstring keyPath(std::wstring_view Root, std::wstring_view SubKey) {
  return SubKey.empty() ? std::wstring(Root) : std::wstring(Root) + L"\\" + std::wstring(SubKey);
}

bool isBlank(std::wstring_view text) { return TextFile::TrimSpaces(text).empty(); }

// Writes captured values back with their own types and bytes, creating the key when needed. A
// capture without values still succeeds once the key exists.
bool writeRaw(std::wstring_view Root, std::wstring_view SubKey, const BackupRecord::RawCapture& raw) {
  RegHandle root = AdvancedRegistryCM::RootFromName(Root);
  if (!root) return false;
  RegKey key;
  if (registry().createKey(root, SubKey, *key.put()) != kErrorSuccess) return false;
  bool ok = true;
  // The write stands before "&& ok" so that it runs even after an earlier value has failed: the
  // rest is still restored, and the result is false.
  for (auto& v : raw.values)
    ok = registry().setValue(key.get(), v.name, v.value.type, v.value.data) == kErrorSuccess && ok;
  return ok;
}

}  // namespace

// Each value is read on its own, so one that is missing or is no 16-bit number leaves just its own
// global unchanged.
void LoadScanStatistics() {
  AdvancedRegistryCM reg;
  const std::wstring key = subKey(L"Scan Statics");
  if (auto text = reg.GetStringValue(key, L"Last Scan Operation")) RegBrizel::LastScanText = *text;
  if (auto text = reg.GetStringValue(key, L"Last Detected Errors"))
    if (auto n = toCounter(*text)) RegBrizel::LastErrorCount = *n;
  if (auto text = reg.GetStringValue(key, L"Total Detected Errors"))
    if (auto n = toCounter(*text)) RegBrizel::TotalErrorCount = *n;
}

void SaveScanStatistics(std::int16_t lastErrors) {
  AdvancedRegistryCM reg;
  const std::wstring key = subKey(L"Scan Statics");
  reg.CreateKey(key);
  RegBrizel::LastErrorCount = lastErrors;
  // The total stays within its 16-bit counter instead of wrapping negative.
  int total = RegBrizel::TotalErrorCount + lastErrors;
  // The sum is made as an int, so it can pass the limit before it is cut: 32000 + 1000 = 33000 is
  // stored as 32767.
  RegBrizel::TotalErrorCount = static_cast<std::int16_t>(std::min(total, 32767));
  reg.SetStringValue(key, L"Last Detected Errors", std::to_wstring(RegBrizel::LastErrorCount));
  reg.SetStringValue(key, L"Total Detected Errors", std::to_wstring(RegBrizel::TotalErrorCount));
}

std::wstring WriteScanTimeStamp(const platform::LocalTime& t) {
  // Hours 0 and 12 both show as 12, and the AM/PM mark tells them apart: 00:05 becomes "12:05 AM",
  // 13:05 becomes "01:05 PM".
  int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  wchar_t text[40];
  std::swprintf(text, 40, L"%02d/%02d/%04d %02d:%02d %ls", t.day, t.month, t.year, hour12, t.minute,
                t.hour < 12 ? L"AM" : L"PM");
  AdvancedRegistryCM reg;
  const std::wstring key = subKey(L"Scan Statics");
  reg.CreateKey(key);
  RegBrizel::LastScanText = text;
  reg.SetStringValue(key, L"Last Scan Operation", text);
  return text;
}

// Sets globals and stored values alike, so the next LoadScanStatistics reads back the same state.
void ResetScanStatistics(const std::wstring& noScanText) {
  RegBrizel::LastScanText = noScanText;
  RegBrizel::LastErrorCount = 0;
  RegBrizel::TotalErrorCount = 0;
  AdvancedRegistryCM reg;
  const std::wstring key = subKey(L"Scan Statics");
  reg.CreateKey(key);
  reg.SetStringValue(key, L"Last Scan Operation", noScanText);
  reg.SetStringValue(key, L"Last Detected Errors", L"0");
  reg.SetStringValue(key, L"Total Detected Errors", L"0");
}

// Flag i is stored under the name in kScanFlagRows[i], so the table and ScanCategoryFlags must
// keep the same order.
void SaveCustomScanSettings() {
  AdvancedRegistryCM reg;
  const std::wstring key = subKey(L"Custom Scan Settings");
  reg.CreateKey(key);
  for (std::size_t i = 0; i < RegBrizel::kScanFlagCount; ++i)
    reg.SetStringValue(key, kScanFlagRows[i].valueName, RegBrizel::ScanCategoryFlags[i] ? L"1" : L"0");
}

void LoadCustomScanSettings() {
  AdvancedRegistryCM reg;
  const std::wstring key = subKey(L"Custom Scan Settings");
  for (std::size_t i = 0; i < RegBrizel::kScanFlagCount; ++i) {
    auto text = reg.GetStringValue(key, kScanFlagRows[i].valueName);
    if (!text) continue;
    // Only 0 and 1 count; any other number or text leaves the flag as it was.
    if (auto n = toCounter(*text); n && (*n == 0 || *n == 1)) RegBrizel::ScanCategoryFlags[i] = *n == 1;
  }
  // The hive flags take up the end of the table, from kFirstHiveFlag on. With none of them set,
  // the deep scan is switched off too.
  bool anyHive = false;
  for (std::size_t i = kFirstHiveFlag; i < RegBrizel::kScanFlagCount; ++i) anyHive = anyHive || RegBrizel::ScanCategoryFlags[i];
  if (!anyHive) RegBrizel::ScanCategoryFlags[kDeepScanFlag] = false;
}

bool RestoreRegistryEntry(std::wstring_view Root, std::wstring_view SubKey, std::wstring_view ValueName,
                          std::wstring_view ValueData, bool WholeKey, const BackupRecord::RawCapture* Raw) {
  if (Raw) return writeRaw(Root, SubKey, *Raw);
  AdvancedRegistryCM reg;
  const std::wstring key = keyPath(Root, SubKey);
  // A name is taken as it stands: only an empty name and exactly "@" are
  // the default value, so that " @" or "@ " never reach another value than
  // the one the backup holds.
  const std::wstring name = BackupRecord::RegistryValueName(ValueName);
  // Blank data for the default value means there is nothing to write, so the key alone is enough;
  // a named value is written even when its data is blank.
  if (WholeKey || (isBlank(ValueData) && name.empty())) return reg.CreateKey(key);
  // A value of a key that is gone since the fix comes back with its key.
  if (!reg.CreateKey(key)) return false;
  return reg.SetStringValue(key, name, ValueData);
}

bool DeleteRegistryEntry(std::wstring_view Root, std::wstring_view SubKey, std::wstring_view ValueName,
                         std::wstring_view ValueData, bool WholeKey) {
  AdvancedRegistryCM reg;
  const std::wstring key = keyPath(Root, SubKey);
  if (WholeKey) return reg.DeleteKey(key);
  return reg.DeleteKeyValue(key, ValueName);
}

void ClearProgramData() {
  using namespace RegBrizel;
  for (auto* text : {&MakerName, &ProductName, &ProductTitle, &ProductVersion, &ProductBuild, &ScanEngineVersion,
                     &SiteAddress, &ProductPageAddress, &SupportAddress, &RightsFirstYear, &RightsLastYear,
                     &BackupFolder, &SelectedBackupName, &LastScanText})
    text->clear();
  LastErrorCount = TotalErrorCount = 0;
}

// std::_Exit runs no destructors of static objects and no atexit handlers, so settings must be
// saved before this call.
void ExitProgram() {
  ClearProgramData();
  std::_Exit(0);
}

}  // namespace RegBrizel_ScanEngineM
