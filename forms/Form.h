#pragma once
// A top-level window of a program. A form file declares its controls as
// typed members, places them with add() in its constructor (twips) and
// assigns their event slots to member functions. The window is made when the
// form loads; closing is always scheduled, never done inside a handler.

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

class Timer;
class NotifyIcon;
class Menu;
class MenuItem;

enum class Border { None, Fixed, Sizable, Dialog };

struct MouseEvent {
  int Button = 0;  // 1 left, 2 right, 4 middle (a mask while moving)
  int Shift = 0;   // 1 shift, 2 control, 4 alt
  int X = 0, Y = 0;  // client pixels
};

class Form {
 public:
  Form();
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Design properties, read when the window is made.
  std::wstring Caption;
  int Left = -1, Top = -1;          // twips; -1 centres the window on the screen
  int Width = 4800, Height = 3600;  // twips, the whole window
  Border BorderStyle = Border::Fixed;
  Colour BackColor = systemColour(COLOR_BTNFACE);
  ::Picture Picture;                 // drawn at 0, 0 under the windowless controls
  bool DragByBody = false;           // a press on the body drags the window
  bool ShowInTaskbar = true;
  bool MinButton = true;
  bool MaxButton = true;             // sizable windows only
  bool ControlBox = true;            // false: no system menu and no close box
  bool Moveable = true;              // false: the window stays where it opened
  bool TopMost = false;
  Control* DefaultButton = nullptr;  // clicked by Enter
  Control* CancelButton = nullptr;   // clicked by Escape
  bool KeyPreview = false;           // onKeyDown sees keys before the focused control

  void add(Control& control, const Props& props = {});
  void add(Timer& timer, const Props& props);
  // The drop-down menus of the window's menu bar, in order. The window's
  // Height includes the bar, as it includes the caption.
  void setMenuBar(std::vector<Menu*> menus);

  // Makes the window (hidden) and runs onLoad once.
  void load();
  bool loaded() const { return hwnd_ != nullptr; }
  void show();
  void hide();
  // Shows the form and runs its own message loop until it closes; the owner
  // takes no input meanwhile.
  void showModal(Form* owner = nullptr);
  // Shows the form modal as a window that nothing owns (it keeps its own
  // place among the windows, not above `blocked`); `blocked` still takes no
  // input meanwhile.
  void showModalUnowned(Form& blocked);
  // Schedules the closing: the window goes at the next turn of the loop.
  void close();
  // Runs `work` at the next turn of the message loop.
  void later(std::function<void()> work);
  void setCaption(std::wstring caption);
  void setBackColor(Colour c);
  void setPicture(::Picture picture);
  void refresh();  // repaints the windowless controls at once
  // The window state: minimised (to the task bar, or wherever onResize
  // puts it) or normal again, shown and active.
  void minimize();
  bool minimized() const;
  void restore();
  // The program's own icon, the first icon among its resources; nullptr
  // when it has none.
  static HICON programIcon();

  HWND hwnd() const { return hwnd_; }
  const std::vector<Control*>& controls() const { return controls_; }
  // Client size in twips.
  int scaleWidth() const;
  int scaleHeight() const;
  // Moves the whole window (twips).
  void move(int left, int top);

  // The form whose window holds this window; nullptr for none.
  static Form* fromWindow(HWND hwnd);
  // Keys that the form handles before the window they were meant for
  // (access keys, Enter, Escape, Tab). True when the message was used.
  bool preTranslate(MSG& msg);
  static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);

 protected:
  virtual void onLoad() {}
  // False keeps the window open.
  virtual bool onQueryUnload() { return true; }
  virtual void onUnload() {}
  virtual void onResize() {}
  virtual void onPaint(HDC dc) {}  // after the background, before the windowless controls
  virtual void onMouseDown(const MouseEvent& e) {}
  virtual void onMouseUp(const MouseEvent& e) {}
  virtual void onMouseMove(const MouseEvent& e) {}
  virtual void onActivate(bool active) {}
  // With KeyPreview: a key went down (virtual-key code, shiftState()).
  virtual void onKeyDown(int key, int shift) {}

 private:
  friend class Control;
  friend class Timer;
  friend class Frame;
  friend class NotifyIcon;
  friend class Menu;
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  void place(Control& control, const Props& props);
  // Paints `dirty` (client pixels), and within it only `region` when one
  // is given.
  void paint(HDC dc, const RECT& dirty, HRGN region = nullptr);
  Control* windowlessAt(POINT p) const;
  void destroyNow();
  int nextControlId() { return nextId_++; }
  void setToolTip(Control& control, const std::wstring& text);
  void forget(Control& control);
  void forget(Timer& timer);
  void startTimer(Timer& timer);
  void stopTimer(Timer& timer);
  void rebuildMenuBar();
  HMENU buildMenuBar();

  HWND hwnd_ = nullptr;
  HWND toolTip_ = nullptr;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
  std::deque<std::function<void()>> later_;
  int nextId_ = 100;
  bool closing_ = false;
  bool modalDone_ = false;
  bool dragging_ = false;
  POINT dragGrab_{};
  NotifyIcon* notifyIcon_ = nullptr;
  Control* pressed_ = nullptr;  // windowless control the mouse went down on
  HBRUSH backBrush_ = nullptr;
  std::vector<Menu*> menus_;
  std::vector<MenuItem*> menuCommands_;  // by command id - kFirstMenuCommand
};

// Runs the message loop until the main form's window is gone. With
// `showNow` false the main form stays as it is (a splash window may show
// it later).
int run(Form& main, bool showNow = true);
// Handles every window message waiting now.
void doEvents();
// Makes the core's long loops (platform::pump) hand waiting messages to
// doEvents(), so that keys pressed meanwhile reach the forms' own handling
// (Escape, Enter, access keys, KeyPreview) as they do between loops.
void routeCorePumpThroughForms();

}  // namespace forms
