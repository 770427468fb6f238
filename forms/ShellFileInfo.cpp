/*
 * Puts single questions about a path to SHGetFileInfoW, where the flags choose whether an icon
 * handle, a name or an executable type comes back. The functions share no state, and a zero result
 * becomes nullptr, nullopt or 0.
 */
#include "forms/ShellFileInfo.h"

#include <shellapi.h>

namespace forms {

HICON shellFileIcon(const std::wstring& path, const ShellIconLook& look) {
  UINT flags = SHGFI_ICON | (look.small ? SHGFI_SMALLICON : SHGFI_LARGEICON);
  if (look.linkOverlay) flags |= SHGFI_LINKOVERLAY;
  if (look.selected) flags |= SHGFI_SELECTED;
  if (look.open) flags |= SHGFI_OPENICON;
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, flags)) return nullptr;
  return info.hIcon;
}

std::optional<std::wstring> shellDisplayName(const std::wstring& path) {
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME)) return std::nullopt;
  // The length is bounded by the array, so a name without a terminator is not read past its end.
  return std::wstring(info.szDisplayName, wcsnlen(info.szDisplayName, std::size(info.szDisplayName)));
}

std::optional<std::wstring> shellTypeName(const std::wstring& path) {
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_TYPENAME)) return std::nullopt;
  return std::wstring(info.szTypeName, wcsnlen(info.szTypeName, std::size(info.szTypeName)));
}

std::uint32_t shellExeType(const std::wstring& path) {
  // This answer is the return value itself, so no structure is passed.
  return static_cast<std::uint32_t>(SHGetFileInfoW(path.c_str(), 0, nullptr, 0, SHGFI_EXETYPE));
}

}  // namespace forms
