#pragma once
// Fixing checked result rows: every row goes into one backup pair first, and
// only when the pair is on disk are the rows' entries deleted. A row that
// the backup cannot hold intact stays in the registry.

#include <string>
#include <string_view>
#include <vector>

struct FixListRow {
  std::wstring risk, root, subKey, valueName, valueData, category;
  bool wholeKey = false;  // file-extension rows: the fix deletes the key
};

enum class FixResult {
  Fixed,        // backed up and deleted (or already gone)
  Failed,       // backed up, but the delete failed
  NotBackedUp,  // left in the registry: the backup could not hold it, or was not written
};

struct FixOutcome {
  bool backupWritten = false;
  std::wstring backupPath;  // without extension, as written
  std::vector<FixResult> rows;
};

// `backupPath` is the pair's path without extension (the writer moves on to
// the next free second when it is taken).
FixOutcome FixRowsWithBackup(const std::vector<FixListRow>& rows, std::wstring_view backupPath);
