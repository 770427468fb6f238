#pragma once
// suitehub's main window: four category tiles on the left choose a
// category; the window's picture then shows that category's tools, and
// invisible hot-spots over the picture start them. Buttons open the
// language window, the help file and the about box; "-" hides the window
// to the notification area and "X" ends the program.

#include <array>
#include <string>

#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/HotSpot.h"
#include "suitehub/SysTrayForm_win32.h"
#include "suitehub/core/LaunchTable.h"
#include "suitehub/imaging/ThemeButton_win32.h"

class Launcher : public forms::Form {
 public:
  Launcher();

  // Category tiles 1 to 4.
  forms::ThemeButtonControl Image1, Image9, Image2, Image3;
  forms::ThemeButtonControl SettingsLCB, HelpLCB, AboutLCB;
  forms::ThemeButtonControl ThemeButton2;  // "-"
  forms::ThemeButtonControl ThemeButton1;  // "X"
  // Hot-spots of rows 1 to 4; Tab reaches them and Enter starts the tool.
  forms::HotSpot Image6, Image5, Image4, Image7;
  // The hidden window of the notification-area icon and its menu.
  SysTrayForm SysTray;

  // The current category, "0" (none) to "4".
  const std::wstring& Text1() const { return Text1_; }
  void setText1(std::wstring text);
  // The category that Text1 names, 0 for none.
  int category() const;
  forms::ThemeButtonControl& tile(int category);
  forms::HotSpot& hotSpot(int row);

  void ApplyLauncherLanguage();

 protected:
  void onLoad() override;
  void onResize() override;

 private:
  void ChooseCategory(int category);
  void StartRow(int row);
  void Text1_Change();

  std::wstring Text1_ = L"0";
  // The window's own picture, then one per category.
  std::array<::Picture, LaunchTable::kCategories + 1> backgrounds_;
};
