#pragma once
// startmgr's hidden menu holder: the File and Edit menus that pop up over
// the list window, and the refresh timer that keeps the list in step with
// the Run key while the window is shown.

#include <string>

#include "forms/Form.h"
#include "forms/Menu.h"
#include "forms/Timer.h"

class MenuForm : public forms::Form {
 public:
  MenuForm();

  forms::Menu mnuFile, mnuEdit;
  forms::MenuItem mnuOpen, mnuOptions, mnuExit;
  forms::MenuItem mnuCreateKey, mnuDeleteKey, mnuModifyKey;
  forms::Timer Timer;

  void LoadMenuFLang();
  // Takes the interval from [Other] Speed; "NONE" stops the refresh.
  void ApplySpeed(const std::wstring& speed);
  void StopRefresh() { Timer.setEnabled(false); }
  // File > Show: shows the list window, relists it and starts the refresh.
  void Show();
  void OpenOptions();

 protected:
  void onLoad() override;

 private:
  void Timer_Timer();
  bool ticking_ = false;
};
