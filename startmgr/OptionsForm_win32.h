#pragma once
// startmgr's options window: whether new entries are announced at start.
// The other options of the INI file are kept as they are when it saves.

#include "forms/Controls.h"
#include "forms/Form.h"
#include "startmgr/core/Options.h"

class OptionsForm : public forms::Form {
 public:
  OptionsForm();

  forms::Frame Frame4;
  forms::CheckBox ckOtherAlert;
  forms::Button cmdSave, cmdClose;

 protected:
  void onLoad() override;

 private:
  void cmdSave_Click();
  Options::Values values_;
};
