#pragma once
// Helpers for window tests that open modal windows: an action run from
// inside the next modal loop, and the form that a modal loop shows.

#include <windows.h>

#include <functional>

#include "forms/Form.h"

namespace window_test {

// Runs `action` once from inside the next modal loop (a window that the
// click under test opens), while the test waits for the click to return.
inline std::function<void()>& pendingModalAction() {
  static std::function<void()> action;
  return action;
}
inline void CALLBACK runModalAction(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto action = std::move(pendingModalAction());
  pendingModalAction() = nullptr;
  if (action) action();
}
inline void whenModal(std::function<void()> action) {
  pendingModalAction() = std::move(action);
  SetTimer(nullptr, 0, 400, runModalAction);
}

// The form of a visible top-level window of this thread, of the given kind.
template <typename F>
F* shownForm() {
  F* found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        if (auto* f = dynamic_cast<F*>(forms::Form::fromWindow(h)); f && IsWindowVisible(h)) *reinterpret_cast<F**>(lp) = f;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace window_test
