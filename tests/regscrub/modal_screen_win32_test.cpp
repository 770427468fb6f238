// regscrub's main window and the modal windows it opens (about box and
// language window), opened as the user opens them: what the display shows
// of each, while its modal loop runs, is the window's own image.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "forms/Form.h"
#include "regscrub/AboutForm_win32.h"
#include "regscrub/LangForm_win32.h"
#include "regscrub/MainForm_win32.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace window_test;

namespace {

constexpr wchar_t kInstalled[] = L"C:\\Program Files\\Zentravio";

void settle(DWORD ms = 150) { runUntil([] { return false; }, forms::doEvents, ms); }

// The visible form of type F of this thread, if any.
template <typename F>
F* shownForm() {
  struct Walk {
    F* found = nullptr;
  } walk;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(lp);
        if (auto* f = dynamic_cast<F*>(forms::Form::fromWindow(h)); f && IsWindowVisible(h)) w->found = f;
        return w->found ? FALSE : TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return walk.found;
}

// Runs from a timer inside a modal loop.
std::function<void()> timerStep;
void CALLBACK runTimerStep(HWND, UINT, UINT_PTR, DWORD) {
  if (timerStep) timerStep();
}

class ModalWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    RegBrizel_Main_ModuleM::SetProductConstants();
    RegBrizel::ProgramFolder = kInstalled;
    ASSERT_EQ(FileString::LoadLanguageFile(std::wstring(kInstalled) + L"\\Lang\\English.lng"), 0);
    mouseInput(MOUSEEVENTF_MOVE, POINT{5, 5});
  }
  void TearDown() override {
    timerStep = nullptr;
    settle(50);
  }

  // Presses `button` of the main window and, once the modal form F shows,
  // compares the display with it and closes it.
  template <typename F>
  void openAndCompare(MainForm& main, forms::FlexButtonControl& button, const wchar_t* name) {
    std::string what(name, name + wcslen(name));
    bool seen = false, mainWaits = false;
    DWORD start = GetTickCount();
    timerStep = [&] {
      F* form = shownForm<F>();
      if (seen || !form) {
        if (!seen && GetTickCount() - start > 10000) seen = true;  // leave rather than hang
        return;
      }
      seen = true;
      mainWaits = !IsWindowEnabled(main.hwnd());
      testing_support::expectScreenMatchesWindow(form->hwnd(), name);
      PostMessageW(form->hwnd(), WM_CLOSE, 0, 0);
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 50, runTimerStep);
    button.onClick();  // the modal loop runs inside, as in a click
    KillTimer(nullptr, timer);
    timerStep = nullptr;
    EXPECT_TRUE(seen) << what << " did not show";
    EXPECT_TRUE(mainWaits) << what << ": the main window took input meanwhile";
    EXPECT_EQ(shownForm<F>(), nullptr) << what << " stayed open";
  }
};

}  // namespace

TEST_F(ModalWindows, MainWindowAndItsModalWindowsShowOnTheDisplay) {
  MainForm main;
  main.show();
  settle();
  testing_support::expectScreenMatchesWindow(main.hwnd(), L"regscrub_main");
  openAndCompare<AboutForm>(main, main.AboutImage, L"regscrub_about_modal");
  openAndCompare<LangForm>(main, main.LangCB, L"regscrub_language_modal");
  settle();
  testing_support::expectScreenMatchesWindow(main.hwnd(), L"regscrub_main_after_modal");
}
