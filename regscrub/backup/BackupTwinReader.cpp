#include "regscrub/backup/BackupTwinReader.h"

#include "common/QString.h"
#include "common/TextFile.h"
#include "platform/textcase.h"
#include "platform/ui.h"

using BackupRecord::kSeparatorV1;
using BackupRecord::kSeparatorV2;

namespace BackupTwinReader {

std::wstring TwinPath(std::wstring_view backupFolder, std::wstring_view selectedBackupName) {
  return std::wstring(backupFolder) + L"\\" + QString::QReplace(selectedBackupName, L".reg", L".qxreg", 0);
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

RestoreRow parseV1(const std::wstring& line) {
  RestoreRow row;
  std::wstring fullKey = QString::QNSplit(line, kSeparatorV1, 0, 0);
  row.valueName = QString::QNSplit(line, kSeparatorV1, 1, 0);
  row.valueData = QString::QNSplit(line, kSeparatorV1, 2, 0);
  auto slash = fullKey.find(L'\\');
  if (slash != std::wstring::npos) {
    row.root = fullKey.substr(0, slash);
    row.subKey = fullKey.substr(slash + 1);
  }
  return row;
}

RestoreRow parseV2(const std::wstring& line) {
  RestoreRow row;
  std::wstring* fields[] = {&row.root, &row.subKey, &row.valueName, &row.valueData, &row.risk, &row.category};
  for (int i = 0; i < 6; ++i) *fields[i] = QString::QNSplit(line, kSeparatorV2, i, 0);
  // The raw capture is read only where the writer put it; older twins end
  // after the sixth field.
  if (QString::QFind(line, kSeparatorV2, 0, 1, 0) >= 6)
    row.raw = BackupRecord::DecodeRaw(QString::QNSplit(line, kSeparatorV2, 6, 0));
  return row;
}

}  // namespace

std::vector<RestoreRow> LoadBackup(std::wstring_view text, int format) {
  std::vector<RestoreRow> rows;
  if (format != 1 && format != 2) return rows;
  for (auto& raw : TextFile::SplitLines(text)) {
    std::wstring line = TextFile::TrimSpaces(raw);
    if (!IsCommentLine(line) && IsRecordLine(line)) rows.push_back(format == 1 ? parseV1(line) : parseV2(line));
    platform::pump();
  }
  return rows;
}

}  // namespace BackupTwinReader
