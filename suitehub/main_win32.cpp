// suitehub's entry point: the language first, then one copy at a time, the
// sounds, and the launcher.
#include <windows.h>

#include "common/PlaySoundsM.h"
#include "forms/Form.h"
#include "suitehub/Launcher_win32.h"
#include "suitehub/core/Main_ModuleM.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The program folder and the title of message boxes come first: the
  // language's failure message needs them.
  Main_ModuleM::SetProductConstants();
  Launcher launcher;
  Main_ModuleM::LoadStartupLanguage([&launcher] { launcher.ApplyLauncherLanguage(); });

  // A second copy ends after its language load (so that a failure message
  // can show first), without touching the running copy. The handle stays
  // open for the life of the process.
  HANDLE single = CreateMutexW(nullptr, TRUE, L"Local\\Zentravio.suitehub.SingleCopy");
  if (!single || GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  PlaySoundsM::InitSoundPaths(Main_ModuleM::ProgramFolder);
  forms::run(launcher);
  CloseHandle(single);
  return 0;
}
