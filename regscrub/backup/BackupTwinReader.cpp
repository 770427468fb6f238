#include "regscrub/backup/BackupTwinReader.h"

#include <algorithm>

#include "common/QString.h"
#include "common/TextFile.h"
#include "platform/textcase.h"
#include "platform/ui.h"

using BackupRecord::kSeparatorV1;
using BackupRecord::kSeparatorV2;

namespace BackupTwinReader {

std::wstring TwinPath(std::wstring_view backupFolder, std::wstring_view selectedBackupName) {
  std::wstring_view stem = selectedBackupName;
  if (stem.size() >= 4 && platform::equalsNoCase(stem.substr(stem.size() - 4), L".reg")) stem.remove_suffix(4);
  return std::wstring(backupFolder) + L"\\" + std::wstring(stem) + std::wstring(kTwinExtension);
}

bool IsCommentLine(std::wstring_view line) {
  if (line.empty()) return false;
  if (line[0] == L';' || line[0] == L'\'') return true;
  if (line.substr(0, 2) == L"//") return true;
  return line.size() >= 3 && platform::equalsNoCase(line.substr(0, 3), L"rem");
}

bool IsRecordLine(std::wstring_view line) {
  return line.size() >= 4 && platform::equalsNoCase(line.substr(0, 4), L"HKEY");
}

int DetectBackupFormat(std::wstring_view text) {
  for (auto& raw : TextFile::SplitLines(text)) {
    std::wstring line = TextFile::TrimSpaces(raw);
    if (line.empty() || IsCommentLine(line)) continue;
    if (QString::QContains(kSeparatorV1, line, 0)) return 1;
    if (QString::QContains(kSeparatorV2, line, 0)) return 2;
    return 0;
  }
  return 0;
}

namespace {

// Splits a record into the fields its format needs. A line without any
// separator gives empty fields; one with separators but too few fields
// gives empty missing fields and counts as incomplete, which the caller
// reports once for the whole twin instead of once per field.
std::vector<std::wstring> splitRecord(const std::wstring& line, std::wstring_view separator, int needed,
                                      RestoreRow& row) {
  std::vector<std::wstring> fields(needed);
  int separators = QString::QFind(line, separator, 0, 1, 0);
  if (separators == 0) return fields;
  row.incomplete = separators + 1 < needed;
  for (int i = 0; i < needed && i <= separators; ++i) fields[i] = QString::QNSplit(line, separator, i, 0);
  return fields;
}

RestoreRow parseV1(const std::wstring& line) {
  RestoreRow row;
  auto fields = splitRecord(line, kSeparatorV1, 3, row);
  std::wstring fullKey = fields[0];
  row.valueName = fields[1];
  row.valueData = fields[2];
  auto slash = fullKey.find(L'\\');
  if (slash != std::wstring::npos) {
    row.root = fullKey.substr(0, slash);
    row.subKey = fullKey.substr(slash + 1);
  }
  return row;
}

RestoreRow parseV2(const std::wstring& line) {
  RestoreRow row;
  auto fields = splitRecord(line, kSeparatorV2, 6, row);
  std::wstring* targets[] = {&row.root, &row.subKey, &row.valueName, &row.valueData, &row.risk, &row.category};
  for (int i = 0; i < 6; ++i) *targets[i] = std::move(fields[i]);
  // The raw capture is read only where the writer put it; older twins end
  // after the sixth field.
  if (QString::QFind(line, kSeparatorV2, 0, 1, 0) >= 6)
    row.raw = BackupRecord::DecodeRaw(QString::QNSplit(line, kSeparatorV2, 6, 0));
  return row;
}

}  // namespace

std::vector<RestoreRow> LoadBackup(std::wstring_view text, int format, int* incompleteRecords) {
  std::vector<RestoreRow> rows;
  if (incompleteRecords) *incompleteRecords = 0;
  if (format != 1 && format != 2) return rows;
  for (auto& raw : TextFile::SplitLines(text)) {
    std::wstring line = TextFile::TrimSpaces(raw);
    if (!IsCommentLine(line) && IsRecordLine(line))
      rows.push_back(format == 1 ? parseV1(line) : parseV2(line));
    platform::pump();
  }
  if (incompleteRecords)
    *incompleteRecords = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](auto& r) { return r.incomplete; }));
  return rows;
}

}  // namespace BackupTwinReader
