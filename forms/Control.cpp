#include "forms/Control.h"

#include <mutex>
#include <unordered_map>

#include "common/Twips.h"
#include "forms/Controls.h"
#include "forms/Form.h"

namespace forms {

namespace {
// Which control each window is. It is looked up for every notification,
// colour and drawing message a control sends its form, many for each row
// a list draws: a window property would cost a trip to the window server
// each time under Wine, the table costs none.
std::mutex windowsLock;
std::unordered_map<HWND, Control*>& controlsByWindow() {
  static std::unordered_map<HWND, Control*> table;
  return table;
}
}  // namespace

int shiftState() {
  return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

int mouseButtons(WPARAM wp) {
  return ((wp & MK_LBUTTON) ? 1 : 0) | ((wp & MK_RBUTTON) ? 2 : 0) | ((wp & MK_MBUTTON) ? 4 : 0);
}

Control::~Control() {
  if (backBrush_) DeleteObject(backBrush_);
  if (form_) form_->forget(*this);
  if (registered_) {
    std::lock_guard lock(windowsLock);
    auto it = controlsByWindow().find(registered_);
    if (it != controlsByWindow().end() && it->second == this) controlsByWindow().erase(it);
  }
  if (hwnd_) DestroyWindow(hwnd_);
}

wchar_t Control::accessKeyOf(std::wstring_view caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] == L'&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(towlower(caption[i + 1]));
  }
  return 0;
}

void Control::apply(const Props& p) {
  left_ = p.Left;
  top_ = p.Top;
  width_ = p.Width;
  height_ = p.Height;
  caption_ = p.Caption;
  enabled_ = p.Enabled;
  visible_ = p.Visible;
  if (p.ForeColor) fore_ = *p.ForeColor, ownColours_ = true;
  if (p.BackColor) back_ = *p.BackColor, ownColours_ = true;
  if (p.Font) font_ = *p.Font;
  toolTip_ = p.ToolTipText;
}

RECT Control::pixelRect() const {
  int l = Twips::toPixels(left_), t = Twips::toPixels(top_);
  return RECT{l, t, l + Twips::toPixels(width_), t + Twips::toPixels(height_)};
}

HWND Control::makeWindow(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle) {
  RECT r = pixelRect();
  id_ = form_ ? form_->nextControlId() : 0;
  style |= WS_CHILD | (visible_ ? WS_VISIBLE : 0) | (enabled_ ? 0 : WS_DISABLED);
  hwnd_ = CreateWindowExW(exStyle, className, caption_.c_str(), style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) return nullptr;
  {
    std::lock_guard lock(windowsLock);
    if (registered_) controlsByWindow().erase(registered_);
    registered_ = hwnd_;
    controlsByWindow()[hwnd_] = this;
  }
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font_)), FALSE);
  if (form_ && !toolTip_.empty()) form_->setToolTip(*this, toolTip_);
  return hwnd_;
}

LRESULT Control::childColour(UINT msg, HDC dc, HWND child, Colour back, HBRUSH& brush) {
  if (Control* c = fromWindow(child))
    if (HBRUSH b = c->reflectColour(dc)) return reinterpret_cast<LRESULT>(b);
  if (msg != WM_CTLCOLORSTATIC && msg != WM_CTLCOLORBTN) return 0;
  if (!brush) brush = CreateSolidBrush(resolveColour(back));
  SetBkColor(dc, resolveColour(back));
  return reinterpret_cast<LRESULT>(brush);
}

Control* Control::fromWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  std::lock_guard lock(windowsLock);
  auto it = controlsByWindow().find(hwnd);
  // A control whose window has gone (its form was closed) is no longer
  // that window's, whatever window now has the same handle.
  return it != controlsByWindow().end() && it->second->hwnd_ == hwnd ? it->second : nullptr;
}

void Control::repaintArea() {
  // A control drawn on a picture box repaints its part of the box.
  if (auto* box = dynamic_cast<PictureBox*>(container_)) {
    if (box->hwnd_) {
      RECT r = pixelRect();
      InvalidateRect(box->hwnd_, &r, FALSE);
    }
    return;
  }
  // A hidden form is painted whole when it is shown; marking its parts
  // before that (a layout moves every control) only costs calls.
  if (form_ && form_->hwnd() && IsWindowVisible(form_->hwnd())) {
    RECT r = pixelRect();
    InvalidateRect(form_->hwnd(), &r, FALSE);
  }
}

bool Control::hitTest(POINT p) const {
  RECT r = pixelRect();
  return visible_ && PtInRect(&r, p);
}

void Control::move(int left, int top, int width, int height) {
  if (windowless()) repaintArea();
  left_ = left, top_ = top, width_ = width, height_ = height;
  if (hwnd_) {
    RECT r = pixelRect();
    MoveWindow(hwnd_, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  if (windowless()) repaintArea();
}

namespace {

// What ShowWindow(SW_HIDE) does to a child window, except that the part of
// the parent it uncovers is erased with the parent's next paint rather than
// at once: under Wine that erase costs as much as painting the window.
void hideChildWindow(HWND hwnd) {
  if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE)) return;
  SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_DEFERERASE);
  // The keyboard focus goes back to the parent, as when hidden the usual way.
  if (GetFocus() == hwnd) SetFocus(GetParent(hwnd));
}

}  // namespace

void Control::setVisible(bool visible) {
  visible_ = visible;
  if (hwnd_) {
    if (visible || !(GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_CHILD))
      ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    else
      hideChildWindow(hwnd_);
  }
  if (windowless()) repaintArea();
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  enabledChanged();
}

void Control::enabledChanged() {
  if (hwnd_) EnableWindow(hwnd_, enabled_);
  if (windowless()) repaintArea();
}

void Control::setCaption(std::wstring caption) {
  caption_ = std::move(caption);
  captionChanged();
}

void Control::captionChanged() {
  if (hwnd_) SetWindowTextW(hwnd_, caption_.c_str());
  if (windowless()) repaintArea();
}

void Control::setForeColor(Colour c) {
  fore_ = c;
  ownColours_ = true;
  colourChanged();
}

void Control::setBackColor(Colour c) {
  back_ = c;
  ownColours_ = true;
  colourChanged();
}

void Control::colourChanged() {
  if (backBrush_) DeleteObject(backBrush_), backBrush_ = nullptr;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  if (windowless()) repaintArea();
}

void Control::setFont(FontSpec font) {
  font_ = std::move(font);
  fontChanged();
}

void Control::fontChanged() {
  if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font_)), TRUE);
  if (windowless()) repaintArea();
}

void Control::setToolTipText(std::wstring text) {
  toolTip_ = std::move(text);
  if (form_ && hwnd_) form_->setToolTip(*this, toolTip_);
}

void Control::setFocus() {
  if (hwnd_) SetFocus(hwnd_);
}

void Control::onAccessKey() {
  if (enabled_ && onClick) onClick();
}

HBRUSH Control::reflectColour(HDC dc) {
  if (!ownColours_) return nullptr;
  SetTextColor(dc, resolveColour(fore_));
  SetBkColor(dc, resolveColour(back_));
  if (!backBrush_) backBrush_ = CreateSolidBrush(resolveColour(back_));
  return backBrush_;
}

}  // namespace forms
