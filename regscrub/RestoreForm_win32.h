#pragma once
// The backup list: one row per backup in the backup folder, from which the
// user restores whole backups, deletes backups, or opens one backup in the
// restore manager.

#include <string>
#include <vector>

#include "forms/CommonControls.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "regscrub/WindowHelpers_win32.h"

class RestoreForm : public forms::Form {
 public:
  RestoreForm();
  ~RestoreForm() override;

  void LoadRFLang();
  void LoadBKFiles();
  // Restores every checked backup whole; true when at least one was.
  // failedEntries() then counts the entries that could not be written back.
  bool RestoreFiles();
  int failedEntries() const { return failedEntries_; }
  bool CheckSel();
  // Chooses the selected backup for the restore manager and closes the
  // list; OpenBackupList then opens the manager.
  void EditRestoreMan();

  // True when the folder held no backup: the window does not open.
  bool noBackups() const { return noBackups_; }
  // The backup to open in the restore manager once the list has closed;
  // empty when the list was closed otherwise.
  const std::wstring& backupToEdit() const { return backupToEdit_; }
  // The export file name kept with each row (the list view's row order).
  const std::vector<std::wstring>& rowFiles() const { return rowFiles_; }

  forms::ListView lvwRegBackups;
  forms::Menu mnuFile;
  forms::MenuItem CheckItemMC, UncheckItemMC, CheckAllMC, UncheckAllMC, mnuRestore, RestoreManMC, DeleteMC, mnuClose;

 protected:
  void onLoad() override;
  void onResize() override;
  bool onQueryUnload() override;

 private:
  void Restore_Click();
  void Delete_Click();
  WindowHelpers::CheckCommands checkCommands();

  std::vector<std::wstring> rowFiles_;
  bool noBackups_ = false;
  int failedEntries_ = 0, restoredEntries_ = 0;
  std::wstring backupToEdit_;
  BusyWork busy_;
};

// Opens the backup list modally over `owner`. Choosing a backup for the
// restore manager closes the list and opens the manager; the manager's menu
// Exit brings the list back, freshly loaded.
void OpenBackupList(forms::Form* owner);
