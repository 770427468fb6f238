#pragma once
// The launcher's notification-area icon and its menu. The window is never
// shown: it receives the icon's mouse messages and owns the menu, whose
// submenus offer the programs of the launcher's four categories.

#include <array>
#include <string>

#include "forms/Form.h"
#include "forms/Menu.h"
#include "forms/NotifyIcon.h"
#include "suitehub/core/LaunchTable.h"

class Launcher;

class SysTrayForm : public forms::Form {
 public:
  explicit SysTrayForm(Launcher& launcher);

  forms::Menu MenuMC;
  forms::MenuItem OpenPCBrizeMC;
  // One submenu per category, with one item per tool of LaunchTable::kTrayMenu.
  std::array<forms::Menu, LaunchTable::kCategories> CategoryMC;
  std::array<std::array<forms::MenuItem, LaunchTable::kRows>, LaunchTable::kCategories> ToolMC;
  forms::MenuItem ExitMC;
  forms::NotifyIcon TrayIcon;

  // Shows the icon in the notification area; an icon shown before goes
  // first, so there is never more than one.
  void AddTrayIcon(HICON icon, const std::wstring& tip);
  void DeleteTrayIcon();
  void ApplyTrayMenuLanguage();

 private:
  Launcher& launcher_;
};
