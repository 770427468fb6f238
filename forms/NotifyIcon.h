#pragma once
// An icon in the notification area, owned by one form: it goes when the
// form's window goes.

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

namespace forms {

class Form;

class NotifyIcon {
 public:
  static constexpr UINT kCallbackMessage = WM_APP + 2;

  NotifyIcon() = default;
  ~NotifyIcon();
  NotifyIcon(const NotifyIcon&) = delete;
  NotifyIcon& operator=(const NotifyIcon&) = delete;

  // Puts the icon in the notification area; false when the shell refused.
  bool show(Form& owner, HICON icon, const std::wstring& tip);
  void setTip(const std::wstring& tip);
  void hide();
  bool shown() const { return shown_; }

  std::function<void()> onClick, onDblClick, onRightClick;

 private:
  friend class Form;
  void mouseMessage(UINT msg);
  NOTIFYICONDATAW data() const;
  Form* owner_ = nullptr;
  HICON icon_ = nullptr;
  std::wstring tip_;
  bool shown_ = false;
};

}  // namespace forms
