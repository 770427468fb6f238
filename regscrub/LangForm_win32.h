#pragma once
// The language window: lists the language files, applies a chosen one at
// once to itself and to the main window, and saves the choice for every
// program of the suite.

#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/XPLook.h"

class MainForm;

class LangForm : public forms::Form {
 public:
  explicit LangForm(MainForm& main);

  forms::Label Label1;
  forms::ListBox LangFilesList;
  forms::XPButton SaveLangCB;

  void LoadLangFormLang();
  // False when the file could not be loaded (message shown).
  bool LoadChosenLanguage();
  void SaveLang();

 protected:
  void onLoad() override;

 private:
  std::wstring selectedFile() const;
  MainForm& main_;
};
