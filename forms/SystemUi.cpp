/*
 * Empties the clipboard between an open and a close, and keeps the pointer that SetCursor replaced
 * until the destructor restores it.
 */
#include "forms/SystemUi.h"

#include <windows.h>

#include "forms/Form.h"

namespace forms {

bool emptyClipboard(Form* owner) {
  if (!OpenClipboard(owner ? owner->hwnd() : nullptr)) return false;
  bool ok = EmptyClipboard() != 0;
  return CloseClipboard() && ok;
}

WaitCursor::WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
WaitCursor::~WaitCursor() { SetCursor(static_cast<HCURSOR>(previous_)); }

}  // namespace forms
