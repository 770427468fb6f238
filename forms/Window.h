#pragma once
// Window management that forms need beyond their design properties: the
// topmost band, the work area, another program's window, and a window's
// size from the room its controls need. Program folders call these instead
// of the system.

#include <windows.h>

#include <string_view>

namespace forms {

class Control;
class Form;
enum class Border;

// Puts the form into the topmost band or takes it out again; it keeps its
// place and size. With `activate` false the active window stays active
// (a window loaded to do work out of sight must not take the focus).
void setTopMost(Form& form, bool onTop, bool activate = true);
// Places the form over the whole work area of the screen. It is sized
// rather than maximised: under Wine without a window manager a maximised
// window is never drawn. A form that is not loaded yet is made there.
void fillWorkArea(Form& form);
// Brings the top-level window of this title (another program's) to the
// front; false when no window has it.
bool bringToFront(std::wstring_view title);

// Twips per pixel of the screen as forms place windows on it, across and
// down: a control that must be n pixels wide is n * twipsPerPixelX() twips
// wide. Forms lay out at a fixed 15 twips a pixel whatever the screen's dots
// per inch (the windows and their pictures are designed in pixels), so a
// factor taken from the system's dots per inch would make such a control
// smaller or larger than n pixels wherever they are not 96.
int twipsPerPixelX();
int twipsPerPixelY();

// A point in a control's client pixels, on the screen.
POINT screenPoint(const Control& control, int x, int y);

// The window and extended styles of a form of this border; without a
// control box the caption holds no system menu, close or minimise box.
void windowStyles(Border border, bool minButton, bool maxButton, bool showInTaskbar, bool controlBox, DWORD& style,
                  DWORD& ex);
// Sets the form's Width and Height (twips) so that its client area below
// the caption, border and (with `menuBar`) the menu bar is this size,
// whatever their size on this system. Call it after BorderStyle is set.
void fitClientArea(Form& form, int clientWidth, int clientHeight, bool menuBar);

}  // namespace forms

namespace AOnTop {

// Only -1 (True) puts the window into the topmost band; any other value
// takes it out. The window keeps its place and size and is activated.
void SetAlwaysOnTop(HWND form, short OnTop);

}  // namespace AOnTop

namespace ListViewM {

// Fits one column (from 0), or every column when `column` is -1, to its
// widest text, then repaints the control.
void AutoSizeColumns(HWND listView, int column = -1);

}  // namespace ListViewM
