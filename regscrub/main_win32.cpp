// regscrub's entry point: one copy at a time, the start procedure, then the
// splash window, which leads to the main window.
#include <windows.h>

#include "regscrub/SplashForm_win32.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // A second copy ends at once, without a message and without touching the
  // running one. The handle stays open for the life of the process.
  HANDLE single = CreateMutexW(nullptr, TRUE, L"Local\\Zentravio.regscrub.SingleCopy");
  if (!single || GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  RegBrizel_Main_ModuleM::Start();
  if (!SplashForm::Show(instance)) {
    CloseHandle(single);
    return 1;
  }

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  CloseHandle(single);
  return 0;
}
