#pragma once
// proclist's window: the running processes with each program's small icon,
// its folder and its id; a check box adds the processes whose program file
// cannot be read; a right-click menu refreshes the list or ends the
// selected process after a confirmation.

#include "forms/CommonControls.h"
#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "proclist/cGetFileIcon_win32.h"
#include "proclist/core/cproclist.h"

class Form1 : public forms::Form {
 public:
  Form1();

  forms::FlexButtonControl FlexButton2;  // "-"
  forms::FlexButtonControl FlexButton1;  // "X"
  forms::ListView ListView1;
  forms::ImageList ImageList1;
  forms::Shape Shape1;
  forms::CheckBox Check1;
  forms::Label Label2;
  forms::Label Label1, NUMPROC;
  // The list's right-click menu.
  forms::Menu k;
  forms::MenuItem R, t;

  cproclist PROCLIST;
  cGetFileIcon Icons{ImageList1};

  void ApplyTexts();
  // Empties the list and scans again.
  void Scan();
  // The two menu operations.
  void Command2_Click();
  void Command1_Click();

  // The confirmation and the failure message of ending a process.
  // The window's own texts, which the language file's entries 630 to 633
  // replace.
  static constexpr wchar_t kShowSystem[] = L"Show System Processes";
  static constexpr wchar_t kCount[] = L"Number of Processes:";
  static constexpr wchar_t kRefresh[] = L"&Refresh List of Processes";
  static constexpr wchar_t kTerminate[] = L"&Terminate Process";
  static constexpr wchar_t kConfirm[] = L"Sind Sie sicher, dass Sie diesen Prozess beenden m\u00f6chten?";
  static constexpr wchar_t kConfirmTitle[] = L"Prozess beenden";
  static constexpr wchar_t kNotEnded[] = L"Der Prozess konnte nicht beendet werden.";

 protected:
  void onLoad() override;
  void onUnload() override;
  void onKeyDown(int key, int shift) override;

 private:
  void PROCLIST_CurrentProcess(const std::wstring& File, const std::wstring& Path, std::int32_t ID);
};
