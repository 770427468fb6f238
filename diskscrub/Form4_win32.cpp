/*
 * Shows a borderless splash picture with two timers running side by side. The one-second timer
 * steps the label through FixedTexts::SplashLines; the 6.5-second timer stops both, shows the main
 * window and closes the splash.
 */
#include "diskscrub/Form4_win32.h"

#include <iterator>

#include "diskscrub/Form1_win32.h"
#include "diskscrub/core/FixedTexts.h"
#include "diskscrub/core/Globals.h"

using namespace forms;

Form4::Form4(Form1& main) : main_(main) {
  Caption = std::wstring(FixedTexts::WindowTitle);
  Width = 6000;
  Height = 4500;
  BorderStyle = Border::None;
  BackColor = 0xFFFFFF;
  ShowInTaskbar = false;
  add(Label1, {.Left = 120, .Top = 2880, .Width = 5655, .Height = 255, .ForeColor = 0xFFFFFF,
               .Font = FontSpec{.name = L"Tahoma", .size = 8.25, .bold = true}, .BackTransparent = true});
  add(Timer2, {.Interval = 1000});
  add(Timer1, {.Interval = 6500});
  Timer2.onTimer = [this] { Timer2_Timer(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

void Form4::onLoad() {
  setPicture(loadPicture((DiskScrub::ProgramFolder + L"\\Graphics\\diskscrub\\splash.bmp").c_str()));
}

void Form4::Timer2_Timer() {
  ++ticks_;
  const auto& lines = FixedTexts::SplashLines;
  // The first tick makes ticks_ 1 and picks lines[0]. The sixth gives index 5, past the five
  // texts, and the label goes blank.
  int line = ticks_ - 1;
  Label1.setCaption(line >= 0 && line < static_cast<int>(std::size(lines)) ? std::wstring(lines[line]) : L"");
}

void Form4::Timer1_Timer() {
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  if (!main_.loaded()) main_.load();
  main_.show();
  close();
}
