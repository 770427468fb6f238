// proclist's entry point: the window first (its load scans the processes),
// then the language, whose texts the window takes on once loaded.
#include <windows.h>

#include "forms/Form.h"
#include "proclist/Form1_win32.h"
#include "proclist/core/Main_ModuleM.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  Main_ModuleM::SetProgramFolder();
  Form1 form;
  form.show();
  Main_ModuleM::LoadStartupLanguage([&form] { form.ApplyTexts(); });
  return forms::run(form);
}
