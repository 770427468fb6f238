#pragma once
// The suite's per-user settings store: string values addressed by
// application, section and key, kept below
// HKEY_CURRENT_USER\Software\Zentravio\Settings. Application and section
// names are compared without regard to case, as registry keys are.

#include <string>
#include <string_view>

namespace SettingsStore {

inline constexpr std::wstring_view kRoot = L"Software\\Zentravio\\Settings";

// The stored text, or `Default` when there is none (or it is not a string).
std::wstring GetSetting(std::wstring_view AppName, std::wstring_view Section, std::wstring_view Key,
                        std::wstring_view Default = {});
// Creates the section and key as needed; false when nothing was written.
bool SaveSetting(std::wstring_view AppName, std::wstring_view Section, std::wstring_view Key,
                 std::wstring_view Setting);
bool DeleteSetting(std::wstring_view AppName, std::wstring_view Section, std::wstring_view Key);

}  // namespace SettingsStore
