#pragma once
// An invisible click area over a form's picture that the keyboard reaches
// too: Tab gives it the focus, a dotted rectangle shows where it is, and
// Enter or Space clicks it, as they click a focused button. Only the focus
// needs a window of its own; the window shows what the form paints beneath
// it, so that nothing of it is seen but the focus mark.
//
//   add(Image5, {.Left = 4920, .Top = 3480, .Width = 4695, .Height = 855, .Visible = false});
//   Image5.onClick = [this] { StartRow(2); };

#include "forms/UserControl.h"

namespace forms {

class HotSpot : public UserControl {
 protected:
  void ucCreated() override;
  void ucClick() override { click(); }
  void ucKeyDown(int key, int shift) override;
  void ucKeyUp(int key, int shift) override;
  void ucFocus(bool gained) override;
  void ucPaint(HDC dc) override;
  HCURSOR ucCursor() override { return mouseIcon_; }

 private:
  void click();
  bool spaceHeld_ = false;
};

}  // namespace forms
