#pragma once
// The ignore-list editor: the entries of Ignore.txt in a list, a text box
// to add one, and Apply to write the list back. Add and Remove change only
// the list in the window; closing without Apply discards them.

#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "regscrub/core/IgnoreList.h"

class IgnoreForm : public forms::Form {
 public:
  IgnoreForm();

  forms::Label lblInfo;
  forms::ListBox lstIgnore;
  forms::Label lblString;
  forms::TextBox txtString;
  forms::FlexButtonControl cmdRemove, cmdAdd, cmdApply;
  forms::Menu mnuFile;
  forms::MenuItem mnuAdd, mnuRemove, mnuClose;

  // Sets the window's texts from the language table.
  void LoadIgnoreFLang();

 protected:
  void onLoad() override;

 private:
  void Add_Click();
  void Remove_Click();
  void cmdApply_Click();
  void lstIgnore_MouseDown(const forms::MouseEvent& e);
  void lstIgnore_MouseUp(const forms::MouseEvent& e);

  IgnoreList list_;
};
