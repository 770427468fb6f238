/*
 * Two steps lie behind a choice here: loading a language file into the shared LanguageTable, then
 * setting captions again from that table. A click in the list does both for this window and the
 * main one; the button loads the file again and stores its name if that worked.
 */
#include "regscrub/LangForm_win32.h"

#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "forms/Dialogs.h"
#include "regscrub/MainForm_win32.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"

using namespace forms;
using RegBrizel::LanguageTable;

LangForm::LangForm(MainForm& main) : main_(main) {
  Width = 5610;
  Height = 3520;
  BorderStyle = Border::Sizable;
  MaxButton = false;
  BackColor = 0xFFFFFF;
  add(Label1, {.Left = 360, .Top = 120, .Width = 4815, .Height = 375, .BackTransparent = true});
  add(LangFilesList, {.Left = 240, .Top = 840, .Width = 5055, .Height = 1650});
  add(SaveLangCB, {.Left = 240, .Top = 2570, .Width = 5055, .Height = 495});
  // The load comes first, because both caption calls read the table it fills. After a failed load
  // they still run, with whatever the table then holds.
  LangFilesList.onClick = [this] {
    LoadChosenLanguage();
    LoadLangFormLang();
    main_.LangMainForm();
  };
  SaveLangCB.onClick = [this] {
    // The choice is kept only when its file loads: a broken file must not
    // become the language of every later start.
    if (LoadChosenLanguage()) SaveLang();
    // Reached after a failed load too: LoadChosenLanguage has shown its message by then, and the
    // stored setting stays as it was.
    close();
  };
}

void LangForm::onLoad() {
  LoadLangFormLang();
  for (auto& name : LanguageChoice::LanguageFiles(RegBrizel::ProgramFolder)) LangFilesList.addItem(name);
}

void LangForm::LoadLangFormLang() {
  Label1.setCaption(LanguageTable[998]);
  setCaption(LanguageTable[998]);
  SaveLangCB.setCaption(LanguageTable[997]);
}

std::wstring LangForm::selectedFile() const {
  // A negative index means no row is selected; the name is then empty.
  int i = LangFilesList.listIndex();
  return i < 0 ? std::wstring() : LangFilesList.list(i);
}

bool LangForm::LoadChosenLanguage() {
  const std::wstring path = RegBrizel::ProgramFolder + L"\\Lang\\" + selectedFile();
  if (FileString::LoadLanguageFile(path) == 0) return true;
  msgBox(LanguageTable[137], platform::kMbOk | platform::kMbIconError);
  return false;
}

void LangForm::SaveLang() {
  SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, selectedFile());
}
