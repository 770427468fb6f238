/*
 * Writes, reads and deletes single registry values, with one key opened per call. All writing ends
 * in WriteTyped: WriteValue picks between WriteNumber and WriteText, and these only turn their
 * data into a type and bytes. Reading and deleting open an existing key and never create one.
 */
#include "privacy/core/modRegistryS.h"

using namespace platform;

namespace modRegistryS {

bool WriteTyped(RegHandle root, std::wstring_view subKey, std::wstring_view valueName, std::uint32_t type,
                std::span<const std::byte> data) {
  RegKey key;
  if (registry().createKey(root, subKey, *key.put()) != kErrorSuccess) return false;
  // If this fails, a key that createKey has just made stays behind without the value.
  return registry().setValue(key.get(), valueName, type, data) == kErrorSuccess;
}

bool WriteValue(RegHandle root, std::wstring_view subKey, std::wstring_view valueName, std::wstring_view data) {
  // The match is exact: "01" or "1 " is stored as text.
  if (data == L"1" || data == L"0") return WriteNumber(root, subKey, valueName, data == L"1" ? 1 : 0);
  return WriteText(root, subKey, valueName, data);
}

bool WriteNumber(RegHandle root, std::wstring_view subKey, std::wstring_view valueName, std::uint32_t value) {
  return WriteTyped(root, subKey, valueName, kRegDword, toRegDword(value));
}

bool WriteText(RegHandle root, std::wstring_view subKey, std::wstring_view valueName, std::wstring_view text) {
  return WriteTyped(root, subKey, valueName, kRegSz, toRegString(text));
}

std::wstring ReadValue(RegHandle root, std::wstring_view subKey, std::wstring_view valueName) {
  RegKey key;
  if (registry().openKey(root, subKey, RegAccess::Read, *key.put()) != kErrorSuccess) return {};
  RegValueData value;
  if (registry().queryValue(key.get(), valueName, value) != kErrorSuccess) return {};
  switch (value.type) {
    case kRegSz:
    case kRegExpandSz:
      return fromRegString(value.data);
    case kRegDword: {
      if (value.data.size() < 4) return {};
      std::uint32_t n = 0;
      // Puts the little-endian bytes together from the top one down: 2C 01 00 00 gives 0, 0, 1,
      // then 1 * 256 + 44 = 300. The size test above keeps the index in range.
      for (int i = 3; i >= 0; --i) n = (n << 8) | std::to_integer<std::uint32_t>(value.data[i]);
      return std::to_wstring(n);
    }
    default:
      return {};
  }
}

}  // namespace modRegistryS

namespace Reg32 {

std::optional<std::wstring> GetString(RegHandle root, std::wstring_view subKey, std::wstring_view valueName) {
  RegKey key;
  if (registry().openKey(root, subKey, RegAccess::Read, *key.put()) != kErrorSuccess) return std::nullopt;
  RegValueData value;
  if (registry().queryValue(key.get(), valueName, value) != kErrorSuccess || value.type != kRegSz)
    return std::nullopt;
  return fromRegString(value.data);
}

long DeleteValue(RegHandle root, std::wstring_view subKey, std::wstring_view valueName) {
  RegKey key;
  long rc = registry().openKey(root, subKey, RegAccess::Write, *key.put());
  // Without the key the value is gone too, so this is a success, like a missing value below.
  if (rc == kErrorFileNotFound) return kErrorSuccess;
  if (rc != kErrorSuccess) return rc;
  rc = registry().deleteValue(key.get(), valueName);
  return rc == kErrorFileNotFound ? kErrorSuccess : rc;
}

}  // namespace Reg32
