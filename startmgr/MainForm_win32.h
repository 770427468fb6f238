#pragma once
// startmgr's list window: two buttons choose the Run entries of the current
// user or of the machine, the list shows them with their program icons, and
// three buttons create, edit and delete an entry. The File menu pops up
// when the pointer crosses the menu mark of the skin; the Edit menu on a
// right click in the list.

#include <string>
#include <vector>

#include "forms/CommonControls.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"
#include "startmgr/core/Options.h"
#include "startmgr/core/RunKeys.h"

class MainForm : public forms::Form {
 public:
  MainForm();

  forms::FlexButtonControl FlexButton6, FlexButton7;
  forms::FlexButtonControl CurrentUserCB, AllUserCB;
  forms::TabStrip TabStrip;
  forms::ListView ListView;
  forms::FlexButtonControl CreateKeyCB, EditKeyCB, DelKeyCB;
  forms::ImageList ImageList;

  // 1 the current user, 2 the machine.
  int SelectedTab() const { return tab_; }
  void SelectTab(int tab);
  // Reads the selected tab's Run key again and fills the list.
  void Relist();
  void LoadMainFLang();
  void ApplyLook(const Options::Values& options);
  // One turn of the refresh timer: removes the rows whose entry has gone
  // and adds the entries that have no row. False when the key could not be
  // read (the user has been told).
  // Skipped while a message box or modal window of the program is open.
  bool RefreshTick();
  // The delete question (entry 325, or a built-in one when that is empty)
  // with the entry's name.
  static std::wstring DeleteQuestion(const std::wstring& question, const std::wstring& name);

  // The entries the rows show, in row order; empty for the placeholder row.
  const std::vector<RunKeys::RunEntry>& Rows() const { return rows_; }
  // False while the selected tab's key cannot be read: the list is empty
  // and takes no changes.
  bool Writable() const { return readable_; }

  void cmdCreate();
  void cmdModify();
  void cmdDelete();
  // Hides the window and stops the refresh.
  void cmdClose();

 protected:
  void onLoad() override;
  void onMouseMove(const forms::MouseEvent& e) override;
  bool onQueryUnload() override;

 private:
  static constexpr int kListWidth = 9495;  // twips
  void fitCommandColumn();
  void Display_Keys();
  void addRow(const RunKeys::RunEntry& entry, bool markNew);
  void sortRows();
  void updateButtons();
  void reportUnreadable(long code);

  int tab_ = 2;
  int lastMoveX_ = -1;  // of the last pointer move on the window's surface
  void pressTabButton();
  std::vector<RunKeys::RunEntry> rows_;
  bool readable_ = true;
  int sortColumn_ = -1;
  bool sortDescending_ = false;
  int defaultImage_ = -1;
};
