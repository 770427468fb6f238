/*
 * The button's state and behaviour live in core_, and this code ties it to a window and a form.
 * Properties set on the control are passed to core_; core_ calls back through the Core hooks,
 * which use owner_ to reach the timer, focus, mouse capture and window shape. Caption, font and
 * enabled state are held on both sides, so a change on one side must be copied to the other.
 */
#include "forms/FlexButtonControl.h"

#include "forms/Form.h"
#include "forms/MousePointer.h"

namespace forms {

// The base is constructed before core_, so during its constructor the reference points to an
// object that does not exist yet and may only be stored.
FlexButtonControl::FlexButtonControl() : ButtonWindow(core_), core_(*this) {
  core_.placedNew(L"", FontSpec{});
  core_.onClick = [this] {
    // Looked up at each click, so a handler may be set or replaced after construction.
    if (onClick) onClick();
  };
}

FlexButtonControl::~FlexButtonControl() {
  // Runs while the control's members still exist, so any hook core_ calls from here can still use
  // owner_.
  core_.destroyed();
  if (cursor_) DestroyCursor(cursor_);
}

void FlexButtonControl::apply(const Props& p) {
  Control::apply(p);
  core_.DisableRefresh();
  // Properties left out are not passed on, so core_ keeps its own values for them. Caption and
  // enabled state are always passed.
  if (p.Style) core_.setButtonType(p.Style);
  if (p.Font) core_.setFont(*p.Font);
  if (p.BackColor) core_.setBackColor(*p.BackColor);
  if (p.ForeColor) core_.setForeColor(*p.ForeColor);
  if (p.Picture) core_.setPictureNormal(p.Picture);
  core_.setCaption(caption_);
  core_.setEnabled(enabled_);
  // Read back because core_ may be using its own font when none was given.
  font_ = core_.font();
}

// Here the values flow the other way: core_ reads the bag, then the control's copies are brought
// into line.
void FlexButtonControl::readProperties(const PropertyBag& bag) {
  core_.readProperties(bag);
  caption_ = core_.caption();
  enabled_ = core_.enabled();
  font_ = core_.font();
  if (hwnd_) core_.Refresh();
}

void FlexButtonControl::writeProperties(PropertyBag& bag) const { core_.writeProperties(bag); }

void FlexButtonControl::captionChanged() {
  if (core_.caption() != caption_) core_.setCaption(caption_);
}

void FlexButtonControl::enabledChanged() {
  if (core_.enabled() != enabled_) core_.setEnabled(enabled_);
}

void FlexButtonControl::fontChanged() { core_.setFont(font_); }

void FlexButtonControl::colourChanged() {
  core_.setBackColor(back_);
  core_.setForeColor(fore_);
}

bool FlexButtonControl::pointerOver() const {
  POINT p;
  // A window lying over the button counts as the pointer being elsewhere.
  return hwnd_ && GetCursorPos(&p) && WindowFromPoint(p) == hwnd_;
}

void FlexButtonControl::ucShow(bool shown) {
  if (shown) core_.shown();
  else core_.hidden();
}

// A see-through button copies what its form shows beneath it, which the
// form only shows once it is on the screen: copy again then.
void FlexButtonControl::formShown() {
  // IsWindowVisible is also false while a parent is hidden, when there would be nothing on the
  // screen to copy.
  if (core_.buttonType() == 11 && hwnd_ && IsWindowVisible(hwnd_)) core_.Refresh();
}

// A custom pointer made from the button's pointer picture; its clear parts
// (icons) let the screen through.
HCURSOR FlexButtonControl::customCursor() {
  const Picture& icon = core_.mouseIcon();
  // The cursor is kept until the picture changes, so repeated requests do not create new ones. No
  // picture gives a null cursor.
  if (icon == cursorSource_) return cursor_;
  if (cursor_) DestroyCursor(cursor_);
  cursorSource_ = icon;
  cursor_ = icon ? cursorFromPicture(*icon) : nullptr;
  return cursor_;
}

HCURSOR FlexButtonControl::ucCursor() {
  // The hand wins over any mousePointer value; values not listed below give no cursor.
  if (core_.handPointer()) return LoadCursorW(nullptr, IDC_HAND);
  switch (core_.mousePointer()) {
    case 99: return customCursor();
    case 2: return LoadCursorW(nullptr, IDC_CROSS);
    case 3: return LoadCursorW(nullptr, IDC_IBEAM);
    case 11: return LoadCursorW(nullptr, IDC_WAIT);
  }
  return nullptr;
}

// --- the button's hooks -----------------------------------------------------

std::uint32_t FlexButtonControl::Core::systemColour(int index) const { return GetSysColor(index); }

std::uint32_t FlexButtonControl::Core::parentBackColour() const {
  return owner_.form_ ? resolveColour(owner_.form_->BackColor) : GetSysColor(COLOR_BTNFACE);
}

void FlexButtonControl::Core::setOverTimer(bool running) {
  if (running) owner_.startTick(3);
  else owner_.stopTick();
}

void FlexButtonControl::Core::presentNow() { owner_.repaintNow(); }

void FlexButtonControl::Core::imageChanged() {
  // Only marks the window for painting, so several changes before the next paint cost one repaint.
  if (owner_.hwnd_) InvalidateRect(owner_.hwnd_, nullptr, FALSE);
}

void FlexButtonControl::Core::moveFocus(bool forward) {
  if (!owner_.hwnd_ || !owner_.form_) return;
  // The last argument asks for the previous control, hence the negation.
  if (HWND next = GetNextDlgTabItem(owner_.form_->hwnd(), owner_.hwnd_, !forward)) SetFocus(next);
}

void FlexButtonControl::Core::setInputEnabled(bool enabled) {
  // Set directly, not through the control's own setter, because the change comes from core_ and
  // need not be sent back.
  owner_.enabled_ = enabled;
  if (owner_.hwnd_) EnableWindow(owner_.hwnd_, enabled);
}

void FlexButtonControl::Core::applyShape(const WindowShape& shape) {
  if (!owner_.hwnd_) return;
  HRGN region = shape.ellipse ? CreateEllipticRgn(0, 0, shape.width, shape.height)
                              : CreateRectRgn(0, 0, shape.width, shape.height);
  for (auto [x, y] : shape.removed) {
    // Cuts one pixel out of the window: (3, 0) removes the rectangle 3, 0, 4, 1.
    HRGN dot = CreateRectRgn(x, y, x + 1, y + 1);
    CombineRgn(region, region, dot, RGN_DIFF);
    DeleteObject(dot);
  }
  owner_.setShape(region);
}

void FlexButtonControl::Core::captureMouse() {
  if (owner_.hwnd_) SetCapture(owner_.hwnd_);
}

void FlexButtonControl::Core::notice(std::wstring_view key) {
  // Keeps the copy equal to core_'s text; captionChanged compares the two to decide whether to
  // pass a caption on.
  if (key == L"TX") owner_.caption_ = caption();
  if (key == L"FONT") owner_.font_ = font();
}

PixelRect FlexButtonControl::Core::measureText(std::wstring_view text, const FontSpec& font, PixelRect layout) const {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, fontHandle(font));
  RECT r{layout.left, layout.top, layout.right, layout.bottom};
  // Draws nothing: it fits r to the text, wrapping at the layout's width. The length is passed
  // because a view need not end in a null.
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {r.left, r.top, r.right, r.bottom};
}

