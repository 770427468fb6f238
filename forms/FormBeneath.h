#pragma once
// What a form shows under one of its child windows: its picture, colour
// and windowless controls in that place. A control whose window lets the
// form show through (a click area, a button's rounded corners) draws this
// first.

#include <windows.h>

namespace forms {

// Draws into `dc`, whose origin is the child's top-left corner, what the
// child's parent paints there.
void paintParentBeneath(HWND child, HDC dc);

}  // namespace forms
