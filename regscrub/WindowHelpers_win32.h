#pragma once
// Window helpers of regscrub's windows: keeping a window above all others,
// and fitting list-view columns to their contents.

#include <windows.h>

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
