#pragma once
// A push button drawn in the XP style of the XPLook buttons that some
// windows were designed with: a rounded frame around a top-to-bottom
// gradient, the caption centred on it in the button's ForeColor and Font.
// Each window gives its buttons their own gradient; hovering lightens the
// face and pressing turns the gradient round. It takes the focus like a
// system button, shows it with a dotted rectangle, and clicks on Enter,
// on Space (when it comes up) and on its access key.
//
//   add(Label3, {.Left = 480, .Top = 3480, .Width = 1575, .Height = 495, .Caption = L"Software",
//                .ForeColor = 0xFFFFFF, .Font = tahoma(9.75, true)});
//   Label3.setGradient(4210752, 0);

#include "forms/UserControl.h"

namespace forms {

class DrawnXPButton : public UserControl {
 public:
  // The face's colours at its top and bottom edge.
  void setGradient(Colour top, Colour bottom);
  Colour gradientTop() const { return top_; }
  Colour gradientBottom() const { return bottom_; }
  // False leaves out the dotted focus rectangle (the focus still moves).
  void setShowFocusRect(bool show);
  bool pressedLook() const { return pressed_ && (pressedInside_ || spaceHeld_); }

 protected:
  void ucMouseDown(int button, int shift, int x, int y) override;
  void ucMouseMove(int button, int shift, int x, int y) override;
  void ucMouseUp(int button, int shift, int x, int y) override;
  void ucCreated() override;
  void ucClick() override { click(); }
  void ucKeyDown(int key, int shift) override;
  void ucKeyUp(int key, int shift) override;
  void ucFocus(bool gained) override;
  void ucTick() override;
  void ucPaint(HDC dc) override;
  void captionChanged() override { repaint(); }
  void enabledChanged() override;
  void fontChanged() override { repaint(); }
  void colourChanged() override { repaint(); }

 private:
  void click();
  void repaint();
  void setHover(bool over);

  Colour top_ = RGB(0xFF, 0xFF, 0xFF), bottom_ = RGB(0xD6, 0xD0, 0xC5);
  bool showFocusRect_ = true;
  bool hover_ = false, pressed_ = false, pressedInside_ = false, spaceHeld_ = false;
};

}  // namespace forms
