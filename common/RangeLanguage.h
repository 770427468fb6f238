#pragma once
// The range loader: programs that keep only their own slice of the suite's
// language file (startmgr 301 to 400, the privacy programs theirs). Beside
// the slice it keeps the header line for its check and entry 137, the
// common load-failure message.

#include <string>
#include <string_view>
#include <vector>

namespace RangeLanguage {

struct Table {
  int first = 0, last = -1;
  std::vector<std::wstring> entries;  // first..last; empty until loaded
  std::wstring header, failureText;

  Table(int firstEntry, int lastEntry)
      : first(firstEntry), last(lastEntry), entries(static_cast<std::size_t>(lastEntry - firstEntry + 1)) {}
  // The text of an entry; empty outside the range or when the file lacks it.
  const std::wstring& operator[](int entry) const;
};

// Fills the table from a language file's text; 0 when the header line is
// right, 1 otherwise. Numbers outside the range are passed over.
int ParseText(std::wstring_view text, Table& table);
// 0 loaded, 1 when the file is missing, unreadable or its header is wrong;
// a failed load leaves the table as it was.
int LoadFile(std::wstring_view path, Table& table);

}  // namespace RangeLanguage
