/*
 * Connects the File and Edit menus to the list window and drives its periodic refresh. Edit items
 * call the list window's commands directly, while Show starts the timer and each tick asks the
 * list window to compare its rows with the registry. A failed tick stops the timer.
 */
#include "startmgr/MenuForm_win32.h"

#include "startmgr/MainForm_win32.h"
#include "startmgr/OptionsForm_win32.h"
#include "startmgr/StartUp_win32.h"
#include "startmgr/core/Options.h"
#include "suitehub/imaging/PictureFile.h"

using namespace forms;
using StartUp::Lang;

MenuForm::MenuForm() {
  Caption = L"Form1";
  Width = 4680;
  Height = 3090;
  ShowInTaskbar = false;
  // The timer starts disabled with a provisional interval; Show sets the configured one before
  // enabling it.
  add(Timer, {.Interval = 5000, .Enabled = false});
  mnuFile.setCaption(L"File");
  mnuFile.add(mnuOpen, L"Show Zentravio Startvane");
  mnuFile.add(mnuOptions, L"Setting");
  mnuFile.add(mnuExit, L"Exit");
  mnuEdit.setCaption(L"Edit");
  mnuEdit.add(mnuCreateKey, L"Create Key");
  mnuEdit.add(mnuDeleteKey, L"Delete Key");
  mnuEdit.add(mnuModifyKey, L"Modify Key");

  mnuOpen.onClick = [this] { Show(); };
  mnuOptions.onClick = [this] { OpenOptions(); };
  mnuExit.onClick = [] { StartUp::ExitProgram(); };
  mnuCreateKey.onClick = [] { StartUp::Main().cmdCreate(); };
  mnuDeleteKey.onClick = [] { StartUp::Main().cmdDelete(); };
  mnuModifyKey.onClick = [] { StartUp::Main().cmdModify(); };
  Timer.onTimer = [this] { Timer_Timer(); };
}

void MenuForm::onLoad() {
  LoadMenuFLang();
  // Both menus draw their items with their pictures.
  const std::pair<MenuItem*, const wchar_t*> pictures[] = {
      {&mnuOpen, L"show"},        {&mnuOptions, L"setting"},   {&mnuExit, L"exit"},
      {&mnuCreateKey, L"create"}, {&mnuDeleteKey, L"delete"}, {&mnuModifyKey, L"modify"}};
  // The short name completes the file name: "show" loads startmgr_show.png from the program
  // folder.
  for (auto& [item, name] : pictures)
    item->setPicture(PictureFile::Load(StartUp::ProgramFolder() + L"\\startmgr_" + name + L".png"));
  mnuFile.PictureColumn = mnuEdit.PictureColumn = true;
}

void MenuForm::LoadMenuFLang() {
  // Entries 301 and 305 also caption the list window's buttons, so menu and button texts agree.
  const std::pair<MenuItem*, int> captions[] = {{&mnuOpen, 319},      {&mnuOptions, 306},   {&mnuExit, 307},
                                                {&mnuCreateKey, 301}, {&mnuDeleteKey, 305}, {&mnuModifyKey, 320}};
  for (auto& [item, entry] : captions)
    if (!Lang(entry).empty()) item->setCaption(Lang(entry));
}

void MenuForm::ApplySpeed(const std::wstring& speed) {
  auto interval = Options::RefreshInterval(speed);
  if (!interval) {
    Timer.setEnabled(false);
    return;
  }
  Timer.setInterval(*interval);
  // The refresh runs only while the list window is shown through File > Show.
  if (Timer.enabled()) Timer.setEnabled(true);
}

void MenuForm::Show() {
  auto interval = Options::RefreshInterval(Options::Read(StartUp::Ini()).Speed);
  if (interval) {
    Timer.setInterval(*interval);
    Timer.setEnabled(true);
  }
  StartUp::Main().show();
  // Rows may be stale after cmdClose, which stops the refresh, so they are read again at once
  // instead of at the next tick.
  StartUp::Main().Relist();
}

void MenuForm::OpenOptions() {
  OptionsForm options;
  // Held until showModal returns, so ticks meanwhile leave the list alone and still report
  // success, which keeps the timer running.
  StartUp::ModalScope open;
  options.showModal(&StartUp::Main());
}

void MenuForm::Timer_Timer() {
  // A tick never starts while the last one still waits on a message box;
  // after a failure the refresh stops until File > Show starts it again.
  if (ticking_) return;
  // An unreadable key makes RefreshTick show a message box, during which this timer can fire
  // again. The nested call returns early and leaves the flag for the outer call to clear.
  ticking_ = true;
  if (!StartUp::Main().RefreshTick()) Timer.setEnabled(false);
  ticking_ = false;
}
