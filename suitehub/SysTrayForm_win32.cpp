/*
 * Builds the notification-area menu from LaunchTable::kTrayMenu and sends its commands to the
 * launcher or to StartProgram. The constructor only stores the launcher reference for use in later
 * clicks, since the launcher is itself still under construction then. Items carry fixed captions
 * at first, and ApplyTrayMenuLanguage replaces them from the language table.
 */
#include "suitehub/SysTrayForm_win32.h"

#include "suitehub/Launcher_win32.h"
#include "suitehub/core/Main_ModuleM.h"

using Main_ModuleM::LanguageTable;

SysTrayForm::SysTrayForm(Launcher& launcher) : launcher_(launcher) {
  Caption = L"SysTray";
  BorderStyle = forms::Border::None;
  ShowInTaskbar = false;
  Width = Height = 150;

  MenuMC.setCaption(L"Menu");
  MenuMC.add(OpenPCBrizeMC, L"Open");
  MenuMC.addSeparator();
  for (std::size_t c = 0; c < LaunchTable::kTrayMenu.size(); ++c) {
    const auto& category = LaunchTable::kTrayMenu[c];
    // Entry 0 ends a short list; the size test comes first because the second category uses all
    // four places and has no end mark.
    for (std::size_t t = 0; t < category.tools.size() && category.tools[t].entry; ++t) {
      std::wstring_view file = category.tools[t].file;
      CategoryMC[c].add(ToolMC[c][t], std::wstring(file));
      // The tool starts from the program folder; no sound plays.
      ToolMC[c][t].onClick = [file] { LaunchTable::StartProgram(Main_ModuleM::ProgramFolder, file); };
    }
    MenuMC.addSubmenu(CategoryMC[c]);
  }
  MenuMC.addSeparator();
  MenuMC.add(ExitMC, L"Exit");

  OpenPCBrizeMC.onClick = [this] { launcher_.restore(); };
  ExitMC.onClick = [this] { launcher_.close(); };
  // Only a double click with the left button and a release of the right one
  // do something.
  TrayIcon.onDblClick = [this] { launcher_.restore(); };
  TrayIcon.onRightClick = [this] { MenuMC.popup(*this, std::nullopt, true); };
}

void SysTrayForm::AddTrayIcon(HICON icon, const std::wstring& tip) {
  DeleteTrayIcon();
  TrayIcon.show(*this, icon, tip);
}

void SysTrayForm::DeleteTrayIcon() { TrayIcon.hide(); }

void SysTrayForm::ApplyTrayMenuLanguage() {
  OpenPCBrizeMC.setCaption(LanguageTable[LaunchTable::kOpenEntry]);
  for (std::size_t c = 0; c < LaunchTable::kTrayMenu.size(); ++c) {
    const auto& category = LaunchTable::kTrayMenu[c];
    CategoryMC[c].setCaption(LanguageTable[category.entry]);
    for (std::size_t t = 0; t < category.tools.size() && category.tools[t].entry; ++t)
      ToolMC[c][t].setCaption(LanguageTable[category.tools[t].entry]);
  }
  ExitMC.setCaption(LanguageTable[LaunchTable::kExitEntry]);
}
