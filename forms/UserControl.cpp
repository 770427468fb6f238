/*
 * Turns the messages of one shared window class into calls of virtual handlers. create makes the
 * window and then calls the created, resize and show handlers itself; from then on windowProc
 * finds the object for a window and handle picks the handler. A press, its capture and the release
 * together decide a click. The tick timer remembers its interval, so that a repeated start changes
 * nothing.
 */
#include "forms/UserControl.h"

#include <windowsx.h>

#include "forms/EnterKey.h"
#include "forms/Form.h"

namespace forms {

namespace {
const wchar_t kClass[] = L"ZentravioUserControl";
constexpr UINT_PTR kTickId = 1;

}  // namespace

void UserControl::create(HWND parent) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
  }
  // The window text stays empty: the control handles its own access key.
  std::wstring caption = std::move(caption_);
  caption_.clear();
  makeWindow(parent, kClass, WS_TABSTOP | WS_CLIPSIBLINGS);
  // A new window has no timer yet; an interval left from an earlier window would make startTick
  // return without starting one.
  tickMs_ = 0;
  caption_ = std::move(caption);
  if (!hwnd_) return;
  ucCreated();
  ucResize();
  if (visible_) ucShow(true);
}

LRESULT CALLBACK UserControl::windowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = static_cast<UserControl*>(Control::fromWindow(h));
  // Until hwnd_ is set, messages get the default handling, so no handler is called from here
  // before the control knows its window.
  if (!self || !self->hwnd_) return DefWindowProcW(h, msg, wp, lp);
  return self->handle(msg, wp, lp);
}

LRESULT UserControl::handle(UINT msg, WPARAM wp, LPARAM lp) {
  // The macros keep the sign: with the mouse captured, a position left of or above the control is
  // negative.
  int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  switch (msg) {
    case WM_GETDLGCODE: {
      // Enter reaches the control as a key and a character, as it reaches
      // a focused push button; the dialog manager would make it a click of
      // the form's default button instead.
      auto* key = reinterpret_cast<const MSG*>(lp);
      const bool enter = key && (key->message == WM_KEYDOWN || key->message == WM_KEYUP) && key->wParam == VK_RETURN &&
                         takesEnterKey(hwnd_);
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (enter ? DLGC_WANTMESSAGE : 0);
    }
    case WM_LBUTTONDOWN:
      SetFocus(hwnd_);
      SetCapture(hwnd_);
      clickArmed_ = true;
      ucMouseDown(1, shiftState(), x, y);
      return 0;
    case WM_LBUTTONDBLCLK:
      // The release that follows still reaches ucMouseUp but finds the click disarmed, so no
      // ucClick comes after ucDblClick.
      clickArmed_ = false;
      ucDblClick();
      return 0;
    case WM_RBUTTONDOWN:
      ucMouseDown(2, shiftState(), x, y);
      return 0;
    case WM_MBUTTONDOWN:
      ucMouseDown(4, shiftState(), x, y);
      return 0;
    case WM_MOUSEMOVE:
      ucMouseMove(mouseButtons(wp), shiftState(), x, y);
      return 0;
    case WM_LBUTTONUP: {
      bool armed = clickArmed_;
      clickArmed_ = false;
      if (GetCapture() == hwnd_) ReleaseCapture();
      ucMouseUp(1, shiftState(), x, y);
      RECT r;
      GetClientRect(hwnd_, &r);
      POINT p{x, y};
      // hwnd_ is tested again because ucMouseUp can be overridden to close the window; a release
      // outside the client area is no click.
      if (armed && hwnd_ && PtInRect(&r, p)) ucClick();
      return 0;
    }
    case WM_RBUTTONUP:
      ucMouseUp(2, shiftState(), x, y);
      return 0;
    case WM_MBUTTONUP:
      ucMouseUp(4, shiftState(), x, y);
      return 0;
    case WM_CAPTURECHANGED:
      return 0;
    case WM_KEYDOWN:
      ucKeyDown(static_cast<int>(wp), shiftState());
      return 0;
    case WM_KEYUP:
      ucKeyUp(static_cast<int>(wp), shiftState());
      return 0;
    case WM_CHAR:
      ucKeyPress(static_cast<int>(wp));
      return 0;
    case WM_SETFOCUS:
      ucFocus(true);
      return 0;
    case WM_KILLFOCUS:
      ucFocus(false);
      return 0;
    case WM_SIZE:
      ucResize();
      return 0;
    case WM_SHOWWINDOW:
      ucShow(wp != 0);
      break;
    case WM_TIMER:
      if (wp == kTickId) ucTick();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT)
        if (HCURSOR cursor = ucCursor()) {
          SetCursor(cursor);
          return TRUE;
        }
      break;
  }
  LRESULT painted;
  if (paintMessage(hwnd_, msg, wp, [this](HDC dc) { ucPaint(dc); }, painted)) return painted;
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

void UserControl::startTick(int milliseconds) {
  if (!hwnd_ || (tickMs_ != 0 && tickMs_ == milliseconds)) return;
  // SetTimer with the same id replaces the running timer, so a new interval starts a fresh
  // countdown; tickMs_ changes only on success.
  if (SetTimer(hwnd_, kTickId, static_cast<UINT>(milliseconds), nullptr)) tickMs_ = milliseconds;
}

void UserControl::stopTick() {
  if (!hwnd_) return;
  KillTimer(hwnd_, kTickId);
  tickMs_ = 0;
}

bool UserControl::isDefault() const { return form_ && form_->DefaultButton == this; }

SIZE UserControl::clientSize() const {
  RECT r{};
  if (hwnd_) GetClientRect(hwnd_, &r);
  // A client rectangle starts at 0,0, so right and bottom are its size; without a window both are
  // 0.
  return SIZE{r.right, r.bottom};
}

}  // namespace forms
