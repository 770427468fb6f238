// memscrub's entry point: the window first, then the language, whose texts
// the window takes on once loaded.
#include <windows.h>

#include "forms/Form.h"
#include "memscrub/MainForm_win32.h"
#include "memscrub/core/Module1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  Module1::SetProgramFolder();
  MainForm form;
  form.show();
  Module1::LoadStartupLanguage([&form] { form.ApplyCaptions(); });
  return forms::run(form);
}