// The caption is drawn by the system's text call into a copy of the image,
// which then comes back with the text on it.
void FlexButtonControl::Core::drawText(PixelCanvas& canvas, std::wstring_view text, const FontSpec& font,
                                       PixelRect box, std::uint32_t colour) {
  if (text.empty()) return;
  canvas_win32::drawText(canvas, fontHandle(font), [&](HDC dc) {
    SetTextColor(dc, colour);
    RECT r{box.left, box.top, box.right, box.bottom};
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
  });
}

// Steps that fail are skipped: the button then shows what it had.
void FlexButtonControl::Core::grabBackdrop(PixelCanvas& backdrop) {
  HWND self = owner_.hwnd_;
  HWND parent = self ? GetParent(self) : nullptr;
  if (!parent) return;
  RECT r;
  GetWindowRect(self, &r);
  // Turns both corners from screen to parent client coordinates, the origin that GetDC(parent)
  // uses below.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  int w = r.right - r.left, h = r.bottom - r.top;
  SetWindowPos(self, nullptr, 0, 0, w, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateWindow(parent);
  // Lets waiting messages run before the copy, so other handlers can run in the middle of this
  // method.
  doEvents();
  HDC parentDc = GetDC(parent);
  HDC mem = CreateCompatibleDC(parentDc);
  // Top-down rows match the order of backdrop's pixels, so one index serves both below.
  BITMAPINFO bi = topDownInfo(backdrop.width(), backdrop.height());
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(parentDc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, backdrop.width(), backdrop.height(), parentDc, r.left, r.top, SRCCOPY);
    // GDI may queue drawing; the copy must be finished before the bits are read directly.
    GdiFlush();
    auto* px = static_cast<std::uint32_t*>(bits);
    // The bitmap holds red in the high colour byte, the canvas in the low one: 0xFF0000 becomes
    // 0x0000FF. The mask clears the unused top byte.
    for (size_t i = 0; i < backdrop.pixels().size(); ++i) backdrop.pixels()[i] = swapRedBlue(px[i]) & 0xFFFFFF;
    SelectObject(mem, old);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(parent, parentDc);
  // Outside the dib test, so the button regains its height even when no bitmap could be made.
  SetWindowPos(self, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int FlexButtonControl::Core::screenDpi() const {
  HDC dc = GetDC(nullptr);
  int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  return dpi;
}

}  // namespace forms
