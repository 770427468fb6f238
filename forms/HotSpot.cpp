/*
 * Draws the form's own picture plus a focus mark, and leads mouse, Space and Enter to one click()
 * that checks the control's state.
 */
#include "forms/HotSpot.h"

#include "forms/EnterKey.h"
#include "forms/FormBeneath.h"

namespace forms {

void HotSpot::ucCreated() { takeEnterKey(hwnd_); }

void HotSpot::click() {
  if (enabled_ && visible_ && onClick) onClick();
}

// Space clicks when it comes up, as on a push button; Enter at once.
void HotSpot::ucKeyDown(int key, int) {
  if (key == VK_SPACE) spaceHeld_ = true;
  if (key == VK_RETURN) click();
}

void HotSpot::ucKeyUp(int key, int) {
  // A release counts only if Space also went down here and the focus stayed in between.
  if (key != VK_SPACE || !spaceHeld_) return;
  spaceHeld_ = false;
  click();
}

void HotSpot::ucFocus(bool gained) {
  if (!gained) spaceHeld_ = false;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void HotSpot::ucPaint(HDC dc) {
  paintParentBeneath(hwnd_, dc);
  if (!hwnd_ || GetFocus() != hwnd_) return;
  SIZE s = clientSize();
  RECT mark{2, 2, s.cx - 2, s.cy - 2};
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  DrawFocusRect(dc, &mark);
}

}  // namespace forms
