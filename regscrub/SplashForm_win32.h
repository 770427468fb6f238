#pragma once
// The splash window: on top of everything for four ticks of one second,
// while the main window loads hidden behind it; then it goes and the main
// window shows.

#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/Timer.h"

class MainForm;

class SplashForm : public forms::Form {
 public:
  explicit SplashForm(MainForm& main);

  forms::Label TitleL;
  forms::Timer Timer1;

 protected:
  void onLoad() override;

 private:
  void Timer1_Timer();

  MainForm& main_;
  short ticks_ = 0;
};
