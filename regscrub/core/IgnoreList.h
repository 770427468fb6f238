#pragma once
// The ignore list: "Ignore.txt" in the program folder, one entry a line in
// the system code page, and the rules by which its editor adds entries.
// Entries are kept in upper case, at least two characters long, each once;
// a scan passes over every value whose name contains one of them.

#include <string>
#include <string_view>
#include <vector>

class IgnoreList {
 public:
  // What Add did with a text. The refusals are tested in this order.
  enum class AddResult { Added, Empty, OneCharacter, Duplicate, NotInCodePage };

  // Language entries of the editor's messages.
  static constexpr int kSaveFailedEntry = 1050;
  static constexpr int kNotInCodePageEntry = 1051;
  // The message that tells the user why a text was refused; 0 for Added.
  static int MessageEntry(AddResult result);

  explicit IgnoreList(std::wstring programFolder);

  const std::wstring& Path() const { return path_; }
  const std::vector<std::wstring>& Entries() const { return entries_; }

  // Reads the file, creating it empty when it is missing. Every line is
  // upper-cased as it stands (not trimmed); lines that Add would refuse
  // (empty, one character, a second copy) are left out. A file that cannot
  // be read is an empty list.
  void Load();
  // Appends `text` upper-cased, unless it is empty, one character long,
  // already in the list, or holds a character the system code page lacks
  // (the file could not keep it).
  AddResult Add(std::wstring_view text);
  // Removes entry `index` (from 0); false when there is none.
  bool Remove(int index);
  // Writes every entry followed by CR LF. The text goes to a file beside
  // Ignore.txt that then takes its place, so a failed write leaves the old
  // list whole; false then.
  bool Apply() const;

 private:
  std::wstring path_;
  std::vector<std::wstring> entries_;
};
