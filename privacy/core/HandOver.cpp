/*
 * Turns a stored setting into a one-shot clean request: it is emptied before the caller acts on
 * it.
 */
#include "privacy/core/HandOver.h"

#include "common/SettingsStore.h"

namespace HandOver {

bool TakeCleanRequest() {
  const std::wstring value = SettingsStore::GetSetting(kApp, kSection, kKey, L"");
  if (!value.empty()) Clear();
  return value == L"5";
}

void Clear() { SettingsStore::SaveSetting(kApp, kSection, kKey, L""); }

}  // namespace HandOver
