/*
 * Stores a key path as the current user's LastKey value, the place where Regedit opens next, and
 * cuts key paths into their parts.
 */
#include "platform/registry.h"
#include "platform/winfacts.h"
#include "regscrub/core/RegEditKeyM.h"

namespace RegEditKeyM {

std::wstring LastKeyText(std::wstring_view keyPath) {
  auto v = platform::windowsVersion();
  bool vistaOrLater = v.platformId == platform::kPlatformNt && v.major >= 6;
  return std::wstring(vistaOrLater ? L"Computer\\" : L"My Computer\\") + std::wstring(keyPath);
}

bool WriteLastKey(std::wstring_view keyPath) {
  using namespace platform;
  RegKey key;
  if (registry().createKey(kHkeyCurrentUser, kRegeditSettingsKey, *key.put()) != kErrorSuccess) return false;
  return registry().setValue(key.get(), L"LastKey", kRegSz, toRegString(LastKeyText(keyPath))) == kErrorSuccess;
}

// Consumes `rest` part by part: "A\B" gives "A" and leaves "\B", the next call gives "B", and then
// an empty part marks the end.
std::wstring_view NextPart(std::wstring_view& rest) {
  while (!rest.empty() && rest.front() == L'\\') rest.remove_prefix(1);
  auto cut = rest.find(L'\\');
  std::wstring_view part = rest.substr(0, cut);
  rest = cut == std::wstring_view::npos ? std::wstring_view() : rest.substr(cut);
  return part;
}

}  // namespace RegEditKeyM
