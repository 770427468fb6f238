/*
 * Creates the native window of a form, turns its messages into calls on the form's virtual
 * handlers and its controls, and runs the message loops. Each loop passes its messages through
 * translateAndDispatch, where preTranslate may use up a key; windowProc then finds the form in the
 * window's user data and calls handle. Windowless controls have no window, so the form paints
 * them, hit-tests them and raises their clicks itself. Closing and later() work travel as a posted
 * kRunLater message, handled at a turn of the loop. Controls, timers and menus are held by plain
 * pointer and not owned. WM_NCDESTROY clears the window state, after which load() can make the
 * window again.
 */
#include "forms/Form.h"

#include <windowsx.h>

#include <algorithm>

#include "common/Twips.h"
#include "forms/Dialogs.h"
#include "forms/EnterKey.h"
#include "forms/FlexButtonControl.h"
#include "forms/Menu.h"
#include "forms/NotifyIcon.h"
#include "forms/Timer.h"
#include "forms/Window.h"
#include "platform/ui.h"

namespace forms {

namespace {

constexpr UINT kRunLater = WM_APP + 1;
// Menu-bar items get command identifiers from here up; controls and the
// dialog identifiers (IDOK, IDCANCEL) stay below.
constexpr int kFirstMenuCommand = 0x7000;
const wchar_t kFormClass[] = L"ZentravioForm";
// Set by run() for as long as its loop lasts; the end of this form's window posts the quit
// message.
Form* mainForm = nullptr;

// A form's window learns its form from the creation parameters and from
// then on goes straight to Form::windowProc.
LRESULT CALLBACK firstMessage(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Messages that come before WM_NCCREATE get default handling, because no form is known yet.
  // Replacing the procedure affects later messages only, so this one is handed on by hand.
  if (m == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(l);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form::windowProc));
    return Form::windowProc(h, m, w, l);
  }
  return DefWindowProcW(h, m, w, l);
}

// The flag makes this a single registration however many forms are constructed. The class has no
// background brush, since paint() fills the background itself.
void registerClass() {
  static bool done = false;
  if (done) return;
  done = true;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                            ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES |
                                            ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  wc.lpszClassName = kFormClass;
  wc.lpfnWndProc = firstMessage;
  RegisterClassExW(&wc);
}


// The signed macros matter: while the mouse is captured, a pointer left of or above the client
// area gives negative coordinates.
MouseEvent mouseEvent(int button, LPARAM lp) {
  return MouseEvent{button, shiftState(), GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}


// The drawn controls show the form through parts of their windows, which
// the form's own repaint leaves out (it clips its children).
void repaintSeeThrough(const std::vector<Control*>& controls) {
  for (Control* control : controls)
    if (control->hwnd() && dynamic_cast<UserControl*>(control)) InvalidateRect(control->hwnd(), nullptr, FALSE);
}

// A message box that belongs to no window waits above the program's
// windows (a splash that showed it may be gone); a window shown meanwhile
// must not come over it, and the display (Wine's without a window manager
// too) stacks a window that appears on top unless the box is raised again.
BOOL CALLBACK raiseUnownedBox(HWND h, LPARAM) {
  wchar_t cls[16] = L"";
  GetClassNameW(h, cls, 16);
  // Passes over everything but a visible, topmost dialog without an owner. Returning TRUE keeps
  // the enumeration going to the next window.
  if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(h) || GetWindow(h, GW_OWNER) ||
      !(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST))
    return TRUE;
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  // Leaving the topmost group and entering it again restacks the box; position, size and
  // activation are left alone by both calls.
  SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
  SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, keep);
  SetForegroundWindow(h);
  return TRUE;
}

void keepUnownedBoxesAbove() { EnumThreadWindows(GetCurrentThreadId(), raiseUnownedBox, 0); }

