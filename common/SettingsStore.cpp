/*
 * Reads, writes and deletes string values in the per-user store. A shared helper first joins
 * application and section into one registry path, and a refused name ends the call before the
 * registry is touched. Reading and deleting need an existing section; only saving creates one.
 */
#include "common/SettingsStore.h"

#include "platform/registry.h"

using namespace platform;

namespace SettingsStore {

namespace {

// An application or section name is one key name: a backslash in it would
// reach outside the store.
bool keyPath(std::wstring_view app, std::wstring_view section, std::wstring& path) {
  if (app.empty() || section.empty() || app.find(L'\\') != std::wstring_view::npos ||
      section.find(L'\\') != std::wstring_view::npos)
    return false;
  // Application "Demo" and section "Main" give Software\Zentravio\Settings\Demo\Main.
  path = std::wstring(kRoot) + L"\\" + std::wstring(app) + L"\\" + std::wstring(section);
  return true;
}

}  // namespace

// A refused name, a missing section, a missing value and a value of another type all give
// `Default`, so a caller cannot tell them from a stored text that equals it.
std::wstring GetSetting(std::wstring_view AppName, std::wstring_view Section, std::wstring_view Key,
                        std::wstring_view Default) {
  std::wstring path;
  RegKey key;
  if (!keyPath(AppName, Section, path) ||
      registry().openKey(kHkeyCurrentUser, path, RegAccess::Read, *key.put()) != kErrorSuccess)
    return std::wstring(Default);
  RegValueData value;
  if (registry().queryValue(key.get(), Key, value) != kErrorSuccess ||
      (value.type != kRegSz && value.type != kRegExpandSz))
    return std::wstring(Default);
  return fromRegString(value.data);
}

bool SaveSetting(std::wstring_view AppName, std::wstring_view Section, std::wstring_view Key,
                 std::wstring_view Setting) {
  std::wstring path;
  RegKey key;
  if (!keyPath(AppName, Section, path) || registry().createKey(kHkeyCurrentUser, path, *key.put()) != kErrorSuccess)
    return false;
  return registry().setValue(key.get(), Key, kRegSz, toRegString(Setting)) == kErrorSuccess;
}

// Removes the one value and leaves the section's key in place. A section that does not exist gives
// false, as nothing is created for a deletion.
bool DeleteSetting(std::wstring_view AppName, std::wstring_view Section, std::wstring_view Key) {
  std::wstring path;
  RegKey key;
  if (!keyPath(AppName, Section, path) ||
      registry().openKey(kHkeyCurrentUser, path, RegAccess::All, *key.put()) != kErrorSuccess)
    return false;
  return registry().deleteValue(key.get(), Key) == kErrorSuccess;
}

}  // namespace SettingsStore
