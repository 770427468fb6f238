// webscrub's entry point: the start procedure of the cleaner window.
#include <windows.h>

#include "privacy/privscrub/CleanerForm_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return RunCleanerProgram(CleanerVariant::Web); }