void translateAndDispatch(MSG& msg) {
  // GA_ROOT climbs parents but not owners, so a message for a child control finds the form around
  // it. Thread messages have no window and go straight to dispatch.
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  Form* form = root ? Form::fromWindow(root) : nullptr;
  if (form && form->preTranslate(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

Form::Form() { registerClass(); }

// Controls and timers are detached by hand, and the user data is cleared before DestroyWindow. The
// window's last messages then find no form and get default handling, so none of them reaches a
// partly destroyed object. onUnload does not run on this path.
Form::~Form() {
  if (mainForm == this) mainForm = nullptr;
  if (notifyIcon_) notifyIcon_->hide();
  for (Control* c : controls_) c->form_ = nullptr, c->hwnd_ = nullptr;
  for (Timer* t : timers_) t->form_ = nullptr;
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  if (backBrush_) DeleteObject(backBrush_);
}

Form* Form::fromWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  wchar_t cls[32];
  // The class check comes first because the user data of a window of another class is not a Form
  // pointer.
  if (!GetClassNameW(hwnd, cls, 32) || lstrcmpW(cls, kFormClass) != 0) return nullptr;
  return reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The order of the calls is the stacking order: later controls are painted over earlier ones and
// hit first. Before load() the control is only recorded; afterwards its window is made at once,
// with the properties already applied.
void Form::add(Control& control, const Props& props) {
  control.form_ = this;
  control.apply(props);
  controls_.push_back(&control);
  if (hwnd_ && !control.windowless()) control.create(hwnd_);
}

void Form::add(Timer& timer, const Props& props) {
  timer.form_ = this;
  timer.interval_ = props.Interval;
  timer.enabled_ = props.Enabled;
  timers_.push_back(&timer);
  if (hwnd_) timer.restart();
}

// Drops each pointer the form keeps to the control, so that neither a key nor a mouse release can
// reach it afterwards.
void Form::forget(Control& control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
  if (pressed_ == &control) pressed_ = nullptr;
  if (DefaultButton == &control) DefaultButton = nullptr;
  if (CancelButton == &control) CancelButton = nullptr;
}

void Form::forget(Timer& timer) {
  stopTimer(timer);
  timers_.erase(std::remove(timers_.begin(), timers_.end(), &timer), timers_.end());
}

// A timer gets its identifier once, from a counter shared by all forms, and 0 means none given
// yet. Starting it again under the same identifier replaces the system timer, so a new interval
// leaves no second one running. Without a window nothing starts; load() restarts the timers.
void Form::startTimer(Timer& timer) {
  if (!hwnd_) return;
  static UINT_PTR nextId = 1;
  if (!timer.id_) timer.id_ = nextId++;
  SetTimer(hwnd_, timer.id_, static_cast<UINT>(timer.interval_), nullptr);
  timer.running_ = true;
}

void Form::stopTimer(Timer& timer) {
  if (hwnd_ && timer.running_) KillTimer(hwnd_, timer.id_);
  // Cleared even when there was no timer to kill: a WM_TIMER already in the queue is then ignored
  // by handle().
  timer.running_ = false;
}

void Form::load() {
  if (hwnd_) return;
  DWORD style = 0, ex = 0;
  windowStyles(BorderStyle, MinButton, MaxButton, ShowInTaskbar, ControlBox, style, ex);
  if (TopMost) ex |= WS_EX_TOPMOST;
  int w = Twips::toPixels(Width), h = Twips::toPixels(Height);
  int x = Twips::toPixels(Left), y = Twips::toPixels(Top);
  // One negative coordinate is enough to centre the window both ways. For a work area from 0 to
  // 1920 and a width of 600 pixels, x is 0 + (1920 - 600) / 2 = 660.
  if (Left < 0 || Top < 0) {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    x = work.left + (work.right - work.left - w) / 2;
    y = work.top + (work.bottom - work.top - h) / 2;
  }
  HMENU bar = buildMenuBar();
  // The form travels as the creation parameter to firstMessage. hwnd_ is already set when this
  // call returns, because windowProc stores it at the first message it handles.
  hwnd_ = CreateWindowExW(ex, kFormClass, Caption.c_str(), style, x, y, w, h, nullptr, bar,
                          GetModuleHandleW(nullptr), this);
  // A bar that was never attached to a window must be destroyed here; an attached one goes with
  // its window.
  if (!hwnd_) {
    if (bar) DestroyMenu(bar);
    return;
  }
  // A window that stays where it opened offers no Move in its system menu.
  if (!Moveable)
    if (HMENU system = GetSystemMenu(hwnd_, FALSE)) DeleteMenu(system, SC_MOVE, MF_BYCOMMAND);
  toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
  // Walks a copy, since creating a control may add another to the list. Such a control is created
  // by add() itself, as the window exists by now.
  for (Control* c : std::vector<Control*>(controls_))
    if (!c->windowless()) c->create(hwnd_);
  for (Timer* t : timers_) t->restart();
  // Work queued before the window existed could not be posted then, so one message is sent for all
  // of it.
  if (!later_.empty()) PostMessageW(hwnd_, kRunLater, 0, 0);
  // Comes last so that the handler finds the child windows made and the timers restarted.
  onLoad();
}

void Form::show() {
  load();
  if (!hwnd_) return;
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
  SetForegroundWindow(hwnd_);
  keepUnownedBoxesAbove();
  for (Control* c : std::vector<Control*>(controls_)) c->formShown();
}

void Form::hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

// Blocks the caller in a loop of its own until destroyNow() sets modalDone_ or the window is gone.
// Hiding the form does not end the loop.
void Form::showModal(Form* owner) {
  HWND ownerWindow = owner ? owner->hwnd() : nullptr;
  load();
  if (!hwnd_) return;
  if (ownerWindow) {
    // For a top-level window this sets the owner, which keeps the form above it.
    SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow));
    EnableWindow(ownerWindow, FALSE);
  }
  modalDone_ = false;
  show();
  MSG msg;
  while (!modalDone_ && hwnd_) {
    int got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // GetMessage has taken the quit message out of the queue, so it is posted again for the loop
      // outside this one. After an error (-1) the exit code is 0.
      PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 0);
      break;
    }
    translateAndDispatch(msg);
  }
  if (ownerWindow && IsWindow(ownerWindow)) {
    EnableWindow(ownerWindow, TRUE);
    SetActiveWindow(ownerWindow);
  }
}

