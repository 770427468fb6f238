#pragma once
// fileshred's main window: a borderless four-page wizard. Page 0 chooses
// between wiping files and wiping folders, page 1 lists the files (only the
// ticked ones are shredded), page 2 holds the pass count and the options,
// page 3 starts the run, shows its progress and lists each file's result.

#include <array>
#include <string>
#include <vector>

#include "fileshred/ConfirmForm_win32.h"
#include "fileshred/core/Shredder.h"
#include "fileshred/core/clsShredder.h"
#include "forms/CommonControls.h"
#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"

class frmMain : public forms::Form {
 public:
  frmMain();

  forms::FlexButtonControl FlexButton6;  // ends the program at once
  forms::FlexButtonControl FlexButton7;  // minimises
  forms::FlexButtonControl FlexButton2;  // Back
  forms::FlexButtonControl FlexButton1;  // Next
  forms::FlexButtonControl FlexButton3;  // Exit
  forms::Label Title;

  // Page 0
  forms::Label Label2, Label3;
  forms::OptionButton Option1, Option2;
  // Page 1
  forms::Label Label1;
  forms::ListView Files;
  forms::FlexButtonControl cmdSelect, FlexButton4, FlexButton5;  // Add, Remove, Clear
  // Page 2
  forms::Frame fmCommon1;
  forms::Label lblCommon1, lblCommon0;
  std::array<forms::OptionButton, 4> optPasses;
  forms::TextBox Custom_Text;
  forms::CheckBox Check1, chkScatter, chkAttributes;
  // Page 3
  forms::Label Label4, Label5, lblCommon2;
  forms::FlexButtonControl cmdShred, cmdCancel;
  forms::ProgressBar pbProgress;
  forms::ListView Results;

  frmDialog Dialog;

  int page() const { return page_; }
  bool running() const { return running_; }
  bool p_Dialog() const { return p_Dialog_; }
  void set_p_Dialog(bool off) { p_Dialog_ = off; }

  void ApplyTexts();
  // Adds a file to the list, unticked.
  void AddFile(const std::wstring& path);
  // The pass count that the options give; nullopt (after message 725)
  // when the custom count is not valid.
  std::optional<int> PassCount(bool tell = true);
  // The engine's settings as the options stand.
  Shredder WipeSettings();

 protected:
  void onLoad() override;
  bool onQueryUnload() override;
  void onUnload() override;

 private:
  void ShowPage(int page);
  void Next();
  void Back();
  void Add();
  void StartShred();
  std::wstring cmdShredgo(const std::wstring& fle, int passes);
  void SetConfirmationOff(bool off);
  void Custom_Text_Change();
  void LockWindow(bool locked);

  std::array<std::vector<forms::Control*>, 4> pages_;
  // What each row of Files stands for, row by row.
  std::vector<std::wstring> paths_;
  clsShredder cShred;
  int page_ = 0;
  bool p_Dialog_ = false;
  bool running_ = false;
  bool cancel_ = false;
  bool endAtOnce_ = false;
  ::Picture background_;
};
