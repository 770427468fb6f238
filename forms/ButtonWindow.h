#pragma once
// The window glue that the suite's drawn buttons (multi-style, gradient,
// themed) share: the window's mouse input and size go to the portable
// button, its image goes on the screen, and its shape and caption reach
// the window the same way. `Button` is the portable button class; each
// control passes its own button object, which lives as long as it does.

#include <string_view>
#include <utility>

#include "forms/CanvasText.h"
#include "forms/Graphics.h"
#include "forms/UserControl.h"

namespace forms {

template <class Button>
class ButtonWindow : public UserControl {
 public:
  // Every property and event of the button itself.
  Button& button() { return button_; }
  const Button& button() const { return button_; }

 protected:
  explicit ButtonWindow(Button& button) : button_(button) {}

  void ucMouseDown(int button, int shift, int x, int y) override {
    button_.mouseDown(button, shift, static_cast<float>(x), static_cast<float>(y));
  }
  void ucMouseMove(int button, int shift, int x, int y) override {
    button_.mouseMove(button, shift, static_cast<float>(x), static_cast<float>(y));
  }
  void ucMouseUp(int button, int shift, int x, int y) override {
    button_.mouseUp(button, shift, static_cast<float>(x), static_cast<float>(y));
  }
  void ucResize() override {
    SIZE s = clientSize();
    button_.resized(s.cx, s.cy);
  }
  void ucPaint(HDC dc) override { canvas_win32::present(dc, button_.image()); }

  // Paints the window now, not at the next turn of the loop.
  void repaintNow() {
    if (hwnd_) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  // Gives the window this shape; the window owns the region from here on.
  void setShape(HRGN region) {
    if (!hwnd_) {
      DeleteObject(region);
      return;
    }
    if (!SetWindowRgn(hwnd_, region, TRUE)) DeleteObject(region);
  }
  // The size of one line of the caption in this font.
  static std::pair<int, int> lineSize(std::wstring_view text, const FontSpec& font) {
    SIZE s = canvas_win32::measureLine(fontHandle(font), text);
    return {s.cx, s.cy};
  }
  // Keeps the control's Caption and Font as the button changed them.
  void takeNotice(std::wstring_view name, const std::wstring& caption, const FontSpec& font) {
    if (name == L"Caption") caption_ = caption;
    if (name == L"Font") font_ = font;
  }

 private:
  Button& button_;
};

}  // namespace forms