void Form::showModalUnowned(Form& blocked) {
  HWND blockedWindow = blocked.hwnd();
  // Remembers the earlier state, so a window that something else had already disabled stays
  // disabled afterwards.
  const bool wasEnabled = blockedWindow && IsWindowEnabled(blockedWindow);
  if (wasEnabled) EnableWindow(blockedWindow, FALSE);
  showModal(nullptr);
  if (wasEnabled && IsWindow(blockedWindow)) {
    EnableWindow(blockedWindow, TRUE);
    SetActiveWindow(blockedWindow);
  }
}

// onQueryUnload is not asked here, only on WM_CLOSE. The flag lets repeated calls post a single
// message.
void Form::close() {
  if (!hwnd_ || closing_) return;
  closing_ = true;
  PostMessageW(hwnd_, kRunLater, 0, 0);
}

void Form::later(std::function<void()> work) {
  later_.push_back(std::move(work));
  if (hwnd_) PostMessageW(hwnd_, kRunLater, 0, 0);
}

// onUnload runs while the window and its children still exist. modalDone_ releases showModal's
// loop, and the timers are stopped while there is still a window to stop them on.
void Form::destroyNow() {
  closing_ = false;
  if (!hwnd_) return;
  onUnload();
  for (Timer* t : timers_) stopTimer(*t);
  modalDone_ = true;
  HWND h = hwnd_;
  DestroyWindow(h);
}

void Form::setCaption(std::wstring caption) {
  Caption = std::move(caption);
  if (hwnd_) SetWindowTextW(hwnd_, Caption.c_str());
}

void Form::setBackColor(Colour c) {
  BackColor = c;
  // The brush was made for the old colour. It is set to null as well, so that the destructor does
  // not delete it a second time.
  if (backBrush_) DeleteObject(backBrush_), backBrush_ = nullptr;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  for (Control* control : std::vector<Control*>(controls_)) control->ambientChanged();
  repaintSeeThrough(controls_);
}

void Form::setPicture(::Picture picture) {
  Picture = std::move(picture);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
  repaintSeeThrough(controls_);
}

void Form::refresh() {
  // A hidden window is painted when it is shown; painting it now is lost.
  if (hwnd_)
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | (IsWindowVisible(hwnd_) ? RDW_UPDATENOW : 0));
}

void Form::minimize() {
  if (hwnd_) ShowWindow(hwnd_, SW_MINIMIZE);
}

bool Form::minimized() const { return hwnd_ && IsIconic(hwnd_); }

// A minimised window needs SW_RESTORE first, because the SW_SHOW in show() would leave it
// minimised.
void Form::restore() {
  load();
  if (!hwnd_) return;
  if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
  show();
}

HICON Form::programIcon() { return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)); }

