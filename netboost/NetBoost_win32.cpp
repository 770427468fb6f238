/*
 * Holds netboost's shared text table and folder paths and runs its start-up. Start shows the
 * window, loads the language into the table and has the window take its captions from there.
 */
#include "netboost/NetBoost_win32.h"

#include "common/LanguageChoice.h"
#include "common/modLanguage.h"
#include "netboost/SpeedSystemForm_win32.h"
#include "common/ProgramFolder.h"
#include "platform/ui.h"

namespace NetBoost {

std::vector<std::wstring>& LanguageTable() {
  // Built on the first call, so it is ready however early another static object asks for it.
  static std::vector<std::wstring> table(1000);
  return table;
}

const std::wstring& Lang(int entry) {
  static const std::wstring none;
  auto& t = LanguageTable();
  // Entries outside the table share one static empty text, which keeps the returned reference
  // valid.
  return entry >= 0 && entry < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(entry)] : none;
}

const std::wstring& ProgramFolder() { return ::ProgramFolder::Path(); }

void SetProgramFolder(std::wstring folder) { ::ProgramFolder::Set(std::move(folder)); }

std::wstring BackupFolder() { return ProgramFolder() + L"\\NetBackups"; }

void Start(SpeedSystemForm& main) {
  platform::setDefaultMessageTitle(L"netboost");
  main.show();
  LanguageChoice::LoadStartupLanguage(
      ProgramFolder(),
      [&main](std::wstring_view path) {
        return modLanguage::LoadLanguageFile(path, LanguageTable(), [&main] { main.ApplyCaptions(); });
      },
      [] { return LanguageChoice::FailureText(LanguageTable()); });
  // Runs whatever the load returned, so the captions are also set when it failed.
  main.ApplyCaptions();
}

}  // namespace NetBoost
