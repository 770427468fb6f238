#include "suitehub/LangForm_win32.h"

#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "forms/Dialogs.h"
#include "suitehub/Launcher_win32.h"
#include "suitehub/core/Main_ModuleM.h"

using namespace forms;
using Main_ModuleM::LanguageTable;

LangForm::LangForm(Launcher& launcher) : launcher_(launcher) {
  Caption = L"Please Select Your language.";
  Width = 4800;
  Height = 3900;
  BorderStyle = Border::Fixed;
  MinButton = false;
  add(Label1, {.Left = 240, .Top = 120, .Width = 4215, .Height = 255, .Caption = L"Please Select Your language."});
  add(File1, {.Left = 240, .Top = 480, .Width = 4215, .Height = 1935});
  add(Label2, {.Left = 240, .Top = 2520, .Width = 4215, .Height = 255, .Caption = L"BY"});
  add(SaveLangCB, {.Left = 240, .Top = 2880, .Width = 4215, .Height = 495,
                   .Caption = L"&Save this  language as sefualt language."});
  File1.onClick = [this] {
    // A preview: the texts change now, the setting only on Save.
    Lang();
    launcher_.SysTray.ApplyTrayMenuLanguage();
    ApplyLangFormLanguage();
  };
  SaveLangCB.onClick = [this] {
    const std::wstring name = selectedFile();
    // A file that does not load is not kept: it would fail every later
    // start of every program. With none chosen there is nothing to load (and
    // no failure to report): the setting is emptied, and the next start
    // falls back to the default file.
    if (name.empty() || Lang())
      SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, name);
    close();
  };
}

void LangForm::onLoad() {
  ApplyLangFormLanguage();
  for (auto& name : LanguageChoice::LanguageFiles(Main_ModuleM::ProgramFolder)) File1.addItem(name);
}

void LangForm::ApplyLangFormLanguage() {
  Label1.setCaption(LanguageTable[998]);
  Label2.setCaption(LanguageTable[999]);
  SaveLangCB.setCaption(LanguageTable[997]);
}

std::wstring LangForm::selectedFile() const {
  int i = File1.listIndex();
  return i < 0 ? std::wstring() : File1.list(i);
}

bool LangForm::Lang() {
  if (Main_ModuleM::LoadLanguage(selectedFile(), [this] { launcher_.ApplyLauncherLanguage(); }) == 0) return true;
  msgBox(L"Failed to load the new language.", platform::kMbOk | platform::kMbIconError);
  return false;
}
