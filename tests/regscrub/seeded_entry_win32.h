#pragma once
// Broken registry entries that the scan tests plant in the registry's real
// roots: whether one is still there after a fix.

#include "common/AdvancedRegistryCM.h"
#include "platform/registry.h"

namespace seeded {

// True when the key exists and, for a named entry, holds the value (an
// empty name is the default value). `name` nullptr: the key is the entry.
inline bool entryPresent(const wchar_t* root, const wchar_t* key, const wchar_t* name) {
  using namespace platform;
  RegKey k;
  if (registry().openKey(AdvancedRegistryCM::RootFromName(root), key, RegAccess::Read, *k.put()) != kErrorSuccess)
    return false;
  if (!name) return true;
  RegValueData value;
  return registry().queryValue(k.get(), name, value) == kErrorSuccess;
}

}  // namespace seeded
