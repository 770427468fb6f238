#pragma once
// startmgr's INI file beside the program, read and written as the profile
// functions of Windows do: sections in square brackets, key=value lines,
// ANSI text with CR LF. Section and key names are compared without regard
// to case; values lose their outer blanks. The file is created by the first
// write, and read afresh by every call, so several objects can share it.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The INI text itself, as lines: the parsing that IniFile does on its file.
namespace IniText {
// The lines of the file's bytes: ANSI, or Unicode or UTF-8 after their
// byte-order mark; a line ends at CR LF, CR or LF.
std::vector<std::wstring> Lines(std::string_view bytes);
// The value of the key in the section; nothing when either is missing.
std::optional<std::wstring> Find(const std::vector<std::wstring>& lines, std::wstring_view section,
                                 std::wstring_view key);
std::vector<std::wstring> Keys(const std::vector<std::wstring>& lines, std::wstring_view section);
// Adds or replaces keys of a section (a key keeps its spelling).
void Set(std::vector<std::wstring>& lines, std::wstring_view section,
         const std::vector<std::pair<std::wstring, std::wstring>>& values);
}  // namespace IniText

class IniFile {
 public:
  explicit IniFile(std::wstring path) : path_(std::move(path)) {}
  const std::wstring& path() const { return path_; }

  std::wstring ReadValue(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue) const;
  bool WriteValue(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  // Writes many keys of one section with one rewrite of the file.
  bool WriteValues(std::wstring_view section, const std::vector<std::pair<std::wstring, std::wstring>>& values);
  // The keys of a section in file order.
  std::vector<std::wstring> Keys(std::wstring_view section) const;

 private:
  std::vector<std::wstring> lines() const;
  std::wstring path_;
};
