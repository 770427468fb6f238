#pragma once
// One window with the gradient button in its eight styles and the themed
// button in its nine themes, at the sizes the programs use, and one live
// button of each kind for driving with the mouse.

#include <array>

#include "forms/Drawn.h"
#include "forms/Form.h"
#include "regscrub/controls/GradientButton_win32.h"
#include "suitehub/imaging/ThemeButton_win32.h"

class ButtonsDemoForm : public forms::Form {
 public:
  ButtonsDemoForm();

  std::array<forms::GradientButtonControl, 8> cmdStyle;
  forms::GradientButtonControl OptSystemCB;  // netboost's button, as designed
  std::array<forms::ThemeButtonControl, 9> tbTheme;
  forms::ThemeButtonControl Image1;          // a launcher tile with its icon
  forms::ThemeButtonControl SettingsLCB;     // a launcher button, theme 2
  forms::ThemeButtonControl ThemeButton1;    // the launcher's small "X"
  forms::Label lblStatus;

  int gradientClicks = 0, gradientEnters = 0, gradientLeaves = 0;
  int themeClicks = 0, themeEnters = 0, themeLeaves = 0;

 private:
  void OptSystemCB_Click();
  void Image1_Click();
  void showStatus();
};
