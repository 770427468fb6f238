// tweaker's entry point: the language slice, then the policy window.
#include <windows.h>

#include "privacy/tweaker/TweakerForm_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return RunTweakerProgram(); }