int Form::scaleWidth() const {
  RECT r{};
  if (hwnd_) GetClientRect(hwnd_, &r);
  return Twips::fromPixels(r.right);
}

int Form::scaleHeight() const {
  RECT r{};
  if (hwnd_) GetClientRect(hwnd_, &r);
  return Twips::fromPixels(r.bottom);
}

// The values are kept even without a window, for load() to use. A negative one centres the window
// there, but is a real position for a window that already exists.
void Form::move(int left, int top) {
  Left = left, Top = top;
  if (hwnd_)
    SetWindowPos(hwnd_, nullptr, Twips::toPixels(left), Twips::toPixels(top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setToolTip(Control& control, const std::wstring& text) {
  if (!toolTip_ || !control.hwnd_) return;
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(control.hwnd_);
  // The tool is identified by the form's window and the control's window, so the old entry is
  // removed before a new one is added. Empty text therefore just removes the tip.
  SendMessageW(toolTip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  if (text.empty()) return;
  ti.lpszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(toolTip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

Control* Form::windowlessAt(POINT p) const {
  // Goes backwards because the last control added is painted on top. A control without a click
  // slot is passed over, so the press reaches what lies beneath it.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if ((*it)->windowless() && (*it)->onClick && (*it)->enabled_ && (*it)->hitTest(p)) return *it;
  return nullptr;
}

bool Form::preTranslate(MSG& msg) {
  if (!hwnd_) return false;
  if (KeyPreview && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)) {
    onKeyDown(static_cast<int>(msg.wParam), shiftState());
    // The handler may have led to the window being destroyed; the key then has no form left and
    // counts as used.
    if (!hwnd_) return true;
  }
  if (msg.message == WM_SYSCHAR) {
    // Lower case on this side makes Shift and Caps Lock irrelevant, and means that accessKey()
    // must return lower case to match. The first match in the order of adding wins.
    wchar_t key = static_cast<wchar_t>(towlower(static_cast<wchar_t>(msg.wParam)));
    for (Control* c : controls_) {
      if (c->accessKey() == key && c->visible_ && c->enabled_) {
        // Focus moves before the action. A windowless control has no window to focus and gets the
        // action alone.
        if (c->hwnd_) SetFocus(c->hwnd_);
        c->onAccessKey();
        return true;
      }
    }
  }
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
    Control* target = msg.wParam == VK_RETURN ? DefaultButton : CancelButton;
    wchar_t cls[16] = L"";
    GetClassNameW(GetFocus(), cls, 16);
    Control* focused = Control::fromWindow(GetFocus());
    // The suite's drawn buttons take Enter while they have the focus, as a
    // focused push button does: the multi-style button does nothing with
    // it itself, so the form treats it as its default button then (and the
    // key still reaches it); the others answer the key themselves.
    if (msg.wParam == VK_RETURN && msg.hwnd == GetFocus() && dynamic_cast<FlexButtonControl*>(focused)) {
      focused->onAccessKey();
      // Returning here skips IsDialogMessageW, which would otherwise process Enter before the
      // button's window sees it.
      return false;
    }
    bool focusedButton =
        (lstrcmpiW(cls, L"Button") == 0 || takesEnterKey(GetFocus())) && msg.wParam == VK_RETURN;
    bool multiLine = lstrcmpiW(cls, L"Edit") == 0 && (GetWindowLongW(GetFocus(), GWL_STYLE) & ES_WANTRETURN);
    // Enter stays with a focused button and with an edit that wants returns, rather than clicking
    // DefaultButton. focusedButton is true for Enter only, so Escape on a button still reaches
    // CancelButton.
    if (target && !focusedButton && !multiLine && target->visible_ && target->enabled_) {
      target->onAccessKey();
      return true;
    }
  }
  return IsDialogMessageW(hwnd_, &msg) != FALSE;
}

void Form::paint(HDC dc, const RECT& dirty, HRGN region) {
  RECT client, area;
  GetClientRect(hwnd_, &client);
  if (!IntersectRect(&area, &dirty, &client)) return;
  // Only the area being painted gets pixels: the back buffer's corner
  // stands for the area's, drawing goes on in client coordinates, clipped
  // to what changed, and the controls that lie elsewhere are not drawn at
  // all. A label that changes at the bottom costs no repaint of the form.
  const int w = area.right - area.left, h = area.bottom - area.top;
  HDC mem = backBuffer(w, h);
  if (!mem) return;
  const int saved = SaveDC(mem);
  // For an area from (100, 200) to (300, 260) the buffer is 200 by 60 pixels, and client point
  // (100, 200) lands on its pixel (0, 0). Controls can thus draw in client coordinates, whatever
  // part is painted.
  SetViewportOrgEx(mem, -area.left, -area.top, nullptr);
  HRGN clip = CreateRectRgn(0, 0, w, h);
  if (region) {
    // Clip regions are in the buffer's own pixels.
    CombineRgn(clip, region, nullptr, RGN_COPY);
    OffsetRgn(clip, -area.left, -area.top);
  }
  SelectClipRgn(mem, clip);
  // SelectClipRgn works with a copy, so the region can go at once.
  DeleteObject(clip);
  HBRUSH back = CreateSolidBrush(resolveColour(BackColor));
  FillRect(mem, &area, back);
  DeleteObject(back);
  if (Picture) drawPicture(mem, *Picture, 0, 0);
  onPaint(mem);
  for (Control* c : controls_) {
    if (!c->windowless() || !c->visible_) continue;
    RECT drawn = c->drawnRect(), overlap;
    if (!IntersectRect(&overlap, &drawn, &area)) continue;
    // Two small changes far apart share one large bounding rectangle; this test leaves out the
    // controls that lie between them.
    if (region && !RectInRegion(region, &drawn)) continue;
    c->draw(mem);
  }
  // The source corner is given in client coordinates too, since the buffer's origin is still
  // shifted. RestoreDC then undoes the shift and the clipping.
  BitBlt(dc, area.left, area.top, w, h, mem, area.left, area.top, SRCCOPY);
  RestoreDC(mem, saved);
}

LRESULT CALLBACK Form::windowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (!form) return DefWindowProcW(h, msg, wp, lp);
  // Stored at the first message, so that handlers running during creation already have the window.
  if (!form->hwnd_) form->hwnd_ = h;
  return form->handle(msg, wp, lp);
}

// A case that breaks goes on to default handling, while one that returns has settled the message.
LRESULT Form::handle(UINT msg, WPARAM wp, LPARAM lp) {
  // Kept because WM_NCDESTROY sets hwnd_ to null, and the default handling at the end still needs
  // the window.
  HWND self = hwnd_;
  switch (msg) {
    case WM_COMMAND: {
      if (lp) {
        if (Control* c = Control::fromWindow(reinterpret_cast<HWND>(lp))) c->reflectCommand(HIWORD(wp));
      } else if (HIWORD(wp) == 0 && LOWORD(wp) >= kFirstMenuCommand) {
        // Identifier 0x7002 gives index 2 in menuCommands_, which buildMenuBar filled in the same
        // order.
        std::size_t index = LOWORD(wp) - kFirstMenuCommand;
        if (index < menuCommands_.size()) {
          MenuItem* item = menuCommands_[index];
          if (item->visible() && item->enabled() && item->onClick) item->onClick();
        }
      } else if (LOWORD(wp) == IDOK && DefaultButton && DefaultButton->enabled_) {
        // IDOK and IDCANCEL arrive here when IsDialogMessageW turns Enter or Escape into a
        // command.
        DefaultButton->onAccessKey();
      } else if (LOWORD(wp) == IDCANCEL && CancelButton && CancelButton->enabled_) {
        CancelButton->onAccessKey();
      }
      return 0;
    }
    case WM_MEASUREITEM:
      if (measureMenuItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_DRAWITEM: {
      auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      if (drawMenuItem(item)) return TRUE;
      // For a menu, hwndItem holds a menu handle and not a window, so no control is looked up.
      if (item.CtlType != ODT_MENU)
        if (Control* c = Control::fromWindow(item.hwndItem)) {
          c->reflectDrawItem(item);
          return TRUE;
        }
      break;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lp);
      if (Control* c = Control::fromWindow(header->hwndFrom)) return c->reflectNotify(header);
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // Check boxes, option buttons and frames sit on the form's colour.
      if (LRESULT brush = Control::childColour(msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), BackColor,
                                               backBrush_))
        return brush;
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (Control* c = Control::fromWindow(reinterpret_cast<HWND>(lp))) c->reflectScroll(LOWORD(wp));
      return 0;
    case WM_TIMER:
      // The handler may add or remove timers, so a copy is walked, and the loop ends after the one
      // whose identifier matches.
      for (Timer* t : std::vector<Timer*>(timers_))
        if (t->id_ == wp && t->running_ && t->onTimer) {
          t->onTimer();
          break;
        }
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased. paint() fills it in the buffer together with everything
      // else, which avoids flicker.
      return 1;
    case WM_SETCURSOR:
      // Windowless controls with a pointer of their own (links) show it.
      if (reinterpret_cast<HWND>(wp) == hwnd_ && LOWORD(lp) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd_, &p);
        for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
          Control* c = *it;
          if (c->windowless() && c->visible_ && c->mouseIcon_ && c->hitTest(p)) {
            SetCursor(c->mouseIcon_);
            return TRUE;
          }
        }
      }
      break;
    case WM_PRINTCLIENT: {
      // A themed child asks for the background under itself only: its
      // rectangle is the clip box of the device context it passes.
      auto dc = reinterpret_cast<HDC>(wp);
      RECT area;
      int clip = GetClipBox(dc, &area);
      // When the clip box cannot be read, the whole client area is painted; an empty one paints
      // nothing.
      if (clip == ERROR) GetClientRect(hwnd_, &area);
      if (clip != NULLREGION) paint(dc, area);
      return 0;
    }
    case WM_PAINT: {
      // The area to paint, taken before BeginPaint validates it.
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      bool known = GetUpdateRgn(hwnd_, region, FALSE) > NULLREGION;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      paint(dc, ps.rcPaint, known ? region : nullptr);
      EndPaint(hwnd_, &ps);
      DeleteObject(region);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // The second press of a double click is treated like a first one, so quick clicks on a
      // windowless control each count.
      pressed_ = windowlessAt(p);
      // A press on a clickable control never starts a drag. Capture keeps the moves coming when
      // the pointer leaves the window.
      if (!pressed_ && DragByBody) {
        dragging_ = true;
        dragGrab_ = p;
        SetCapture(hwnd_);
      }
      onMouseDown(mouseEvent(1, lp));
      return 0;
    }
    case WM_RBUTTONDOWN:
      onMouseDown(mouseEvent(2, lp));
      return 0;
    case WM_MOUSEMOVE:
      if (dragging_) {
        // The window follows the pointer so that the grabbed point stays
        // under it.
        POINT screen{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(hwnd_, &screen);
        POINT origin{0, 0};
        ClientToScreen(hwnd_, &origin);
        RECT wr;
        GetWindowRect(hwnd_, &wr);
        // With the grab at (10, 20), the pointer at (510, 420) on the screen and a client area 4
        // right of and 30 below the window's corner, the corner goes to (496, 370). The client
        // area then starts at (500, 400), which puts the grabbed point under the pointer again.
        SetWindowPos(hwnd_, nullptr, screen.x - dragGrab_.x - (origin.x - wr.left),
                     screen.y - dragGrab_.y - (origin.y - wr.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      onMouseMove(mouseEvent(mouseButtons(wp), lp));
      return 0;
    case WM_LBUTTONUP: {
      if (dragging_) {
        dragging_ = false;
        ReleaseCapture();
      }
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      // A click needs press and release on the same control. pressed_ is cleared before the
      // handlers run, and onMouseUp comes before onClick.
      Control* clicked = pressed_ && windowlessAt(p) == pressed_ ? pressed_ : nullptr;
      pressed_ = nullptr;
      onMouseUp(mouseEvent(1, lp));
      if (clicked && clicked->onClick) clicked->onClick();
      return 0;
    }
    case WM_RBUTTONUP:
      onMouseUp(mouseEvent(2, lp));
      return 0;
    case WM_CAPTURECHANGED:
      // Ends the drag when another window takes the capture and no button release arrives here.
      dragging_ = false;
      return 0;
    case WM_SIZE:
      onResize();
      return 0;
    case WM_SYSCOLORCHANGE:
      // Setting the same colour again drops the cached brush, tells the controls and repaints.
      setBackColor(BackColor);
      break;
    case NotifyIcon::kCallbackMessage:
      if (notifyIcon_) notifyIcon_->mouseMessage(static_cast<UINT>(lp));
      return 0;
    case WM_ACTIVATE:
      onActivate(LOWORD(wp) != WA_INACTIVE);
      break;
    case WM_SYSCOMMAND:
      // Dragging the caption and the keyboard's move both come as SC_MOVE.
      if (!Moveable && (wp & 0xFFF0) == SC_MOVE) return 0;
      break;
    case WM_CLOSE:
      // Returns 0 whatever the answer, because default handling would destroy the window on the
      // spot.
      if (onQueryUnload()) close();
      return 0;
    case kRunLater: {
      while (!later_.empty()) {
        auto work = std::move(later_.front());
        // Taken off the queue before it runs, so a message loop inside the work does not run it
        // twice. Work added meanwhile is run in this same pass.
        later_.pop_front();
        work();
        // If the work destroyed the window, the rest stays queued for the next load().
        if (!hwnd_) return 0;
      }
      // Reached once the queue is empty, so work that was waiting runs before the window goes.
      if (closing_) destroyNow();
      return 0;
    }
    // The last message a window gets, with its children already destroyed. Everything tied to the
    // window is reset here, which makes loaded() false.
    case WM_NCDESTROY: {
      for (MenuItem* item : menuCommands_) item->commandId_ = 0;
      menuCommands_.clear();
      if (notifyIcon_) notifyIcon_->hide();
      for (Control* c : controls_) c->hwnd_ = nullptr;
      for (Timer* t : timers_) t->running_ = false;
      hwnd_ = nullptr;
      toolTip_ = nullptr;
      if (mainForm == this) PostQuitMessage(0);
      break;
    }
  }
  return DefWindowProcW(self, msg, wp, lp);
}

void Form::setMenuBar(std::vector<Menu*> menus) {
  // Old menus are released before the new ones are claimed, so a menu found in both lists ends up
  // belonging to this form.
  for (Menu* m : menus_) m->form_ = nullptr;
  menus_ = std::move(menus);
  for (Menu* m : menus_) m->form_ = this;
  rebuildMenuBar();
}

// Numbers the items by their place in menuCommands_, starting afresh each time. Separators and
// hidden items take no number: an item, a separator and another item get 0x7000 and 0x7001. A
// commandId_ of 0 means that the item is not in the bar.
HMENU Form::buildMenuBar() {
  for (MenuItem* item : menuCommands_) item->commandId_ = 0;
  menuCommands_.clear();
  if (menus_.empty()) return nullptr;
  HMENU bar = CreateMenu();
  for (Menu* menu : menus_) {
    if (!menu->visible()) continue;
    HMENU drop = CreatePopupMenu();
    for (const Menu::Entry& e : menu->entries_) {
      if (e.submenu) continue;  // submenus only pop up
      if (!e.item) {
        AppendMenuW(drop, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      if (!e.item->visible()) continue;
      int id = kFirstMenuCommand + static_cast<int>(menuCommands_.size());
      menuCommands_.push_back(e.item);
      e.item->commandId_ = id;
      UINT flags = MF_STRING | (e.item->enabled() ? 0 : MF_GRAYED) | (e.item->checked() ? MF_CHECKED : 0);
      AppendMenuW(drop, flags, id, e.item->caption().c_str());
    }
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(drop), menu->caption().c_str());
  }
  return bar;
}

void Form::rebuildMenuBar() {
  if (!hwnd_) return;
  HMENU old = GetMenu(hwnd_);
  SetMenu(hwnd_, buildMenuBar());
  // SetMenu does not destroy the menu it replaces. DestroyMenu takes the drop-downs with it, and
  // must wait until the window has let go of the old bar.
  if (old) DestroyMenu(old);
  DrawMenuBar(hwnd_);
}

// With showNow false the main form must already be loaded, otherwise the loop ends before its
// first message.
int run(Form& main, bool showNow) {
  mainForm = &main;
  if (showNow) main.show();
  MSG msg;
  while (main.hwnd() && GetMessageW(&msg, nullptr, 0, 0) > 0) translateAndDispatch(msg);
  mainForm = nullptr;
  return 0;
}

void doEvents() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message is put back for the enclosing loop, which would otherwise never see it
      // and keep running.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    translateAndDispatch(msg);
  }
}

void routeCorePumpThroughForms() {
  // Handlers of the forms can therefore run in the middle of a core loop that pumps.
  platform::setPumpHook([] {
    if (platform::pumpDue()) doEvents();
  });
}

}  // namespace forms
