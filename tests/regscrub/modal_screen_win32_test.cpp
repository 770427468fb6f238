// regscrub's main window and the modal windows it opens (about box and
// language window), opened as the user opens them: what the display shows
// of each, while its modal loop runs, is the window's own image. Also the
// about box's two links.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "platform/shell.h"
#include "regscrub/AboutForm_win32.h"
#include "regscrub/LangForm_win32.h"
#include "regscrub/MainForm_win32.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "support/click_win32.h"
#include "support/screen_check_win32.h"
#include "support/screenshot_win32.h"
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

namespace {

// Records what the program hands to the shell; nothing is opened.
class RecordingShell : public platform::Shell {
 public:
  RecordingShell() { platform::setShell(this); }
  ~RecordingShell() override { platform::setShell(nullptr); }
  bool open(const platform::ShellRequest& request) override {
    opened.push_back(request.file);
    return true;
  }
  bool playSound(std::wstring_view) override { return true; }
  bool shutdownWindows() override { return false; }
  std::vector<std::wstring> opened;
};

}  // namespace

// The web link shows the site's address and opens the product's page; the
// mail link mails support. An address that is no web page is not opened.
TEST_F(ModalWindows, AboutLinksShowOneAddressAndOpenAnother) {
  RecordingShell shell;
  AboutForm about;
  about.show();
  settle();
  EXPECT_EQ(about.SiteURLL.caption(), RegBrizel::SiteAddress);
  EXPECT_EQ(about.SiteEmailL.caption(), RegBrizel::SupportAddress);
  EXPECT_NE(RegBrizel::ProductPageAddress, RegBrizel::SiteAddress);
  testing_support::expectScreenMatchesWindow(about.hwnd(), L"regscrub_about_links");
  testing_support::saveScreenshot(about.hwnd(), L"regscrub_about_links");
  testing_support::clickOn(about, about.SiteURLL);
  testing_support::clickOn(about, about.SiteEmailL);
  EXPECT_EQ(shell.opened, (std::vector<std::wstring>{RegBrizel::ProductPageAddress,
                                                     L"mailto:" + RegBrizel::SupportAddress}));

  shell.opened.clear();
  const std::wstring saved = RegBrizel::ProductPageAddress;
  for (const wchar_t* address : {L"file:///C:/Windows/notepad.exe", L"C:\\Windows\\notepad.exe", L""}) {
    RegBrizel::ProductPageAddress = address;
    testing_support::clickOn(about, about.SiteURLL);
  }
  RegBrizel::ProductPageAddress = saved;
  EXPECT_TRUE(shell.opened.empty());
  about.close();
}
