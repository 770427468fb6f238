#pragma once
// The restore manager: the entries of one backup in a check-box list, the
// restore of the checked ones with its report, and two delete commands that
// a sequence of function keys reveals. What it does to the registry and the
// backup pair is RestoreManager::RestoreSession's; this window shows it.

#include <string>

#include "forms/CommonControls.h"
#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "regscrub/WindowHelpers_win32.h"
#include "regscrub/backup/RestoreSession.h"

class ResListForm : public forms::Form {
 public:
  ResListForm();
  ~ResListForm() override;

  // Reads the backup named by RegBrizel::SelectedBackupName into the list,
  // without showing the window. False (after message 144, the window
  // unloaded) when its twin is missing or of unknown format.
  bool ShowRestore();
  void DoRestore();
  // Restores the checked rows and shows the Finish link.
  void RestoreChecked();
  void CheckAll();
  void LoadRestFormLang();

  // True when the window was left through the menu's Exit, which takes the
  // user back to the backup list.
  bool reopenBackupList() const { return reopenBackupList_; }
  RestoreManager::RestoreSession& session() { return session_; }

  // Controls.
  forms::ListView RestoreLV;
  forms::Image Down_LabelPic;
  forms::Label CheckAllLCB, UnCheckAllLCB, RestoreLCB, FinishLCB, ExitLCB;
  forms::Label StaticsL;
  forms::Line StaticsLine;
  struct ReportRow {
    forms::Image picture;
    forms::Label label;
    forms::Label value;
  };
  // total, ignored, failed, restored, not restored
  ReportRow ReportRows[5];

  forms::Menu OptionsMC;
  forms::MenuItem CheckItemMC, UnCheckItemMC, CheckAllMC, UnCheckAllMC, RestoreMC, DeleteMC, Del_UpdateMC,
      JumpRegEditMC, ExitMC;

 protected:
  void onLoad() override;
  void onResize() override;
  bool onQueryUnload() override;
  void onUnload() override;
  void onKeyDown(int key, int shift) override;

 private:
  void Restore_Click();
  void Delete_Click(bool update);
  void ShowFinishLink();
  void ShowReport();
  void ClearReport();
  void JumpRegEdit();
  bool AnyChecked();
  void syncChecks();
  void showRows();
  void ResetState();
  // Runs a walk; the window closes only after it.
  void walk(const std::function<void()>& work);
  void leave(bool toBackupList);
  WindowHelpers::CheckCommands checkCommands();

  RestoreManager::RestoreSession session_;
  RestoreManager::HiddenKeySequence keys_;
  forms::ImageList ImageList2{23, 16};
  bool reopenBackupList_ = false;
  bool columnsAdded_ = false;
  BusyWork busy_;
};
