// sysprobe's entry point: the window first, then the language table.
#include <windows.h>

#include "sysprobe/SysprobeForm_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return RunSysprobeProgram(); }
