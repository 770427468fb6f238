/*
 * Keeps one shell icon in step with its owner form, which holds a pointer back to it. The shell
 * reports the mouse to the form's window by kCallbackMessage, and mouseMessage picks the handler.
 */
#include "forms/NotifyIcon.h"

#include <shellapi.h>

#include "forms/Form.h"

namespace forms {

NotifyIcon::~NotifyIcon() {
  hide();
  // The form may point to another icon by now, which must stay.
  if (owner_ && owner_->notifyIcon_ == this) owner_->notifyIcon_ = nullptr;
}

NOTIFYICONDATAW NotifyIcon::data() const {
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = owner_ ? owner_->hwnd() : nullptr;
  // Window and number together identify the icon to the shell, so changing and removing it need
  // the same pair.
  nid.uID = 1;
  nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid.uCallbackMessage = kCallbackMessage;
  nid.hIcon = icon_;
  lstrcpynW(nid.szTip, tip_.c_str(), ARRAYSIZE(nid.szTip));
  return nid;
}

bool NotifyIcon::show(Form& owner, HICON icon, const std::wstring& tip) {
  // Must run while owner_ still names the old form, whose window the removal needs.
  hide();
  owner.load();
  owner_ = &owner;
  owner.notifyIcon_ = this;
  icon_ = icon;
  tip_ = tip;
  NOTIFYICONDATAW nid = data();
  shown_ = nid.hWnd && Shell_NotifyIconW(NIM_ADD, &nid);
  return shown_;
}

void NotifyIcon::setTip(const std::wstring& tip) {
  tip_ = tip;
  if (!shown_) return;
  NOTIFYICONDATAW nid = data();
  Shell_NotifyIconW(NIM_MODIFY, &nid);
}

void NotifyIcon::hide() {
  if (!shown_) return;
  shown_ = false;
  NOTIFYICONDATAW nid = data();
  Shell_NotifyIconW(NIM_DELETE, &nid);
}

void NotifyIcon::mouseMessage(UINT msg) {
  switch (msg) {
    case WM_LBUTTONUP:
      if (onClick) onClick();
      break;
    case WM_LBUTTONDBLCLK:
      if (onDblClick) onDblClick();
      break;
    case WM_RBUTTONUP:
      if (onRightClick) onRightClick();
      break;
  }
}

}  // namespace forms
