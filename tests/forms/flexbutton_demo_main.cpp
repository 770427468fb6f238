// Shows every look of the multi-style button on one window.
#include <windows.h>

#include "FlexButtonDemoForm.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  FlexButtonDemoForm form;
  return forms::run(form);
}
