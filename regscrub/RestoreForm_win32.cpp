/*
 * Fills a check-box list from the backup folder and runs restore, delete and open commands on it
 * from one menu, which also pops up on a right click. rowFiles_ runs parallel to the list rows, so
 * both must change together. The commands go through busy_, which drops a second command and
 * postpones a close while one is running. Whole restores drive a hidden ResListForm per backup,
 * which learns its backup from the global SelectedBackupName. OpenBackupList alternates between
 * this list and the visible restore manager until one of them is left for good.
 */
#include "regscrub/RestoreForm_win32.h"

#include "platform/files.h"
#include "platform/ui.h"
#include "regscrub/ResListForm_win32.h"
#include "regscrub/backup/BackupList.h"
#include "regscrub/backup/RestoreSession.h"
#include "regscrub/core/Globals.h"

using namespace forms;
using namespace WindowHelpers;
using RegBrizel::LanguageTable;

namespace {

void ensureBackupFolder() {
  if (!platform::files().exists(RegBrizel::BackupFolder)) platform::files().createDirectories(RegBrizel::BackupFolder);
}

}  // namespace

RestoreForm::RestoreForm() {
  Width = 7200;
  Height = 4800;
  BorderStyle = Border::Sizable;

  lvwRegBackups.CheckBoxes = true;
  add(lvwRegBackups, {.Left = 0, .Top = 0, .Width = 7000, .Height = 4000});

  checkCommands().addTo(mnuFile, lvwRegBackups);
  mnuFile.add(mnuRestore, L"");
  mnuFile.add(RestoreManMC, L"");
  mnuFile.addSeparator();
  mnuFile.add(DeleteMC, L"");
  mnuFile.addSeparator();
  mnuFile.add(mnuClose, L"");
  setMenuBar({&mnuFile});

  // A whole-backup restore lets messages run: meanwhile nothing else starts
  // and the window stays.
  auto work = [this](void (RestoreForm::*command)()) {
    // Only this is captured, so each handler can keep its own copy of the lambda after the
    // constructor ends.
    busy_.run([this, command] { (this->*command)(); }, [this] { close(); });
  };
  mnuRestore.onClick = [work] { work(&RestoreForm::Restore_Click); };
  RestoreManMC.onClick = [work] { work(&RestoreForm::EditRestoreMan); };
  DeleteMC.onClick = [work] { work(&RestoreForm::Delete_Click); };
  mnuClose.onClick = [this] {
    if (busy_.mayClose()) close();
  };
  // Ticking a box also selects its row, so the commands that work on the selection, such as
  // EditRestoreMan, act on the row last ticked.
  lvwRegBackups.onItemCheck = [this](int i) { lvwRegBackups.setSelectedIndex(i); };
  lvwRegBackups.onRightClick = [this](int) { mnuFile.popup(*this); };
}

RestoreForm::~RestoreForm() = default;

CheckCommands RestoreForm::checkCommands() { return {CheckItemMC, UncheckItemMC, CheckAllMC, UncheckAllMC}; }

void RestoreForm::onLoad() {
  LoadRFLang();
  LoadBKFiles();
}

void RestoreForm::LoadRFLang() {
  setCaption(L(1009));
  mnuFile.setCaption(L(153));
  checkCommands().applyLanguage();
  mnuRestore.setCaption(L(154));
  RestoreManMC.setCaption(L(155));
  DeleteMC.setCaption(L(156));
  mnuClose.setCaption(L(44));
}

void RestoreForm::LoadBKFiles() {
  // Three equal columns with 120 units kept free: a width of 7000 gives 6880 / 3 = 2293 each. In a
  // very narrow window they stop shrinking at 300.
  const int third = std::max(300, (scaleWidth() - 120) / 3);
  for (int entry : {166, 167, 168}) lvwRegBackups.addColumn(L(entry), third);
  lvwRegBackups.clear();
  rowFiles_.clear();
  for (auto& entry : BackupList::ListBackups(RegBrizel::BackupFolder)) {
    int i = lvwRegBackups.addItem(L(551) + L" #" + std::to_wstring(entry.number));
    lvwRegBackups.setSubItem(i, 1, entry.dateText);
    lvwRegBackups.setSubItem(i, 2, entry.sizeText);
    // Pushed in the same pass as addItem, so that index i means the same backup in both.
    rowFiles_.push_back(entry.fileName);
  }
  onResize();
  if (lvwRegBackups.count() == 0) {
    // Set before the close, because OpenBackupList asks for it right after load() and then never
    // shows the window.
    noBackups_ = true;
    RegBrizel::ShowMessage(L(120), platform::kMbOk);
    close();
  }
}

