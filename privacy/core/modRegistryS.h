#pragma once
// Registry value routines of the privacy programs. Every routine opens its
// key and closes it again before it returns.
//   modRegistryS: write a value (creating its key) and read one as text.
//   Reg32: read a string value and delete a value.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace modRegistryS {

using platform::RegHandle;

// Exactly "1" or "0" becomes a REG_DWORD of that number, any other text a
// REG_SZ. Missing keys on the path are created. True when written.
bool WriteValue(RegHandle root, std::wstring_view subKey, std::wstring_view valueName, std::wstring_view data);
// A REG_DWORD, whatever the number.
bool WriteNumber(RegHandle root, std::wstring_view subKey, std::wstring_view valueName, std::uint32_t value);
// A value of the given type and bytes, as it is.
bool WriteTyped(RegHandle root, std::wstring_view subKey, std::wstring_view valueName, std::uint32_t type,
                std::span<const std::byte> data);
// A REG_SZ, whatever the text holds ("1" included).
bool WriteText(RegHandle root, std::wstring_view subKey, std::wstring_view valueName, std::wstring_view text);

// The value as text, opened for reading only: REG_SZ and REG_EXPAND_SZ up to
// their first NUL (unexpanded), REG_DWORD in decimal; empty for a missing
// value and for every other type.
std::wstring ReadValue(RegHandle root, std::wstring_view subKey, std::wstring_view valueName);

}  // namespace modRegistryS

namespace Reg32 {

using platform::RegHandle;

// The text of a REG_SZ value; nullopt for a missing key or value and for
// every other type (REG_EXPAND_SZ included).
std::optional<std::wstring> GetString(RegHandle root, std::wstring_view subKey, std::wstring_view valueName);
// Deletes the value: 0 when it is gone, also when it was not there; the
// registry's error otherwise.
long DeleteValue(RegHandle root, std::wstring_view subKey, std::wstring_view valueName);

}  // namespace Reg32
