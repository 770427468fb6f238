#pragma once
// Helpers for window tests: letting messages run until a condition holds,
// real mouse input, and (from screenshot_win32.h) screenshots of a window.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/screenshot_win32.h"

namespace window_test {

// Lets messages run (through `pump`) until done() holds or ms have passed.
template <typename Done, typename Pump>
bool runUntil(Done done, Pump pump, DWORD ms = 2000) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > ms) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    pump();
  }
  return true;
}

// Screenshots come from the suite's one screenshot helper.
using testing_support::artifactsFolder;
using testing_support::grab;
using testing_support::saveBmp;
using testing_support::Shot;

inline POINT centreOnScreen(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// One step of mouse input; a move goes to the point of the screen.
inline INPUT mouseEvent(DWORD flags, POINT screen = {}) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_MOVE) {
    in.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
    in.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  return in;
}

// Real input, as the mouse would give it: the system turns it into the
// window's messages, with the button state that goes with them.
inline void mouseInput(DWORD flags, POINT screen = {}) {
  INPUT in = mouseEvent(flags, screen);
  SendInput(1, &in, sizeof(in));
}

// A real left click at a point of the screen: the pointer moves there, the
// button goes down and up, and `pump` lets the window take each step.
template <typename Pump>
void mouseClick(POINT screen, Pump pump) {
  mouseInput(MOUSEEVENTF_MOVE, screen);
  runUntil([] { return false; }, pump, 80);
  mouseInput(MOUSEEVENTF_LEFTDOWN);
  runUntil([] { return false; }, pump, 30);
  mouseInput(MOUSEEVENTF_LEFTUP);
}

}  // namespace window_test
