#pragma once
// The range language loader of the privacy programs: each keeps only its
// own slice of the suite's language file (401 to 500 for privscrub and
// webscrub, 200 to 300 for tweaker), beside the header line that the load
// checks and the common load-failure message, entry 137.

#include <string>
#include <string_view>
#include <vector>

namespace LangM {

class RangeTable {
 public:
  RangeTable(int first, int last) : first_(first), last_(last), entries_(static_cast<std::size_t>(last - first + 1)) {}
  // The entry's text; empty for an entry the file did not hold and for a
  // number outside the range.
  const std::wstring& operator[](int number) const;
  // The entry's text, or `design` when the file left it empty: a missing
  // or damaged language file leaves the windows their own texts rather
  // than blank captions and questions.
  std::wstring textOr(int number, std::wstring_view design) const;
  bool inRange(int number) const { return number >= first_ && number <= last_; }
  void set(int number, std::wstring text) { entries_[static_cast<std::size_t>(number - first_)] = std::move(text); }
  int first() const { return first_; }
  int last() const { return last_; }

  std::wstring header;          // entry 0
  std::wstring failureMessage;  // entry 137

 private:
  int first_, last_;
  std::vector<std::wstring> entries_;
};

inline constexpr int kFailureEntry = 137;
// What the failed load says when the file could not even give entry 137.
inline constexpr wchar_t kFailureFallback[] = L"The language file could not be loaded.";

// Fills the table from the text of a language file as it reads; 0 when the
// header line is right, 1 otherwise.
int ParseRange(std::wstring_view text, RangeTable& table);
// 0 when the file was read and its header line is right, 1 when the path
// is empty, the file is missing or unreadable, or the header is wrong.
int LoadLanguageFile(std::wstring_view path, RangeTable& table);
// The language choice of the start procedure: reads (and when it is empty
// writes) the suite's language setting, loads that file of the program
// folder's Lang subfolder and shows entry 137 when the load failed.
int LoadStartupLanguage(std::wstring_view programFolder, RangeTable& table);

}  // namespace LangM