bool RestoreForm::onQueryUnload() { return busy_.mayClose(); }

void RestoreForm::onResize() {
  if (!loaded()) return;
  lvwRegBackups.move(0, 0, scaleWidth(), scaleHeight());
}

bool RestoreForm::CheckSel() {
  for (int i = lvwRegBackups.count(); i-- > 0;)
    if (lvwRegBackups.checked(i)) return true;
  return false;
}

// The two counters are totals over all checked backups of this run, so they start again at zero. A
// backup that the manager cannot open is skipped and adds nothing to them.
bool RestoreForm::RestoreFiles() {
  ensureBackupFolder();
  bool any = false;
  failedEntries_ = restoredEntries_ = 0;
  for (int i = 0; i < lvwRegBackups.count() && i < static_cast<int>(rowFiles_.size()); ++i) {
    if (!lvwRegBackups.checked(i) || rowFiles_[i].empty()) continue;
    // Must precede ShowRestore, which reads the name from this global.
    RegBrizel::SelectedBackupName = rowFiles_[i];
    // The restore manager does the work without ever being shown.
    ResListForm manager;
    if (!manager.ShowRestore()) continue;
    // RestoreChecked handles checked rows only, so a whole restore has to check every row first.
    manager.CheckAll();
    manager.RestoreChecked();
    failedEntries_ += manager.session().FailedItems;
    restoredEntries_ += manager.session().RestoredItems;
    any = true;
  }
  return any;
}

void RestoreForm::Restore_Click() {
  if (lvwRegBackups.count() == 0) return;
  if (!CheckSel()) {
    RegBrizel::ShowMessage(L(125), platform::kMbOk | platform::kMbIconError);
    return;
  }
  if (!RestoreFiles()) return;
  // Entries that could not be written back must not pass for restored: the
  // user opens the backup in the restore manager to see which they are.
  RegBrizel::ShowMessage(
      RestoreManager::RestoreMessage(restoredEntries_, failedEntries_, 172),
      platform::kMbOk | (failedEntries_ > 0 ? platform::kMbIconWarning : platform::kMbIconInformation));
}

void RestoreForm::EditRestoreMan() {
  int i = lvwRegBackups.selectedIndex();
  if (lvwRegBackups.count() == 0 || i < 0 || i >= static_cast<int>(rowFiles_.size()) || rowFiles_[i].empty()) return;
  // Stored before the close, since OpenBackupList reads it once the window is gone. From the menu
  // this runs inside busy_, so the close is put off until the command has returned.
  backupToEdit_ = rowFiles_[i];
  close();
}

void RestoreForm::Delete_Click() {
  if (!CheckSel()) {
    RegBrizel::ShowMessage(L(125), platform::kMbOk | platform::kMbIconError);
    return;
  }
  // The second button, No, is the default, so a stray Enter deletes nothing.
  if (RegBrizel::ShowMessage(L(127) + L"\r\n" + L(128), platform::kMbYesNo | platform::kMbDefButton2) !=
      platform::kIdYes)
    return;
  if (!platform::files().exists(RegBrizel::BackupFolder)) {
    ensureBackupFolder();
    return;
  }
  // Backwards, so that removing row i moves only rows already visited; forwards, the row after a
  // deleted one would be passed over.
  for (int i = lvwRegBackups.count(); i-- > 0;) {
    if (!lvwRegBackups.checked(i) || i >= static_cast<int>(rowFiles_.size())) continue;
    if (BackupList::DeleteBackup(RegBrizel::BackupFolder, rowFiles_[i])) {
      lvwRegBackups.removeItem(i);
      rowFiles_.erase(rowFiles_.begin() + i);
    } else {
      // A backup that is still there stays in sight, marked.
      lvwRegBackups.setSubItem(i, 1, L(169));
      lvwRegBackups.setItemForeColor(i, kRed);
    }
  }
}

void OpenBackupList(Form* owner) {
  for (;;) {
    std::wstring edit;
    {
      // The list lives in its own block and is destroyed before the manager opens. The name is
      // copied out because backupToEdit returns a reference into the form.
      RestoreForm list;
      list.load();
      if (list.noBackups()) return;
      list.showModal(owner);
      edit = list.backupToEdit();
    }
    if (edit.empty()) return;
    RegBrizel::SelectedBackupName = edit;
    ResListForm manager;
    if (!manager.ShowRestore()) return;
    manager.showModal(owner);
    if (!manager.reopenBackupList()) return;
  }
}
