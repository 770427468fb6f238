#pragma once
// Windowless controls: the form draws them on its own surface, under the
// windowed controls. Labels can be clicked (links); the others cannot.

#include "forms/Control.h"
#include "forms/Controls.h"

namespace forms {

class Label : public Control {
 public:
  bool WordWrap = true;

 protected:
  void apply(const Props& p) override;
  bool windowless() const override { return true; }
  void draw(HDC dc) override;
  // A label's access key takes the focus to the control placed after it.
  void onAccessKey() override;

 private:
  int alignment_ = 0;
  bool transparent_ = false;
};

// Style: 0 rectangle, 1 square, 2 oval, 3 circle. BackColor fills it
// unless it is transparent; ForeColor is the border.
class Shape : public Control {
 public:
  bool Filled = false;
  int BorderWidth = 1;

 protected:
  void apply(const Props& p) override;
  bool windowless() const override { return true; }
  void draw(HDC dc) override;
  RECT drawnRect() const override;

 private:
  int kind_ = 0;
};

// A line from (Left, Top) to (Left + Width, Top + Height), in ForeColor.
class Line : public Control {
 protected:
  bool windowless() const override { return true; }
  void draw(HDC dc) override;
  RECT drawnRect() const override;
  bool hitTest(POINT) const override { return false; }
};

class Image : public Control {
 public:
  bool Stretch = false;
  const Picture& picture() const { return picture_; }
  void setPicture(Picture picture);

 protected:
  void apply(const Props& p) override;
  bool windowless() const override { return true; }
  void draw(HDC dc) override;
  RECT drawnRect() const override;

 private:
  Picture picture_;
};

// A frame that the form draws: an etched box with its caption, filled with
// its BackColor, under the labels and other controls placed in it (a
// windowed frame would hide windowless labels inside it).
class DrawnFrame : public Frame {
 protected:
  bool windowless() const override { return true; }
  void create(HWND) override {}
  void draw(HDC dc) override;
  bool hitTest(POINT) const override { return false; }
};

}  // namespace forms
