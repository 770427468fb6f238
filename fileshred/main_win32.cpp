// fileshred's entry point: the wizard, its language, and the message loop.
#include <windows.h>

#include "fileshred/Wizard_win32.h"
#include "fileshred/core/Module1.h"
#include "forms/Form.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  Module1::SetProductConstants();
  frmMain wizard;
  wizard.show();
  Module1::LoadStartupLanguage([&wizard] { wizard.ApplyTexts(); });
  forms::run(wizard);
  return 0;
}
