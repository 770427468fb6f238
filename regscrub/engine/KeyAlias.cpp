/*
 * Gives keys that several roots show one common name, by which ScanRun recognizes a value it has
 * already reported. ClassesPath works on the text alone, while CanonicalKey asks the registry.
 */
#include "regscrub/engine/KeyAlias.h"

#include "common/AdvancedRegistryCM.h"
#include "platform/textcase.h"

namespace KeyAlias {

namespace {

constexpr std::wstring_view kClasses = L"Software\\Classes";

}  // namespace

std::optional<std::wstring_view> ClassesPath(platform::RegHandle root, std::wstring_view path) {
  if (root != platform::kHkeyLocalMachine && root != platform::kHkeyCurrentUser) return std::nullopt;
  // The backslash test keeps out names such as "Software\ClassesOld", and the length test before
  // it keeps the index in range.
  if (path.size() <= kClasses.size() || path[kClasses.size()] != L'\\' ||
      !platform::equalsNoCase(path.substr(0, kClasses.size()), kClasses))
    return std::nullopt;
  return path.substr(kClasses.size() + 1);
}

std::wstring CanonicalKey(std::wstring_view rootName, std::wstring_view path) {
  if (AdvancedRegistryCM::RootFromName(rootName) != platform::kHkeyClassesRoot)
    return platform::toUpper(std::wstring(rootName) + L"\\" + std::wstring(path));
  std::wstring below = std::wstring(kClasses) + (path.empty() ? L"" : L"\\") + std::wstring(path);
  platform::RegKey user;
  // Whether the user's key opens decides the root, so the result depends on the registry at that
  // moment.
  bool users = platform::registry().openKey(platform::kHkeyCurrentUser, below, platform::RegAccess::Read,
                                            *user.put()) == platform::kErrorSuccess;
  return platform::toUpper((users ? L"HKEY_CURRENT_USER\\" : L"HKEY_LOCAL_MACHINE\\") + below);
}

}  // namespace KeyAlias
