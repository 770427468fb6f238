/*
 * Moves, sizes and stacks windows, and works out the styles and outer size a form needs. A form's
 * own place and size are in twips while the system works in pixels, so values are converted
 * between the two. fitClientArea takes its styles from windowStyles, because they decide how much
 * room the frame takes.
 */
#include "forms/Window.h"

#include <commctrl.h>

#include <string>

#include "common/Twips.h"
#include "forms/Form.h"

namespace forms {

namespace {

void placeInBand(HWND window, bool onTop, bool activate) {
  if (!window) return;
  // SWP_NOMOVE and SWP_NOSIZE make the system ignore the zero position and size.
  SetWindowPos(window, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE));
}

}  // namespace

void setTopMost(Form& form, bool onTop, bool activate) { placeInBand(form.hwnd(), onTop, activate); }

void fillWorkArea(Form& form) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (!form.hwnd()) {
    // Not made yet: the window will be made there, at its final size.
    form.Left = Twips::fromPixels(work.left);
    form.Top = Twips::fromPixels(work.top);
    form.Width = Twips::fromPixels(work.right - work.left);
    form.Height = Twips::fromPixels(work.bottom - work.top);
    return;
  }
  MoveWindow(form.hwnd(), work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
}

bool bringToFront(std::wstring_view title) {
  // The copy gives FindWindowW the terminating null that a string_view need not have.
  HWND window = FindWindowW(nullptr, std::wstring(title).c_str());
  if (!window) return false;
  SetForegroundWindow(window);
  return true;
}

int twipsPerPixelX() { return Twips::kTwipsPerPixel; }
int twipsPerPixelY() { return Twips::kTwipsPerPixel; }

POINT screenPoint(const Control& control, int x, int y) {
  POINT at{x, y};
  if (control.hwnd()) ClientToScreen(control.hwnd(), &at);
  return at;
}

void windowStyles(Border border, bool minButton, bool maxButton, bool showInTaskbar, bool controlBox, DWORD& style,
                  DWORD& ex) {
  style = WS_CLIPCHILDREN;
  ex = WS_EX_CONTROLPARENT;
  switch (border) {
    case Border::None: style |= WS_POPUP | (minButton ? WS_MINIMIZEBOX | WS_SYSMENU : 0); break;
    case Border::Fixed: style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (minButton ? WS_MINIMIZEBOX : 0); break;
    case Border::Sizable:
      style |= maxButton ? WS_OVERLAPPEDWINDOW : WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
      break;
    case Border::Dialog: style |= WS_POPUP | WS_CAPTION | WS_SYSMENU; ex |= WS_EX_DLGMODALFRAME; break;
  }
  // Comes after the switch so that it overrides the buttons chosen there: Border::None with
  // minButton ends as just WS_POPUP and WS_CLIPCHILDREN.
  if (!controlBox) style &= ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  ex |= showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
}

void fitClientArea(Form& form, int clientWidth, int clientHeight, bool menuBar) {
  DWORD style = 0, ex = 0;
  windowStyles(form.BorderStyle, form.MinButton, form.MaxButton, form.ShowInTaskbar, form.ControlBox, style, ex);
  RECT r{0, 0, Twips::toPixels(clientWidth), Twips::toPixels(clientHeight)};
  // The rectangle grows outwards, so left and top can turn negative: with an 8 pixel frame, a
  // client width of 200 becomes -8 to 208, that is 216.
  AdjustWindowRectEx(&r, style, menuBar, ex);
  form.Width = Twips::fromPixels(r.right - r.left);
  form.Height = Twips::fromPixels(r.bottom - r.top);
}

}  // namespace forms

namespace AOnTop {

void SetAlwaysOnTop(HWND form, short OnTop) {
  RECT rc{};
  GetWindowRect(form, &rc);
  // No flag holds the place or size here, so the window's current rectangle is passed back to it.
  SetWindowPos(form, OnTop == -1 ? HWND_TOPMOST : HWND_NOTOPMOST, rc.left, rc.top, rc.right - rc.left,
               rc.bottom - rc.top, 0);
}

}  // namespace AOnTop

namespace ListViewM {

void AutoSizeColumns(HWND listView, int column) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(listView, LVM_GETHEADER, 0, 0));
  // Without a header the count is 0: no column is fitted, but the control is still repainted.
  int count = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i)
    if (column < 0 || column == i) SendMessageW(listView, LVM_SETCOLUMNWIDTH, i, LVSCW_AUTOSIZE);
  InvalidateRect(listView, nullptr, TRUE);
  UpdateWindow(listView);
}

}  // namespace ListViewM
