/*
 * Backs up all rows as one pair, then deletes from the registry the ones the backup kept; without
 * a written pair it returns before any delete, with all rows NotBackedUp.
 */
#include "regscrub/backup/FixWithBackup.h"

#include "regscrub/backup/RegBackUPCM.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"

FixOutcome FixRowsWithBackup(const std::vector<FixListRow>& rows, std::wstring_view backupPath) {
  FixOutcome outcome;
  outcome.rows.assign(rows.size(), FixResult::NotBackedUp);
  RegBackUPCM writer;
  writer.FilePath(backupPath);
  for (auto& row : rows) {
    // Set before the entry's texts, because the sixth text completes the entry, which captures it
    // and clears the mark.
    if (row.wholeKey) writer.AddNew_Whole_Key();
    writer.AddNew_Entry(row.risk, row.root, row.subKey, row.valueName, row.valueData, row.category);
  }
  outcome.backupWritten = writer.DoBackUP();
  outcome.backupPath = writer.WrittenPath();
  if (!outcome.backupWritten) return outcome;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!writer.EntryKept(i)) continue;
    const auto& r = rows[i];
    bool gone = RegBrizel_ScanEngineM::DeleteRegistryEntry(r.root, r.subKey, r.valueName, r.valueData, r.wholeKey);
    outcome.rows[i] = gone ? FixResult::Fixed : FixResult::Failed;
  }
  return outcome;
}
