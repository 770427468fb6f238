#include "regscrub/SplashForm_win32.h"

#include "regscrub/MainForm_win32.h"
#include "regscrub/WindowHelpers_win32.h"
#include "regscrub/core/Globals.h"

using namespace forms;

SplashForm::SplashForm(MainForm& main) : main_(main) {
  Caption = RegBrizel::ProductTitle;
  Width = 6000;
  Height = 4500;
  BorderStyle = Border::None;
  BackColor = 0x0000FF;
  ShowInTaskbar = false;
  TopMost = true;
  // The picture carries the product's name; this line shows the version.
  add(TitleL, {.Left = 240, .Top = 3960, .Width = 5520, .Height = 300,
               .Caption = RegBrizel::ProductTitle + L" " + RegBrizel::ProductVersion, .ForeColor = 0xFFFFFF,
               .Alignment = 1, .BackTransparent = true});
  add(Timer1, {.Interval = 1000});
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

void SplashForm::onLoad() {
  setPicture(WindowHelpers::graphic(L"splash.png"));
  // The main window's whole load runs now, before the splash is drawn.
  main_.load();
}

void SplashForm::Timer1_Timer() {
  if (++ticks_ < 4) return;
  ticks_ = 0;
  Timer1.setEnabled(false);
  close();
  main_.show();
}
