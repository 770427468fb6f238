/*
 * Lists the direct subkeys of one registry key by counting an index up from 0. The names are
 * gathered in full before returning, so a caller may delete the keys while going through the
 * result.
 */
#include "memscrub/core/modregistry2.h"

using namespace platform;

namespace modregistry2 {

namespace {
// Room for any key name: the registry allows 255 characters.
constexpr std::size_t kNameChars = 2000;
}  // namespace

std::vector<SubKey> EnumSubKeys(RegHandle root, std::wstring_view path, bool withChildren) {
  std::vector<SubKey> found;
  RegKey key;
  if (registry().openKey(root, path, RegAccess::Read, *key.put()) != kErrorSuccess) return found;
  std::wstring name;
  // Any result but success ends the walk, be it the end of the list or an error.
  for (std::uint32_t i = 0; registry().enumKey(key.get(), i, kNameChars, name) == kErrorSuccess; ++i) {
    SubKey sub{.name = name};
    if (withChildren) {
      RegKey child;
      std::wstring grandchild;
      sub.hasSubKeys = registry().openKey(key.get(), name, RegAccess::Read, *child.put()) == kErrorSuccess &&
                       registry().enumKey(child.get(), 0, kNameChars, grandchild) == kErrorSuccess;
    }
    found.push_back(std::move(sub));
  }
  return found;
}

}  // namespace modregistry2
