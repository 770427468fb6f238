#pragma once
// diskscrub's splash window: a status line a second for five seconds, an
// empty one at six, and at six and a half the main window comes up (loaded
// now if the language load did not load it already) and the splash goes.

#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/Timer.h"

class Form1;

class Form4 : public forms::Form {
 public:
  explicit Form4(Form1& main);

  forms::Label Label1;
  forms::Timer Timer2, Timer1;

 protected:
  void onLoad() override;

 private:
  void Timer2_Timer();
  void Timer1_Timer();

  Form1& main_;
  short ticks_ = 0;
};
