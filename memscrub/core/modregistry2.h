#pragma once
// Listing the subkeys of a registry key, for deleting a key with all that
// lies below it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace modregistry2 {

struct SubKey {
  std::wstring name;
  bool hasSubKeys = false;  // only filled when asked for
};

// The subkeys of `path` below `root`, in the registry's order; empty when
// the key cannot be opened. With `withChildren` each entry also tells
// whether that subkey has subkeys of its own.
std::vector<SubKey> EnumSubKeys(platform::RegHandle root, std::wstring_view path, bool withChildren = false);

}  // namespace modregistry2
