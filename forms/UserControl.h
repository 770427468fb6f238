#pragma once
// The base of controls that draw themselves (the suite's buttons). The
// layer decodes the window's messages once and calls one virtual handler
// per kind of input; control authors override what they need.

#include "common/PropertyBag.h"
#include "forms/Control.h"

namespace forms {

class UserControl : public Control {
 public:
  // Saved properties: a control registers each property once and walks that
  // table both ways.
  virtual void readProperties(const PropertyBag& bag) {}
  virtual void writeProperties(PropertyBag& bag) const {}

 protected:
  void create(HWND parent) override;

  // Mouse buttons: 1 left, 2 right, 4 middle (a mask while moving); shift:
  // 1 shift, 2 control, 4 alt. Coordinates are client pixels.
  virtual void ucMouseDown(int button, int shift, int x, int y) {}
  virtual void ucMouseMove(int button, int shift, int x, int y) {}
  virtual void ucMouseUp(int button, int shift, int x, int y) {}
  // The left button went down and came up over the control.
  virtual void ucClick() {}
  // A double click; it takes the place of the second click.
  virtual void ucDblClick() {}
  virtual void ucKeyDown(int key, int shift) {}
  virtual void ucKeyUp(int key, int shift) {}
  virtual void ucKeyPress(int ch) {}
  virtual void ucFocus(bool gained) {}
  virtual void ucResize() {}
  virtual void ucShow(bool shown) {}
  virtual void ucPaint(HDC dc) {}
  virtual void ucTick() {}
  virtual void ucCreated() {}
  // The pointer over the control; nullptr for the arrow.
  virtual HCURSOR ucCursor() { return nullptr; }

  // The tick timer. Asking again for the interval that already runs leaves
  // it running as it is (no system call, the countdown goes on).
  void startTick(int milliseconds);
  void stopTick();
  bool isDefault() const;
  SIZE clientSize() const;

 private:
  static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  bool clickArmed_ = false;
  int tickMs_ = 0;  // the running tick's interval, 0 while none runs
};

}  // namespace forms
