#include "regscrub/backup/RestoreSession.h"

#include "common/TextFile.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "regscrub/backup/FixWithBackup.h"
#include "regscrub/backup/RegBackUPCM.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/ScanCategories.h"
#include "regscrub/engine/RegBrizel_ScanEngCM.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"

using RegBrizel::LanguageTable;

namespace RestoreManager {

namespace {

constexpr std::wstring_view kScannedRoots[] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE",
                                               L"HKEY_USERS", L"HKEY_CURRENT_CONFIG"};

}  // namespace

bool IsScannedRoot(std::wstring_view root) {
  for (auto r : kScannedRoots)
    if (root == r) return true;
  return false;
}

bool IsFileExtensionsCategory(std::wstring_view category) {
  for (auto& c : scan::kCategories)
    if (c.number == scan::kFileExtensionCategory) return platform::equalsNoCase(category, c.designTitle);
  return false;
}

bool IsWholeKeyRecord(const BackupTwinReader::RestoreRow& record) {
  if (record.raw) return record.raw->wholeKey;
  // Only the category's own fixed title marks a key. A language file may
  // give any category's title to the file extensions, and a value record
  // read as a key would delete the whole key; a translated title that is
  // not recognised at worst leaves the key and takes its default value.
  return IsFileExtensionsCategory(record.category) && record.valueName.empty() && record.valueData.empty();
}

bool CaptureMatchesRow(const BackupTwinReader::RestoreRow& record) {
  if (!record.raw) return true;
  if (record.raw->wholeKey) return record.valueName.empty();
  if (record.raw->values.size() != 1) return false;
  const auto& v = record.raw->values[0];
  // The capture names the value: the default value is the one captured
  // without a name, whether the row shows it empty or as "@".
  if (v.name != record.valueName && !(v.name.empty() && record.valueName == L"@")) return false;
  // The row shows the data as the scan read it: the text of the value, for
  // data hits cut at its first NUL; the writer keeps the data "@" as empty.
  std::wstring text = RegBrizel_ScanEngCM::ValueDataToText(v.value.type, v.value.data);
  std::wstring cut = text.substr(0, text.find(L'\0'));
  return record.valueData == text || record.valueData == cut || (record.valueData.empty() && text == L"@");
}

std::wstring DeletedValueName(const BackupTwinReader::RestoreRow& record) {
  if (record.raw && !record.raw->wholeKey && record.raw->values.size() == 1) return record.raw->values[0].name;
  return BackupRecord::RegistryValueName(record.valueName);
}

bool RestoreSession::Open(std::wstring_view backupFolder, std::wstring_view selectedBackupName) {
  Reset();
  TwinPath_ = BackupTwinReader::TwinPath(backupFolder, selectedBackupName);
  if (!platform::files().exists(TwinPath_)) return false;
  auto text = TextFile::ReadAnsi(TwinPath_);
  BackupFormat_ = text ? BackupTwinReader::DetectBackupFormat(*text) : 0;
  return BackupFormat_ != 0;
}

void RestoreSession::DoRestore() {
  rows_.clear();
  int incomplete = 0;
  if (auto text = TextFile::ReadAnsi(TwinPath_)) {
    for (auto& entry : BackupTwinReader::LoadBackup(*text, BackupFormat_, &incomplete)) {
      Row row;
      row.firstColumn = BackupFormat_ == 1 ? entry.root : entry.risk;
      row.entry = std::move(entry);
      rows_.push_back(std::move(row));
    }
  }
  FailedItems = RestoredItems = IgnoredItems = 0;
  TotalItems = static_cast<int>(rows_.size());
  if (incomplete > 0)
    RegBrizel::ShowMessage(std::to_wstring(incomplete) + L" " + LanguageTable[170], platform::kMbIconWarning);
}

bool RestoreSession::AnyChecked() const {
  for (auto it = rows_.rbegin(); it != rows_.rend(); ++it)
    if (it->checked) return true;
  return false;
}

void RestoreSession::CheckAll(bool on) {
  for (auto& row : rows_) row.checked = on;
}

void RestoreSession::RestoreChecked() {
  if (rows_.empty()) return;
  for (std::size_t i = rows_.size(); i-- > 0;) {
    Row& row = rows_[i];
    const auto& e = row.entry;
    if (!row.checked) {
      ++IgnoredItems;
      if (BackupFormat_ != 1) {
        row.firstColumn = LanguageTable[117];
        row.outcome = Outcome::PassedOver;
      }
      continue;
    }
    bool wholeKey = BackupFormat_ != 1 && IsWholeKeyRecord(e);
    // An incomplete record may hold a cut value: it is never written.
    bool ok = !e.incomplete && IsScannedRoot(e.root) && CaptureMatchesRow(e) &&
              RegBrizel_ScanEngineM::RestoreRegistryEntry(e.root, e.subKey, e.valueName, e.valueData, wholeKey,
                                                          e.raw ? &*e.raw : nullptr);
    ++(ok ? RestoredItems : FailedItems);
    if (BackupFormat_ == 1) {
      if (ok) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      row.firstColumn = LanguageTable[ok ? 1039 : 1040];
      row.outcome = ok ? Outcome::Restored : Outcome::RestoreFailed;
    }
    platform::pump();
  }
}

