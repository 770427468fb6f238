/*
 * Brings the program up and holds what its windows share: the two window pointers, the language
 * table, the INI file and the new names. Start sets the pointers first, because the later steps
 * reach the windows through Main and Menu. Language comes before the windows load, so that they
 * can take their texts from it. The alert comes before ApplyOptions, which writes the RunBefore
 * mark that the alert depends on.
 */
#include "startmgr/StartUp_win32.h"

#include "common/LanguageChoice.h"
#include "common/ProgramFolder.h"
#include "platform/ui.h"
#include "startmgr/MainForm_win32.h"
#include "startmgr/MenuForm_win32.h"
#include "startmgr/core/Options.h"
#include "startmgr/core/StartupCheck.h"

namespace StartUp {

namespace {
// Null until Start sets them, and not owned here. Main and Menu dereference them untested, so both
// may be called only after that.
MainForm* mainForm = nullptr;
MenuForm* menuForm = nullptr;
// A count and not a flag, since scopes nest: a box asked from a modal window makes it 2, and
// closing the box leaves 1, still open.
int modalsOpen = 0;
}  // namespace

ModalScope::ModalScope() { ++modalsOpen; }
ModalScope::~ModalScope() { --modalsOpen; }
bool ModalOpen() { return modalsOpen > 0; }

int Ask(std::wstring_view text, std::wstring_view title, unsigned style) {
  ModalScope open;
  return platform::messageBox(text, title, style);
}

RangeLanguage::Table& LanguageTable() {
  static RangeLanguage::Table table(301, 400);
  return table;
}

const std::wstring& Lang(int entry) { return LanguageTable()[entry]; }

const std::wstring& ProgramFolder() { return ::ProgramFolder::Path(); }

void SetProgramFolder(std::wstring folder) { ::ProgramFolder::Set(std::move(folder)); }

IniFile& Ini() {
  // The file follows the program folder (tests move it).
  static IniFile ini(L"");
  // An IniFile holds only its path, so replacing it loses no settings, and references handed out
  // earlier follow to the new path.
  if (ini.path() != ProgramFolder() + L"\\startmgr.ini") ini = IniFile(ProgramFolder() + L"\\startmgr.ini");
  return ini;
}

std::vector<std::wstring>& NewEntryNames() {
  static std::vector<std::wstring> names;
  return names;
}

MainForm& Main() { return *mainForm; }
MenuForm& Menu() { return *menuForm; }

void Start(MainForm& main, MenuForm& menu) {
  mainForm = &main;
  menuForm = &menu;
  platform::setDefaultMessageTitle(L"startmgr");
  LanguageChoice::LoadStartupLanguage(
      ProgramFolder(), [](std::wstring_view path) { return RangeLanguage::LoadFile(path, LanguageTable()); },
      [] { return LanguageTable().failureText; });
  menu.load();
  main.load();
  // A settings file that is refused keeps its bytes; the user hears which
  // file it is once, and the program runs on its defaults.
  if (auto refusal = Ini().Refusal(Ini().Read()); !refusal.empty())
    Ask(refusal, L"startmgr", platform::kMbOk | platform::kMbIconWarning);
  // On a first start RunBefore is still false and nothing is announced; ApplyOptions below sets
  // the mark for the next start.
  if (Options::RunBefore(Ini()) && Options::Read(Ini()).Alert) AlertNewEntries();
  ApplyOptions();
  SaveSnapshot();
}

void AlertNewEntries() {
  auto names = StartupCheck::NewEntries(Ini());
  // Stored before the empty test, so that a run without new entries also clears the earlier names.
  NewEntryNames() = names;
  if (names.empty()) return;
  Ask(StartupCheck::AlertText(LanguageTable(), names.size()), Lang(329), platform::kMbOk | platform::kMbIconInformation);
}

void SaveSnapshot() {
  // The main window opens on the machine's entries, as it always has.
  Main().show();
  Main().SelectTab(1);
  StartupCheck::SaveSnapshot(Ini());
  Main().SelectTab(2);
}

void ApplyOptions() {
  Options::Values v = Options::Read(Ini());
  Main().ApplyLook(v);
  Menu().ApplySpeed(v.Speed);
  Options::MarkRunBefore(Ini());
}

void ExitProgram() {
  // The pointers are tested because an exit may come before Start has set them.
  if (menuForm) menuForm->close();
  if (mainForm) mainForm->close();
}

}  // namespace StartUp
