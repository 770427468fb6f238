// Every button and check box of regscrub's windows shows its whole caption
// in English at the system font.

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "platform/ui.h"
#include "regscrub/AboutForm_win32.h"
#include "regscrub/IgnoreForm_win32.h"
#include "regscrub/LangForm_win32.h"
#include "regscrub/MainForm_win32.h"
#include "regscrub/QScanForm_win32.h"
#include "regscrub/ResListForm_win32.h"
#include "regscrub/RestoreForm_win32.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "support/captions_win32.h"
#include "support/scratch.h"
#include "support/screen_check_win32.h"


TEST(Captions, EveryButtonShowsItsWholeCaption) {
  RegBrizel_Main_ModuleM::SetProductConstants();
  RegBrizel::ProgramFolder = L"C:\\Program Files\\Zentravio";
  testing_support::ScratchFolder folder(L"captions");
  RegBrizel::BackupFolder = folder / L"RegBackups";
  ASSERT_EQ(FileString::LoadLanguageFile(RegBrizel::ProgramFolder + L"\\Lang\\English.lng"), 0);
  // Answers every message box with OK, so no modal box raised while a window loads or closes can
  // halt the run waiting for a user.
  platform::setMessageBoxHook([](const platform::MessageBoxRequest&) { return platform::kIdOk; });

  // Misfits from every window gather here and are reported after the last one, so a single run
  // lists them all.
  std::vector<std::string> misfits;
  auto check = [&](forms::Form& form, const wchar_t* name) {
    form.load();
    // A fatal assertion inside a lambda returns from the lambda alone: a window without a handle
    // skips its own checks, and the test goes on to the next window.
    ASSERT_TRUE(form.hwnd()) << std::string(name, name + wcslen(name));
    for (auto& m : testing_support::captionsThatDoNotFit(form.hwnd(), name)) misfits.push_back(m);
    // What the user sees of it is what it draws.
    form.show();
    testing_support::expectScreenMatchesWindow(form.hwnd(), std::wstring(L"captions_") + name);
    form.close();
  };
  // Lives until the end of the test because the language window below holds on to it by reference,
  // while each other window is destroyed at the end of its own block.
  MainForm main;
  check(main, L"main window");
  {
    QScanForm scan;
    check(scan, L"scan window");
  }
  {
    LangForm lang(main);
    check(lang, L"language window");
  }
  {
    AboutForm about;
    check(about, L"about window");
  }
  {
    IgnoreForm ignore;
    check(ignore, L"ignore list");
  }
  {
    RestoreForm list;
    check(list, L"backup list");
  }
  {
    ResListForm manager;
    check(manager, L"restore manager");
  }
  // The hook is not tied to this test's scope, so it has to be cleared by hand.
  platform::setMessageBoxHook({});
  for (auto& m : misfits) ADD_FAILURE() << m;
}
