#include "forms/FormBeneath.h"

namespace forms {

// The form answers WM_PRINTCLIENT with the part of itself that the clip box
// names, in its own coordinates; the child's place becomes the origin here.
void paintParentBeneath(HWND child, HDC dc) {
  HWND parent = child ? GetParent(child) : nullptr;
  if (!parent) return;
  RECT r;
  GetClientRect(child, &r);
  MapWindowPoints(child, parent, reinterpret_cast<POINT*>(&r), 2);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, 0, 0, r.right - r.left, r.bottom - r.top);
  SetViewportOrgEx(dc, -r.left, -r.top, nullptr);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  RestoreDC(dc, saved);
}

}  // namespace forms
