// Every button and check box of regscrub's windows shows its whole caption
// in English at the system font: the caption as the control draws it (a
// button wraps its words onto more lines) is measured against the room
// inside the control's border.

#include <windows.h>

#include <gtest/gtest.h>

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
#include "support/scratch.h"
#include "support/screen_check_win32.h"

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// What does not fit, one line per control.
std::vector<std::string> captionsThatDoNotFit(HWND form, const std::wstring& formName) {
  struct Walk {
    std::wstring formName;
    std::vector<std::string> misfits;
  } walk{formName, {}};
  EnumChildWindows(
      form,
      [](HWND h, LPARAM lp) -> BOOL {
        auto& w = *reinterpret_cast<Walk*>(lp);
        wchar_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (_wcsicmp(cls, L"Button") != 0) return TRUE;
        const LONG style = static_cast<LONG>(GetWindowLongPtrW(h, GWL_STYLE));
        const LONG kind = style & BS_TYPEMASK;
        const bool push = kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
        const bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
                         kind == BS_AUTO3STATE || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
        if (!push && !box) return TRUE;
        wchar_t text[512] = {};
        GetWindowTextW(h, text, 512);
        if (!*text) return TRUE;
        RECT client;
        GetClientRect(h, &client);
        // The room inside a push button's edge and focus frame, or beside a
        // check box's box.
        const int room = client.right - (push ? 16 : GetSystemMetrics(SM_CXMENUCHECK) + 6);
        const int lines = client.bottom - (push ? 8 : 0);
        HDC dc = GetDC(h);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)));
        RECT need{0, 0, room, 0};
        const UINT wrap = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        DrawTextW(dc, text, -1, &need, DT_CALCRECT | wrap);
        SelectObject(dc, old);
        ReleaseDC(h, dc);
        if (need.right > room || need.bottom > lines)
          w.misfits.push_back(narrow(w.formName) + ": \"" + narrow(text) + "\" needs " +
                              std::to_string(need.right) + "x" + std::to_string(need.bottom) + ", has " +
                              std::to_string(room) + "x" + std::to_string(lines));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return walk.misfits;
}

}  // namespace

TEST(Captions, EveryButtonShowsItsWholeCaption) {
  RegBrizel_Main_ModuleM::SetProductConstants();
  RegBrizel::ProgramFolder = L"C:\\Program Files\\Zentravio";
  testing_support::ScratchFolder folder(L"captions");
  RegBrizel::BackupFolder = folder / L"RegBackups";
  ASSERT_EQ(FileString::LoadLanguageFile(RegBrizel::ProgramFolder + L"\\Lang\\English.lng"), 0);
  platform::setMessageBoxHook([](const platform::MessageBoxRequest&) { return platform::kIdOk; });

  std::vector<std::string> misfits;
  auto check = [&](forms::Form& form, const wchar_t* name) {
    form.load();
    ASSERT_TRUE(form.hwnd()) << narrow(name);
    for (auto& m : captionsThatDoNotFit(form.hwnd(), name)) misfits.push_back(m);
    // What the user sees of it is what it draws.
    form.show();
    testing_support::expectScreenMatchesWindow(form.hwnd(), std::wstring(L"captions_") + name);
    form.close();
  };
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
  platform::setMessageBoxHook({});
  for (auto& m : misfits) ADD_FAILURE() << m;
}
