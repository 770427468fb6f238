// netboost's entry point: the main window first, then the language.
#include <windows.h>

#include "forms/Form.h"
#include "netboost/NetBoost_win32.h"
#include "netboost/SpeedSystemForm_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  SpeedSystemForm main;
  NetBoost::Start(main);
  if (!main.hwnd()) return 1;
  return forms::run(main, false);
}
