#include "regscrub/WindowHelpers_win32.h"

#include <commctrl.h>

namespace AOnTop {

void SetAlwaysOnTop(HWND form, short OnTop) {
  RECT rc{};
  GetWindowRect(form, &rc);
  SetWindowPos(form, OnTop == -1 ? HWND_TOPMOST : HWND_NOTOPMOST, rc.left, rc.top, rc.right - rc.left,
               rc.bottom - rc.top, 0);
}

}  // namespace AOnTop

namespace ListViewM {

void AutoSizeColumns(HWND listView, int column) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(listView, LVM_GETHEADER, 0, 0));
  int count = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i)
    if (column < 0 || column == i) SendMessageW(listView, LVM_SETCOLUMNWIDTH, i, LVSCW_AUTOSIZE);
  InvalidateRect(listView, nullptr, TRUE);
  UpdateWindow(listView);
}

}  // namespace ListViewM
