#pragma once
// startmgr's start procedure and the state that its windows share: the
// language slice, the INI file beside the program and the names of the
// entries that were new at start.

#include <string>
#include <vector>

#include "common/RangeLanguage.h"
#include "startmgr/core/IniFile.h"

class MainForm;
class MenuForm;

namespace StartUp {

// Entries 301 to 400 of the language file.
RangeLanguage::Table& LanguageTable();
const std::wstring& Lang(int entry);
IniFile& Ini();
const std::wstring& ProgramFolder();
// Tests run the windows beside another program folder.
void SetProgramFolder(std::wstring folder);
// The names the start found new; rows with these names show ghosted.
std::vector<std::wstring>& NewEntryNames();

// Counts the program's open message boxes and modal windows while it
// lives: the refresh waits for them, so a list that the user answers a
// question about does not change under the question.
class ModalScope {
 public:
  ModalScope();
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};
bool ModalOpen();
// A message box of the program, counted as open while it shows.
int Ask(std::wstring_view text, std::wstring_view title, unsigned style);

// The program's windows once Main has made them.
MainForm& Main();
MenuForm& Menu();

// The start: language, menu holder, alert, options, snapshot (which shows
// the main window). The windows live as long as the caller keeps them.
void Start(MainForm& main, MenuForm& menu);
void AlertNewEntries();
void SaveSnapshot();
void ApplyOptions();
// Ends the program: the windows go and the message loop ends.
void ExitProgram();

}  // namespace StartUp
