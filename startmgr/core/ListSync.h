#pragma once
// What one tick of the refresh timer changes in the list: the key is read
// once, rows are matched to entries by name (case ignored), rows whose
// entry has gone are removed and entries without a row are added at the
// end. A command that changed under a kept name waits for the next relist.

#include <string>
#include <vector>

#include "startmgr/core/RunKeys.h"

namespace ListSync {

struct Plan {
  std::vector<int> RemoveRows;               // row indexes, highest first
  std::vector<RunKeys::RunEntry> AddEntries;  // in enumeration order
  bool Changed() const { return !RemoveRows.empty() || !AddEntries.empty(); }
};

// `rows` are the names the list shows (without the empty placeholder row).
Plan Compare(const std::vector<std::wstring>& rows, const std::vector<RunKeys::RunEntry>& entries);

}  // namespace ListSync
