#pragma once
// The registry shows some keys under more than one root: HKEY_CLASSES_ROOT
// is the user's "Software\Classes" over the machine's, so one value can be
// reached as HKEY_CLASSES_ROOT\CLSID\... and again as
// HKEY_LOCAL_MACHINE\Software\Classes\CLSID\.... These say which key a path
// really names.

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace KeyAlias {

// The path below HKEY_CLASSES_ROOT that `path` below `root` is, for a key
// under the machine's or the user's "Software\Classes"; nullopt for any
// other key (HKEY_CLASSES_ROOT's own paths included).
std::optional<std::wstring_view> ClassesPath(platform::RegHandle root, std::wstring_view path);

// One name for the key, whatever root it was reached through: upper-cased
// "ROOT\PATH". A key of HKEY_CLASSES_ROOT is named where it lives: under
// the user's classes when they hold it, else under the machine's.
std::wstring CanonicalKey(std::wstring_view rootName, std::wstring_view path);

}  // namespace KeyAlias
