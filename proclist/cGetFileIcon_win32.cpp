/*
 * Answers questions about a file through the shell helpers and turns their answers into texts,
 * pictures, a program kind or an image list index. Icon passes its handle on to IconEx, which
 * destroys it once the picture is made.
 */
#include "proclist/cGetFileIcon_win32.h"

#include "forms/Graphics.h"
#include "forms/ShellFileInfo.h"

using namespace forms;

std::wstring cGetFileIcon::DisplayName(const std::wstring& file) const {
  return shellDisplayName(file).value_or(L"");
}

std::wstring cGetFileIcon::TypeName(const std::wstring& file) const { return shellTypeName(file).value_or(L""); }

// A high word above zero means a Windows program: 0x04004550 gives kWindowsProgram, while
// 0x00004550 has a high word of 0 and gives kConsoleProgram.
int cGetFileIcon::ExeKind(std::uint32_t shellAnswer) {
  if (shellAnswer == 0) return kNoProgram;
  if (HiWord(shellAnswer) > 0) return kWindowsProgram;
  switch (LoWord(shellAnswer)) {
    case 0x4550: return kConsoleProgram;  // "PE"
    case 0x5A4D: return kDosProgram;      // "MZ"
    // Wine answers for MS-DOS programs with the two letters the other way
    // round.
    case 0x4D5A: return kDosProgram;
  }
  return kNoProgram;
}

int cGetFileIcon::ExeType(const std::wstring& file) const { return ExeKind(shellExeType(file)); }

Picture cGetFileIcon::Icon(const std::wstring& file, std::optional<int> iconType) {
  HICON icon = shellFileIcon(file, {.small = iconType.value_or(IconType) != 0,
                                    .linkOverlay = LinkOverlay,
                                    .selected = Selected,
                                    .open = OpenState});
  if (!icon) return nullptr;
  return IconEx(icon);
}

Picture cGetFileIcon::IconEx(HICON hIcon) {
  if (!hIcon) hIcon = Handle;
  if (!hIcon) return nullptr;
  // Cleared before the icon is destroyed, so a later call without an argument cannot pick up a
  // dead handle.
  if (hIcon == Handle) Handle = nullptr;
  Picture picture = pictureFromIcon(hIcon);
  DestroyIcon(hIcon);
  return picture;
}

int cGetFileIcon::ListIcon(const std::wstring& file) {
  // Windows paths ignore case, so the upper-cased key lets two spellings of one path share an
  // entry. A result of -1 is kept too, and that file is not asked about again.
  std::wstring key = file;
  CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
  if (auto found = byPath_.find(key); found != byPath_.end()) return found->second;
  ++queries_;
  byPath_[key] = list_.addFileIcon(file, true);
  return byPath_[key];
}
