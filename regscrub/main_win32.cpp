// regscrub's entry point: one copy at a time, the start procedure, then the
// splash window, which loads and later shows the main window.
#include <windows.h>

#include "forms/Form.h"
#include "regscrub/MainForm_win32.h"
#include "regscrub/SplashForm_win32.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A second copy ends at once, without a message and without touching the
  // running one. The handle stays open for the life of the process.
  HANDLE single = CreateMutexW(nullptr, TRUE, L"Local\\Zentravio.regscrub.SingleCopy");
  if (!single || GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  RegBrizel_Main_ModuleM::Start();
  MainForm main;
  SplashForm splash(main);
  splash.show();
  if (!splash.hwnd() || !main.hwnd()) {
    CloseHandle(single);
    return 1;
  }
  // The program ends when the main window closes; the splash window only
  // leads to it.
  forms::run(main, false);
  RegBrizel_ScanEngineM::ClearProgramData();
  CloseHandle(single);
  return 0;
}
