#pragma once
// Which drawn controls take Enter while they have the focus, as a focused
// push button does (the suite's drawn buttons and click areas). The dialog
// manager and the form's default button then leave the key to them; other
// drawn controls (an animation, a graph) let Enter press the default button.

#include <windows.h>

namespace forms {

void takeEnterKey(HWND control);
bool takesEnterKey(HWND control);

}  // namespace forms
