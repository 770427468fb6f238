#pragma once
// suitehub's language window: a click on a language file shows its texts
// at once in the launcher, the tray menu and this window; Save keeps the
// choice for every program of the suite.

#include <string>

#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/Form.h"

class Launcher;

class LangForm : public forms::Form {
 public:
  explicit LangForm(Launcher& launcher);

  forms::Label Label1;
  forms::ListBox File1;  // the *.lng files of the Lang folder
  forms::Label Label2;
  forms::Button SaveLangCB;

  // Loads the chosen file; false (and a message) when it does not load.
  bool Lang();
  void ApplyLangFormLanguage();

 protected:
  void onLoad() override;

 private:
  std::wstring selectedFile() const;
  Launcher& launcher_;
};
