#pragma once
// Reads a backup twin (".qxreg") back into rows for the restore manager.
// Two record layouts are read: the current six-field one (with the raw
// capture as an optional seventh field) and the older three-field one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "regscrub/backup/BackupRecord.h"

namespace BackupTwinReader {

struct RestoreRow {
  std::wstring risk, root, subKey, valueName, valueData, category;
  std::optional<BackupRecord::RawCapture> raw;  // absent in older backups
  // Fewer fields than the format has: a damaged or cut record, whose last
  // field may be cut too. It is listed, but never written or deleted.
  bool incomplete = false;
};

inline constexpr std::wstring_view kTwinExtension = L".qxreg";

// The twin beside a backup's export file: the name's ".reg" extension, in
// any case, becomes ".qxreg"; the rest of the name stays as it is, also
// where it holds ".reg" itself.
std::wstring TwinPath(std::wstring_view backupFolder, std::wstring_view selectedBackupName);

// Tests on trimmed lines. An empty line is no comment.
bool IsCommentLine(std::wstring_view line);
bool IsRecordLine(std::wstring_view line);

// 0 unknown, 1 the three-field layout, 2 the six-field layout; decided by the
// first line that is neither blank nor a comment.
int DetectBackupFormat(std::wstring_view text);
// Every record of the text, in file order, for the given format. Records
// with too few fields are listed with the missing fields empty and marked
// incomplete, without a message; `incompleteRecords` receives how many
// there were.
std::vector<RestoreRow> LoadBackup(std::wstring_view text, int format, int* incompleteRecords = nullptr);

}  // namespace BackupTwinReader
