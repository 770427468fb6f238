#include "forms/Timer.h"

#include "forms/Form.h"

namespace forms {

Timer::~Timer() {
  if (form_) form_->forget(*this);
}

void Timer::setInterval(int milliseconds) {
  interval_ = milliseconds;
  restart();
}

void Timer::setEnabled(bool enabled) {
  enabled_ = enabled;
  restart();
}

// A timer with interval 0 stays quiet, as it would on any form.
void Timer::restart() {
  if (!form_) return;
  form_->stopTimer(*this);
  if (enabled_ && interval_ > 0) form_->startTimer(*this);
}

}  // namespace forms
