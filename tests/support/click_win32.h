#pragma once
// A press and release of the left button in the middle of a control of a
// form: drawn controls are clicked on their form, windowed ones (buttons of
// our own) in their window.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "forms/Form.h"

namespace testing_support {

inline void clickOn(forms::Form& form, forms::Control& control) {
  const std::wstring& caption = control.caption();
  ASSERT_TRUE(control.visible()) << std::string(caption.begin(), caption.end()) << " is hidden";
  HWND target = control.hwnd() ? control.hwnd() : form.hwnd();
  RECT r = control.pixelRect();
  if (control.hwnd()) r = RECT{0, 0, r.right - r.left, r.bottom - r.top};
  LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(target, WM_LBUTTONUP, 0, at);
}

}  // namespace testing_support
