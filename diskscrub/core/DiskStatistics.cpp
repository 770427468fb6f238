/*
 * Keeps three texts in the settings store and no copy in memory. RecordWalk reads them, turns the
 * two counts into numbers, writes the sums back and reads again, so its caller gets what the store
 * then holds.
 */
#include "diskscrub/core/DiskStatistics.h"

#include "common/SettingsStore.h"
#include "common/modLanguage.h"
#include "platform/localformat.h"

namespace DiskStatistics {

namespace {
constexpr std::wstring_view kApp = L"zentravio";
constexpr std::wstring_view kLastSection = L"LastScan", kLastKey = L"LS";
constexpr std::wstring_view kFoundSection = L"ObjFound", kFoundKey = L"OF";
constexpr std::wstring_view kScansSection = L"TotalScan", kScansKey = L"TS";

long long numberOf(const std::wstring& text) {
  double v = modLanguage::LenientNumber(text);
  return static_cast<long long>(modLanguage::RoundHalfEven(v));
}
}  // namespace

Values Read() {
  // The order must match the fields of Values; all three are wstrings, so a swap would still
  // compile.
  return {SettingsStore::GetSetting(kApp, kLastSection, kLastKey),
          SettingsStore::GetSetting(kApp, kFoundSection, kFoundKey),
          SettingsStore::GetSetting(kApp, kScansSection, kScansKey)};
}

std::wstring NowText() {
  auto now = platform::system().localTime();
  return platform::shortDateText(now) + L" , " + platform::timeText(now);
}

Values RecordWalk(long long hits) {
  Values old = Read();
  long long scans = numberOf(old.totalScans) + 1;
  // A stored 32766 becomes 32767, and the next walk writes 0. The objects found have no such
  // limit.
  if (scans > 32767 || scans < -32768) scans = 0;
  long long found = numberOf(old.objectsFound) + hits;
  SettingsStore::SaveSetting(kApp, kScansSection, kScansKey, std::to_wstring(scans));
  SettingsStore::SaveSetting(kApp, kFoundSection, kFoundKey, std::to_wstring(found));
  SettingsStore::SaveSetting(kApp, kLastSection, kLastKey, NowText());
  return Read();
}

// After this the next RecordWalk counts from 0 and stores 1 as the number of walks.
void Reset() {
  SettingsStore::SaveSetting(kApp, kScansSection, kScansKey, L"0");
  SettingsStore::SaveSetting(kApp, kFoundSection, kFoundKey, L"0");
  SettingsStore::SaveSetting(kApp, kLastSection, kLastKey, L"0");
}

}  // namespace DiskStatistics
