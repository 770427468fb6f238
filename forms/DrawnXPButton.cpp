/*
 * Mouse, key and focus events change a few flags and ask for a repaint; ucPaint turns those flags
 * into the look. Clicks come from ucClick, from Enter going down and from Space coming up, and all
 * end in click(), which does nothing while the button is disabled. Hovering also runs a timer,
 * since leaving the window is found by polling.
 */
#include "forms/DrawnXPButton.h"

#include <utility>

#include "forms/EnterKey.h"
#include "forms/FormBeneath.h"
#include "forms/Graphics.h"

namespace forms {

namespace {

// The XP button's frame and its greyed caption.
constexpr COLORREF kFrame = RGB(0x00, 0x3C, 0x74);
constexpr COLORREF kGreyCaption = RGB(0xA1, 0xA1, 0x92);

// Blends each colour byte on its own in whole numbers: 0 mixed with 255 at 20 percent gives 51.
// The percentage must stay within 0 to 100, or a byte would spill into its neighbour.
COLORREF mix(COLORREF a, COLORREF b, int percentOfB) {
  auto part = [&](int shift) {
    int x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
    return static_cast<COLORREF>((x * (100 - percentOfB) + y * percentOfB) / 100) << shift;
  };
  return part(0) | part(8) | part(16);
}

TRIVERTEX vertex(int x, int y, COLORREF c) {
  // Gradient vertices hold 16 bits per colour, so the byte goes in the upper half: 0xFF becomes
  // 0xFF00.
  return TRIVERTEX{x, y, static_cast<COLOR16>(GetRValue(c) << 8), static_cast<COLOR16>(GetGValue(c) << 8),
                   static_cast<COLOR16>(GetBValue(c) << 8), 0};
}

}  // namespace

void DrawnXPButton::ucCreated() { takeEnterKey(hwnd_); }

void DrawnXPButton::setGradient(Colour top, Colour bottom) {
  top_ = top, bottom_ = bottom;
  repaint();
}

void DrawnXPButton::setShowFocusRect(bool show) {
  showFocusRect_ = show;
  repaint();
}

void DrawnXPButton::repaint() {
  // No erasing is needed, because ucPaint covers the whole client area in one copy.
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void DrawnXPButton::enabledChanged() {
  UserControl::enabledChanged();
  // Drops a press in progress, so a Space released later finds spaceHeld_ false and does not
  // click. setHover also stops the timer.
  if (!enabled_) pressed_ = spaceHeld_ = false, setHover(false);
  repaint();
}

void DrawnXPButton::click() {
  if (enabled_ && onClick) onClick();
}

void DrawnXPButton::setHover(bool over) {
  // Called on every mouse move; without this test each one would restart the timer and repaint.
  if (hover_ == over) return;
  hover_ = over;
  // The window learns of the pointer's leaving by a look every 50 ms.
  if (over)
    startTick(50);
  else
    stopTick();
  repaint();
}

void DrawnXPButton::ucMouseDown(int button, int, int, int) {
  if (button != 1) return;
  pressed_ = pressedInside_ = true;
  repaint();
}

void DrawnXPButton::ucMouseMove(int, int, int x, int y) {
  SIZE s = clientSize();
  const bool inside = x >= 0 && y >= 0 && x < s.cx && y < s.cy;
  setHover(inside);
  // Dragging off the button shows it released, but pressed_ stays set, so coming back shows it
  // pressed again.
  if (pressed_ && inside != pressedInside_) {
    pressedInside_ = inside;
    repaint();
  }
}

void DrawnXPButton::ucMouseUp(int button, int, int, int) {
  if (button != 1 || !pressed_) return;
  pressed_ = pressedInside_ = false;
  repaint();
}

void DrawnXPButton::ucKeyDown(int key, int) {
  if (key == VK_RETURN) return click();
  // A held key repeats; only the first Space counts.
  if (key != VK_SPACE || spaceHeld_) return;
  spaceHeld_ = pressed_ = true;
  repaint();
}

void DrawnXPButton::ucKeyUp(int key, int) {
  if (key != VK_SPACE || !spaceHeld_) return;
  spaceHeld_ = pressed_ = false;
  repaint();
  // Comes last, so the handler runs with the button already released.
  click();
}

void DrawnXPButton::ucFocus(bool gained) {
  // The key's release will go to another window, so the press is cancelled without a click.
  if (!gained && spaceHeld_) spaceHeld_ = pressed_ = false;
  repaint();
}

void DrawnXPButton::ucTick() {
  POINT p;
  if (GetCursorPos(&p) && WindowFromPoint(p) != hwnd_) setHover(false);
}

void DrawnXPButton::ucPaint(HDC target) {
  SIZE s = clientSize();
  if (s.cx <= 0 || s.cy <= 0) return;
  // Drawn off the screen first: the corners show the form beneath, and a
  // button that is drawn piece by piece on the screen flickers.
  HDC dc = CreateCompatibleDC(target);
  // Made from target, not dc: a new memory context holds a monochrome bitmap, and one compatible
  // with it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(target, s.cx, s.cy);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  paintParentBeneath(hwnd_, dc);

  COLORREF top = resolveColour(top_), bottom = resolveColour(bottom_);
  if (pressedLook()) std::swap(top, bottom);
  if (hover_ && !pressed_ && enabled_) top = mix(top, RGB(255, 255, 255), 20), bottom = mix(bottom, RGB(255, 255, 255), 20);
  if (!enabled_) top = mix(top, RGB(0xF5, 0xF4, 0xEA), 60), bottom = mix(bottom, RGB(0xF5, 0xF4, 0xEA), 60);
  // The region leaves out its right and bottom edges, hence the extra pixel. Clipping to it keeps
  // the form's picture in the corners.
  HRGN face = CreateRoundRectRgn(0, 0, s.cx + 1, s.cy + 1, 7, 7);
  SelectClipRgn(dc, face);
  TRIVERTEX corners[2] = {vertex(0, 0, top), vertex(s.cx, s.cy, bottom)};
  GRADIENT_RECT span{0, 1};
  GradientFill(dc, corners, 2, &span, 1, GRADIENT_FILL_RECT_V);
  SelectClipRgn(dc, nullptr);
  HBRUSH frame = CreateSolidBrush(enabled_ ? kFrame : kGreyCaption);
  FrameRgn(dc, face, frame, 1, 1);
  DeleteObject(frame);
  DeleteObject(face);

  // The caption, centred; pressed, it moves a pixel down and right.
  const int shift = pressedLook() ? 1 : 0;
  RECT text{4 + shift, 2 + shift, s.cx - 4 + shift, s.cy - 2 + shift};
  HGDIOBJ oldFont = SelectObject(dc, fontHandle(font_));
  RECT measured = text;
  DrawTextW(dc, caption_.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
  const int height = measured.bottom - measured.top;
  // DrawTextW centres only single lines vertically, so a wrapped caption is centred by hand. In a
  // button 33 high the box is 29 high; a caption of 13 moves down by 8. One that is too tall
  // starts at the top.
  if (height < text.bottom - text.top) text.top += (text.bottom - text.top - height) / 2;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled_ ? resolveColour(fore_) : kGreyCaption);
  DrawTextW(dc, caption_.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK);
  SelectObject(dc, oldFont);

  if (showFocusRect_ && enabled_ && hwnd_ && GetFocus() == hwnd_) {
    RECT mark{3, 3, s.cx - 3, s.cy - 3};
    // The dotted pattern takes its colours from the context and is drawn by XOR, so black and
    // white invert alternate pixels.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &mark);
  }
  BitBlt(target, 0, 0, s.cx, s.cy, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace forms