bool RestoreSession::DeleteCheckedRows(std::wstring_view backupFolder) {
  if (BackupFormat_ != 2) return false;
  // The plan holds the checked rows from the last to the first, the order
  // in which the walk treats them.
  std::vector<std::size_t> planned;
  std::vector<FixListRow> plan;
  for (std::size_t i = rows_.size(); i-- > 0;) {
    Row& row = rows_[i];
    const auto& e = row.entry;
    if (!row.checked) {
      row.firstColumn = L"Ignored";
      row.outcome = Outcome::IgnoredByDelete;
      ++IgnoredItems;
    } else if (e.incomplete || !IsScannedRoot(e.root)) {
      row.firstColumn = L"Not Deleted";
      row.outcome = Outcome::NotDeleted;
      ++FailedItems;
    } else {
      planned.push_back(i);
      plan.push_back({e.risk, e.root, e.subKey, DeletedValueName(e), e.valueData, e.category, IsWholeKeyRecord(e)});
    }
  }
  if (plan.empty()) return true;
  // Like a fix, the delete keeps a backup of what it removes.
  FixOutcome outcome =
      FixRowsWithBackup(plan, RegBackUPCM::BackupPath(backupFolder, platform::system().localTime()));
  for (std::size_t k = 0; k < planned.size(); ++k) {
    Row& row = rows_[planned[k]];
    bool deleted = outcome.rows[k] == FixResult::Fixed;
    row.firstColumn = deleted ? L"Deleted" : L"Not Deleted";
    row.outcome = deleted ? Outcome::Deleted : Outcome::NotDeleted;
    ++(deleted ? RestoredItems : FailedItems);
  }
  if (!outcome.backupWritten) RegBrizel::ShowMessage(LanguageTable[147], platform::kMbOk | platform::kMbIconError);
  return outcome.backupWritten;
}

bool RestoreSession::SaveBackupFile() {
  RegBackUPCM writer;
  // The pair keeps its name: only the twin's own extension goes.
  writer.FilePath(std::wstring_view(TwinPath_).substr(0, TwinPath_.size() - BackupTwinReader::kTwinExtension.size()));
  writer.ReplaceExistingPair(true);
  for (auto& row : rows_) {
    const auto& e = row.entry;
    // The twin's own record of each entry goes along: the registry no
    // longer holds what the backup was taken of.
    writer.AddNew_Raw_Capture(e.raw);
    writer.AddNew_Entry(row.firstColumn, e.root, e.subKey, e.valueName, e.valueData, e.category);
  }
  // A rewrite that would leave out a record loses it from the backup: the
  // old pair stays instead.
  int refused = 0, incomplete = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) refused += writer.EntryKept(i) ? 0 : 1;
  // Written again, a damaged record would read as whole, with its cut value.
  for (auto& row : rows_) incomplete += row.entry.incomplete ? 1 : 0;
  if (incomplete > 0) {
    RegBrizel::ShowMessage(LanguageTable[171] + L"\r\n" + std::to_wstring(incomplete) + L" " + LanguageTable[170],
                           platform::kMbOk | platform::kMbIconError);
    return false;
  }
  if (refused > 0) {
    RegBrizel::ShowMessage(LanguageTable[171] + L"\r\n" + std::to_wstring(refused) + L" " + LanguageTable[174],
                           platform::kMbOk | platform::kMbIconError);
    return false;
  }
  if (writer.DoBackUP()) return true;
  RegBrizel::ShowMessage(LanguageTable[171], platform::kMbOk | platform::kMbIconError);
  return false;
}

bool RestoreSession::DeleteAndUpdate(std::wstring_view backupFolder) {
  if (!DeleteCheckedRows(backupFolder)) return false;
  return SaveBackupFile();
}

Report RestoreSession::report() const {
  return {TotalItems, IgnoredItems, FailedItems, RestoredItems, TotalItems - RestoredItems};
}

void RestoreSession::Reset() {
  TwinPath_.clear();
  BackupFormat_ = 0;
  rows_.clear();
  TotalItems = FailedItems = RestoredItems = IgnoredItems = 0;
}

std::wstring RestoreMessage(int restored, int notRestored, int notRestoredEntry) {
  if (notRestored <= 0) return LanguageTable[126];
  return std::to_wstring(restored) + L" " + LanguageTable[kRestoredCountEntry] + L"\r\n" +
         std::to_wstring(notRestored) + L" " + LanguageTable[notRestoredEntry];
}

bool HiddenKeySequence::press(int key) {
  if (key == kKeys[0]) {
    FirstKeySeen = true;
    SecondKeySeen = false;
  } else if (key == kKeys[1] && FirstKeySeen) {
    SecondKeySeen = true;
  } else if (key == kKeys[2] && FirstKeySeen && SecondKeySeen) {
    return true;
  } else {
    FirstKeySeen = SecondKeySeen = false;
  }
  return false;
}

}  // namespace RestoreManager
