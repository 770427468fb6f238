#pragma once
// What the restore manager does with one backup, apart from showing it:
// finding and reading the twin, the rows with their check marks, the
// restore and delete walks with their counters, the rewrite of the pair and
// the report. The window mirrors the rows and shows the report.

#include <string>
#include <string_view>
#include <vector>

#include "regscrub/backup/BackupTwinReader.h"

namespace RestoreManager {

// How a walk left a row; the window colours the row by it.
enum class Outcome { None, Restored, RestoreFailed, PassedOver, Deleted, NotDeleted, IgnoredByDelete };

struct Row {
  BackupTwinReader::RestoreRow entry;
  // Column 1: the risk text (format 2) until a walk puts its status text
  // there; the root for format 1.
  std::wstring firstColumn;
  bool checked = false;
  Outcome outcome = Outcome::None;
};

struct Report {
  int total = 0, ignored = 0, failed = 0, restored = 0, notRestored = 0;
  bool operator==(const Report&) const = default;
};

// The roots that a scan examines; records under any other root, which only
// a hand-edited twin can hold, are never written or deleted.
bool IsScannedRoot(std::wstring_view root);
// Rows of this category stand for a whole key: the file-extension
// category's own fixed title, whatever language is loaded.
bool IsFileExtensionsCategory(std::wstring_view category);
// Whether a record stands for a whole key. The twin's capture says so; an
// older record without one is a key only when it is of the file-extension
// category and names no value. A value record never stands for its key.
bool IsWholeKeyRecord(const BackupTwinReader::RestoreRow& record);
// The registry name of a record's value: the captured one, or for an older
// record without capture the row's, where "@" is the default value.
std::wstring DeletedValueName(const BackupTwinReader::RestoreRow& record);
// Whether the capture of a record is what its row shows: a value record's
// capture names the row's value and its data reads as the row's data; a
// key record names no value. A record without capture shows all it holds.
bool CaptureMatchesRow(const BackupTwinReader::RestoreRow& record);

class RestoreSession {
 public:
  // Finds the twin of the backup and recognises its format. False when the
  // twin is missing or of unknown format.
  bool Open(std::wstring_view backupFolder, std::wstring_view selectedBackupName);
  // Reads the twin into rows (unchecked) and zeroes the counters. Records
  // with too few fields are reported in one message.
  void DoRestore();

  const std::wstring& TwinPath() const { return TwinPath_; }
  int BackupFormat() const { return BackupFormat_; }
  std::vector<Row>& Rows() { return rows_; }
  const std::vector<Row>& Rows() const { return rows_; }
  bool AnyChecked() const;
  void CheckAll(bool on);

  // Restores the checked rows from the last row to the first, so that of
  // two records for one value the earlier one is written last. Format-1
  // rows that were restored leave the list. A record whose capture is not
  // what its row shows is not written: it counts as failed.
  void RestoreChecked();
  // Deletes the checked rows' entries from the registry (format 2 only),
  // after a fresh backup of them in `backupFolder`. False when that backup
  // could not be written: then nothing is deleted.
  bool DeleteCheckedRows(std::wstring_view backupFolder);
  // Writes the pair again from the rows as they stand, over the old files.
  // False (with a message) when it could not be written; the old pair then
  // stays.
  bool SaveBackupFile();
  // The delete walk followed by the rewrite; the rewrite is left out when
  // the walk deleted nothing because its backup failed.
  bool DeleteAndUpdate(std::wstring_view backupFolder);

  Report report() const;
  void Reset();

  int TotalItems = 0, FailedItems = 0, RestoredItems = 0, IgnoredItems = 0;

 private:
  std::wstring TwinPath_;
  int BackupFormat_ = 0;
  std::vector<Row> rows_;
};

// What a restore says when it ends: that the checked entries came back, or,
// when some did not, how many did and how many did not, followed by
// `notRestoredEntry`'s text (which tells where to see them).
std::wstring RestoreMessage(int restored, int notRestored, int notRestoredEntry);
inline constexpr int kRestoredCountEntry = 175;

// The hidden sequence of three function keys that shows the restore
// manager's delete commands.
class HiddenKeySequence {
 public:
  // The program's fixed choice of keys: F7, F8, F9 (virtual-key codes).
  static constexpr int kKeys[3] = {0x76, 0x77, 0x78};
  // True when this key completes the sequence.
  bool press(int key);

 private:
  bool FirstKeySeen = false, SecondKeySeen = false;
};

}  // namespace RestoreManager
