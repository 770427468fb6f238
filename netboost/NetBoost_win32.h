#pragma once
// netboost's start procedure and what its windows share: the language
// table of 1000 entries and the program folder.

#include <string>
#include <vector>

class SpeedSystemForm;

namespace NetBoost {

std::vector<std::wstring>& LanguageTable();
const std::wstring& Lang(int entry);
const std::wstring& ProgramFolder();
// Tests run the windows beside another program folder.
void SetProgramFolder(std::wstring folder);
// Where Optimize keeps the values it changed.
std::wstring BackupFolder();

// Shows the main window, then loads the language and applies its texts.
void Start(SpeedSystemForm& main);

}  // namespace NetBoost
