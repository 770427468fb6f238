#pragma once
// What the shell tells of a file: its icon as a picture, its display name,
// its type name and what kind of program it is. The process list also
// keeps each program's small icon once per full path in its image list:
// two processes of one program file share one picture, and a program seen
// in an earlier scan is not asked for again.

#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "forms/CommonControls.h"

class cGetFileIcon {
 public:
  // Kinds of program that ExeType tells apart.
  static constexpr int kNoProgram = 0, kWindowsProgram = 1, kDosProgram = 2, kConsoleProgram = 3;

  explicit cGetFileIcon(forms::ImageList& list) : list_(list) {}

  // The file that the members without a file argument ask about.
  std::wstring File;
  // The icon that IconEx takes when it is given none.
  HICON Handle = nullptr;
  // 0 the large icon, any other value the small one.
  int IconType = 0;
  // The icon with the shortcut arrow, blended as selected, in its open
  // form (folders).
  bool LinkOverlay = false;
  bool OpenState = false;
  bool Selected = false;

  // The name the shell shows for the file; empty when it has none.
  std::wstring DisplayName() const { return DisplayName(File); }
  std::wstring DisplayName(const std::wstring& file) const;
  // The name of the file's type ("Text Document"); empty when the shell
  // has none.
  std::wstring TypeName() const { return TypeName(File); }
  std::wstring TypeName(const std::wstring& file) const;
  // kWindowsProgram, kConsoleProgram, kDosProgram (also batch files), or
  // kNoProgram for documents and missing files.
  int ExeType() const { return ExeType(File); }
  int ExeType(const std::wstring& file) const;
  // The file's icon in the look that the properties above choose; nothing
  // when the shell has none.
  Picture Icon() { return Icon(File, IconType); }
  Picture Icon(const std::wstring& file, std::optional<int> iconType = std::nullopt);
  // The picture of an icon handle (Handle when none is given), which it
  // takes over: the handle is destroyed, and Handle cleared when it was
  // the one taken. Nothing for no handle.
  Picture IconEx(HICON hIcon = nullptr);

  // The index in the image list of the file's small icon; -1 when the
  // shell has none for it.
  int ListIcon(const std::wstring& file);
  // Shell queries that ListIcon made so far.
  int queries() const { return queries_; }

  // The kind of program from the shell's answer to ExeType.
  static int ExeKind(std::uint32_t shellAnswer);

 private:
  // The high word of a 32-bit value (shifted down, with its sign) and its
  // low word (sign-extended).
  static std::int32_t HiWord(std::uint32_t value) { return static_cast<std::int16_t>(value >> 16); }
  static std::int32_t LoWord(std::uint32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }

  forms::ImageList& list_;
  std::map<std::wstring, int> byPath_;  // upper-cased full path
  int queries_ = 0;
};
