// startmgr's entry point: the start procedure, then the list window's
// message loop.
#include <windows.h>

#include "forms/Form.h"
#include "startmgr/MainForm_win32.h"
#include "startmgr/MenuForm_win32.h"
#include "startmgr/StartUp_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  if (!main.hwnd()) return 1;
  return forms::run(main, false);
}
