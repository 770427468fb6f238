#pragma once
// A form's timer. It lives and dies with its form: the form starts it when
// its window is made (if enabled) and stops it when the window goes.

#include <functional>

#include "forms/Control.h"

namespace forms {

class Timer {
 public:
  Timer() = default;
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  int interval() const { return interval_; }
  void setInterval(int milliseconds);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  std::function<void()> onTimer;

 private:
  friend class Form;
  void restart();
  Form* form_ = nullptr;
  int interval_ = 0;
  bool enabled_ = true;
  bool running_ = false;
  UINT_PTR id_ = 0;
};

}  // namespace forms
