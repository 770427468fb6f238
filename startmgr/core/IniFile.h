#pragma once
// startmgr's INI file beside the program, read and written as the profile
// functions of Windows do: sections in square brackets, key=value lines,
// ANSI text with CR LF. Section and key names are compared without regard
// to case; values lose their outer blanks. The file is created by the first
// write. An operation reads the file once (Read) and asks the contents; a
// file over 1 MB or one that cannot be read is never taken as empty, so no
// write replaces it. A write goes to a temporary file first and takes the
// file's place by a rename, so a failed write leaves the old file whole.

#include <cstdint>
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

// The file as one operation reads it.
struct IniContents {
  enum class State { Read, Missing, TooLarge, Unreadable };
  State state = State::Missing;
  std::vector<std::wstring> lines;
  // True when the file was read or is not there yet: only then may a write
  // replace it.
  bool Usable() const { return state == State::Read || state == State::Missing; }
  std::wstring Value(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue) const;
  std::vector<std::wstring> Keys(std::wstring_view section) const;
};

class IniFile {
 public:
  // Larger files are refused: no settings file of this program grows so big.
  static constexpr std::uint64_t kMaxBytes = 1024 * 1024;
  using Section = std::pair<std::wstring, std::vector<std::pair<std::wstring, std::wstring>>>;

  explicit IniFile(std::wstring path) : path_(std::move(path)) {}
  const std::wstring& path() const { return path_; }

  IniContents Read() const;
  // What the user is told about a file that is refused; empty for a usable one.
  std::wstring Refusal(const IniContents& contents) const;

  std::wstring ReadValue(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue) const;
  bool WriteValue(std::wstring_view section, std::wstring_view key, std::wstring_view value);
  // Writes many keys of one section with one rewrite of the file.
  bool WriteValues(std::wstring_view section, const std::vector<std::pair<std::wstring, std::wstring>>& values);
  // Writes keys of several sections with one rewrite; false when the file
  // is refused or could not be written (it is then as it was).
  bool WriteSections(const std::vector<Section>& sections);
  // The keys of a section in file order.
  std::vector<std::wstring> Keys(std::wstring_view section) const;

 private:
  std::wstring path_;
};
