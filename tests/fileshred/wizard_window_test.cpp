// The shredder's windows in the test process, driven with real clicks: the
// wizard shreds two ticked files of a list (a third, unticked, stays),
// asking first in its confirmation window, and its folder window wipes a
// folder that holds a symbolic link, whose target survives. Each window
// shown is compared with what the display shows; screenshots are kept.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "fileshred/FolderForm_win32.h"
#include "fileshred/Wizard_win32.h"
#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "fileshred/core/Module1.h"
#include "forms/Dialogs.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "support/boxes.h"
#include "support/scratch.h"
#include "support/captions_win32.h"
#include "support/screen_check_win32.h"
#include "support/modal_win32.h"
#include "support/window_shot_win32.h"

using namespace window_test;
using testing_support::ScratchFolder;

namespace {

constexpr wchar_t kInstalled[] = L"C:\\Program Files\\Zentravio";

void settle(DWORD ms = 100) { runUntil([] { return false; }, forms::doEvents, ms); }
bool waitFor(const std::function<bool()>& done, DWORD ms = 10000) { return runUntil(done, forms::doEvents, ms); }

void click(HWND window) {
  mouseClick(centreOnScreen(window), forms::doEvents);
  settle(600);  // no double click with the next one
}

bool exists(const std::wstring& path) { return platform::files().exists(path); }

// Presses the mouse on the window's caption, moves it by 80 pixels each
// way and lets go, as a user drags a window; the window's place after it.
// The whole drag is queued before the window sees any of it: a window that
// moves runs a loop of its own from the press until the release.
RECT dragByCaption(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  const int captionMiddle = GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  const POINT at{r.left + 40, r.top + captionMiddle};
  std::vector<INPUT> drag{mouseEvent(MOUSEEVENTF_MOVE, at), mouseEvent(MOUSEEVENTF_LEFTDOWN)};
  for (int step = 1; step <= 4; ++step)
    drag.push_back(mouseEvent(MOUSEEVENTF_MOVE, POINT{at.x + 20 * step, at.y + 20 * step}));
  drag.push_back(mouseEvent(MOUSEEVENTF_LEFTUP));
  SendInput(static_cast<UINT>(drag.size()), drag.data(), sizeof(INPUT));
  settle(300);
  GetWindowRect(window, &r);
  return r;
}

class ShredderWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::SetProductConstants();
    Module1::ProgramFolder = kInstalled;
    Module1::LanguageTable.assign(1000, L"");
    Module1::WriteConfirmationOff(false);
    mouseInput(MOUSEEVENTF_MOVE, POINT{5, 5});
    wizard.show();
    ASSERT_TRUE(waitFor([&] { return IsWindowVisible(wizard.hwnd()) != FALSE; }));
    ASSERT_EQ(Module1::LoadStartupLanguage([this] { wizard.ApplyTexts(); }), 0) << "the installed English.lng";
    settle(200);
  }
  void TearDown() override {
    forms::setFileDialogHook({});
    Module1::WriteConfirmationOff(false);
    settle(50);
  }
  frmMain wizard;
};

}  // namespace

TEST_F(ShredderWindows, ShredsTheTickedFilesAfterConfirming) {
  ScratchFolder dir(L"wizard");
  dir.touch(L"first.txt", std::string(5000, 'a'));
  dir.touch(L"second.doc", std::string(70000, 'b'));
  dir.touch(L"kept.txt", "keep me");
  EXPECT_EQ(wizard.Label2.caption(), Module1::LanguageTable[700]);
  testing_support::expectScreenMatchesWindow(wizard.hwnd(), L"fileshred_welcome");
  testing_support::expectCaptionsFit(wizard.hwnd(), L"fileshred_welcome");
  testing_support::saveScreenshot(wizard.hwnd(), L"fileshred_welcome");

  click(wizard.FlexButton1.hwnd());  // Next: the file list
  ASSERT_EQ(wizard.page(), 1);
  {
    testing_support::MessageBoxes boxes;
    click(wizard.FlexButton1.hwnd());  // an empty list stays
    EXPECT_EQ(wizard.page(), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, Module1::LanguageTable[724]);
  }
  for (const wchar_t* name : {L"first.txt", L"second.doc", L"kept.txt"}) {
    forms::setFileDialogHook([&](const forms::FileDialogRequest& r) -> std::optional<std::wstring> {
      EXPECT_EQ(r.title, L"Dateiauswahl");
      return dir / name;
    });
    click(wizard.cmdSelect.hwnd());
  }
  ASSERT_EQ(wizard.Files.count(), 3);
  wizard.Files.setChecked(0, true);
  wizard.Files.setChecked(1, true);
  settle();
  testing_support::expectScreenMatchesWindow(wizard.hwnd(), L"fileshred_files");
  testing_support::expectCaptionsFit(wizard.hwnd(), L"fileshred_files");
  testing_support::saveScreenshot(wizard.hwnd(), L"fileshred_files");

  click(wizard.FlexButton1.hwnd());  // the options
  ASSERT_EQ(wizard.page(), 2);
  click(wizard.optPasses[3].hwnd());
  EXPECT_TRUE(wizard.Custom_Text.enabled());
  wizard.Custom_Text.setText(L"3");
  testing_support::expectScreenMatchesWindow(wizard.hwnd(), L"fileshred_options");
  testing_support::expectCaptionsFit(wizard.hwnd(), L"fileshred_options");
  testing_support::saveScreenshot(wizard.hwnd(), L"fileshred_options");
  EXPECT_EQ(wizard.PassCount(false), 3);

  click(wizard.FlexButton1.hwnd());  // confirm and start
  ASSERT_EQ(wizard.page(), 3);
  EXPECT_FALSE(wizard.FlexButton1.enabled());
  testing_support::expectScreenMatchesWindow(wizard.hwnd(), L"fileshred_start");
  testing_support::expectCaptionsFit(wizard.hwnd(), L"fileshred_start");

  // The first file is confirmed in the dialog, which is told not to ask
  // again; the second goes without asking.
  int dialogs = 0;
  std::wstring asked;
  whenModal([&] {
    auto* dialog = shownForm<frmDialog>();
    if (!dialog) return;
    ++dialogs;
    asked = dialog->File_name.caption();
    EXPECT_TRUE(exists(asked)) << "nothing is renamed before the answer";
    EXPECT_FALSE(wizard.cmdShred.enabled()) << "the window is locked during a run";
    testing_support::expectScreenMatchesWindow(dialog->hwnd(), L"fileshred_confirm");
    testing_support::expectCaptionsFit(dialog->hwnd(), L"fileshred_confirm");
    testing_support::saveScreenshot(dialog->hwnd(), L"fileshred_confirm");
    click(dialog->chkOverride.hwnd());
    click(dialog->cmdQuery0.hwnd());
  });
  click(wizard.cmdShred.hwnd());
  ASSERT_TRUE(waitFor([&] { return !wizard.running() && wizard.Results.count() == 2; }));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(asked, dir / L"first.txt");
  EXPECT_TRUE(Module1::ReadConfirmationOff());
  EXPECT_FALSE(exists(dir / L"first.txt"));
  EXPECT_FALSE(exists(dir / L"second.doc"));
  EXPECT_TRUE(exists(dir / L"kept.txt"));
  EXPECT_EQ(platform::files().listDirectory(dir.path())->size(), 1u) << "no renamed leftovers";
  for (int i = 0; i < 2; ++i) EXPECT_EQ(wizard.Results.itemText(i, 1), L"shredded");
  EXPECT_TRUE(wizard.cmdShred.enabled());
  settle(200);
  testing_support::expectScreenMatchesWindow(wizard.hwnd(), L"fileshred_results");
  testing_support::expectCaptionsFit(wizard.hwnd(), L"fileshred_results");
  testing_support::saveScreenshot(wizard.hwnd(), L"fileshred_results");
}

TEST_F(ShredderWindows, WipesAFolderAndKeepsWhatALinkPointsTo) {
  // Real links, made beside the test (make_links.sh): one to a folder and
  // one to a file, both outside the wiped folder.
  const std::wstring root = L"C:\\fileshred-links", wipe = root + L"\\wipe", target = root + L"\\target";
  ASSERT_TRUE(exists(wipe + L"\\dirlink\\precious.txt")) << "make_links.sh has not run";
  struct Dir {
    std::wstring path() const { return p; }
    std::wstring operator/(std::wstring_view r) const { return p + L"\\" + std::wstring(r); }
    std::wstring p;
  } dir{wipe};
  click(wizard.Option2.hwnd());
  forms::setFileDialogHook([&](const forms::FileDialogRequest& r) -> std::optional<std::wstring> {
    EXPECT_EQ(r.kind, forms::FileDialogRequest::Folder);
    return dir.path();
  });
  std::vector<platform::MessageBoxRequest> boxes;
  bool sawForm = false;
  whenModal([&] {
    auto* form = shownForm<Form1>();
    if (!form) return;
    sawForm = true;
    EXPECT_EQ(form->Label1.caption(), Module1::LanguageTable[719]);
    click(form->FlexButton1.hwnd());
    EXPECT_EQ(form->Text1.text(), dir.path());
    testing_support::expectScreenMatchesWindow(form->hwnd(), L"fileshred_folder");
    testing_support::expectCaptionsFit(form->hwnd(), L"fileshred_folder");
    testing_support::saveScreenshot(form->hwnd(), L"fileshred_folder");
    // The window stays where it opened: a drag on its caption leaves it
    // there, and its system menu offers no Move.
    RECT before;
    GetWindowRect(form->hwnd(), &before);
    RECT after = dragByCaption(form->hwnd());
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(GetMenuState(GetSystemMenu(form->hwnd(), FALSE), SC_MOVE, MF_BYCOMMAND), static_cast<UINT>(-1));
    platform::setMessageBoxHook([&](const platform::MessageBoxRequest& r) {
      boxes.push_back(r);
      return platform::kIdYes;
    });
    click(form->Command1.hwnd());
    platform::setMessageBoxHook({});
  });
  click(wizard.FlexButton1.hwnd());  // Next with "Wipe folders" opens the folder window
  ASSERT_TRUE(waitFor([&] { return sawForm && !shownForm<Form1>(); }));
  EXPECT_EQ(wizard.page(), 0);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, Module1::LanguageTable[721] + L"\n\n" + dir.path());
  EXPECT_TRUE(boxes[0].style & platform::kMbDefButton2) << "No is the default";
  EXPECT_EQ(boxes[1].text, Module1::LanguageTable[722]);
  EXPECT_EQ(boxes[2].text.substr(0, dir.path().size() + 2 + 11), L"\"" + dir.path() + L"\" erledigt, ");
  EXPECT_NE(boxes[2].text.find(L"2.9766 KB geschreddert"), std::wstring::npos) << std::string(boxes[2].text.begin(), boxes[2].text.end());
  // The files are gone; each link is either removed or (where the system
  // cannot remove a link without touching its target: Wine) kept and named
  // in the result; what the links point to survives either way.
  EXPECT_FALSE(exists(dir / L"one.txt"));
  EXPECT_FALSE(exists(dir / L"sub"));
  int kept = 0;
  for (const wchar_t* link : {L"dirlink", L"filelink.txt"})
    if (exists(dir / link)) {
      ++kept;
      EXPECT_NE(boxes[2].text.find(dir / link + L": a link, kept"), std::wstring::npos) << std::string(boxes[2].text.begin(), boxes[2].text.end());
    }
  EXPECT_EQ(exists(dir.path()), kept > 0);
  if (kept < 2) {
    EXPECT_NE(boxes[2].text.find(std::to_wstring(2 - kept) + L" link(s) removed"), std::wstring::npos);
  }
  EXPECT_EQ(platform::files().readFile(target + L"\\precious.txt").value_or(std::vector<std::byte>{}).size(), 8u);
  EXPECT_TRUE(exists(wipe + L"\\dirlink\\precious.txt") || !exists(wipe + L"\\dirlink"));
}

TEST_F(ShredderWindows, ClosingTheConfirmationAnswersNo) {
  ScratchFolder dir(L"declined");
  dir.touch(L"keep.txt", "still here");
  wizard.AddFile(dir / L"keep.txt");
  wizard.Files.setChecked(0, true);
  for (int page = 1; page <= 3; ++page) {
    click(wizard.FlexButton1.hwnd());
    ASSERT_EQ(wizard.page(), page);
  }
  bool closed = false;
  whenModal([&] {
    if (auto* dialog = shownForm<frmDialog>()) {
      PostMessageW(dialog->hwnd(), WM_CLOSE, 0, 0);  // its close box
      closed = true;
    }
  });
  click(wizard.cmdShred.hwnd());
  ASSERT_TRUE(waitFor([&] { return !wizard.running() && wizard.Results.count() == 1; }));
  EXPECT_TRUE(closed);
  EXPECT_EQ(wizard.Results.itemText(0, 1), L"not shredded: declined");
  EXPECT_EQ(platform::files().readFile(dir / L"keep.txt")->size(), 10u) << "untouched, under its own name";
  EXPECT_EQ(platform::files().listDirectory(dir.path())->size(), 1u);
}

// Cancel, pressed while a file is in its first of many passes, stops that
// file after the pass: it stays under its own name, and the list says so.
TEST_F(ShredderWindows, CancelStopsALongFileBetweenPasses) {
  ScratchFolder dir(L"cancelled");
  dir.touch(L"long.bin", std::string(200000, 'l'));
  dir.touch(L"next.txt", "next");
  wizard.AddFile(dir / L"long.bin");
  wizard.AddFile(dir / L"next.txt");
  wizard.Files.setChecked(0, true);
  wizard.Files.setChecked(1, true);
  wizard.set_p_Dialog(true);
  for (int page = 1; page <= 3; ++page) {
    if (page == 3) {
      click(wizard.optPasses[3].hwnd());
      wizard.Custom_Text.setText(L"1000");
    }
    click(wizard.FlexButton1.hwnd());
    ASSERT_EQ(wizard.page(), page);
  }
  int pumps = 0;
  platform::setPumpHook([&] {
    forms::doEvents();
    if (++pumps == 1) click(wizard.cmdCancel.hwnd());
  });
  click(wizard.cmdShred.hwnd());
  ASSERT_TRUE(waitFor([&] { return !wizard.running() && wizard.Results.count() == 2; }));
  platform::setPumpHook({});
  EXPECT_EQ(wizard.Results.itemText(0, 1), OutcomeText(ShredOutcome::Stopped));
  EXPECT_EQ(wizard.Results.itemText(1, 1), L"not shredded: the run was cancelled");
  auto left = platform::files().readFile(dir / L"long.bin");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->size(), 200000u);
  EXPECT_LT(std::count(left->begin(), left->begin() + 4096, std::byte{'l'}), 100) << "the first pass was made";
  EXPECT_TRUE(exists(dir / L"next.txt"));
  EXPECT_FALSE(wizard.pbProgress.visible());
}

// A long path in the file list and a long result in the results list read
// whole: their columns widen to them (the result's path is cut instead).
TEST_F(ShredderWindows, LongPathsAndResultsReadWhole) {
  ScratchFolder dir(L"whole");
  const std::wstring name = std::wstring(150, L'x') + L".txt";
  dir.touch(name, "read-only data");
  ASSERT_TRUE(platform::files().setAttributes(dir / name, platform::kFileAttributeReadOnly));
  wizard.AddFile(dir / name);
  wizard.Files.setChecked(0, true);
  wizard.set_p_Dialog(true);
  auto fits = [](forms::ListView& list, int column, const std::wstring& text) {
    HWND h = list.hwnd();
    return SendMessageW(h, LVM_GETCOLUMNWIDTH, column, 0) >=
           SendMessageW(h, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())) + 12;
  };
  EXPECT_TRUE(fits(wizard.Files, 0, dir / name));
  for (int page = 1; page <= 3; ++page) {
    if (page == 3) click(wizard.chkAttributes.hwnd());  // read-only files stay as they are
    click(wizard.FlexButton1.hwnd());
    ASSERT_EQ(wizard.page(), page);
  }
  click(wizard.cmdShred.hwnd());
  ASSERT_TRUE(waitFor([&] { return !wizard.running() && wizard.Results.count() == 1; }));
  const std::wstring said = OutcomeText(ShredOutcome::NotOpened);
  EXPECT_EQ(wizard.Results.itemText(0, 1), said);
  EXPECT_TRUE(fits(wizard.Results, 1, said));
  EXPECT_TRUE(exists(dir / name));
  platform::files().setAttributes(dir / name, platform::kFileAttributeNormal);
  settle(200);
  testing_support::expectScreenMatchesWindow(wizard.hwnd(), L"fileshred_results_long");
}

// Closing the folder window in the middle of a wipe stops it: the window
// stays until the wipe has returned and said so, and the folder keeps what
// was not reached.
TEST_F(ShredderWindows, ClosingTheFolderWindowStopsTheWipe) {
  ScratchFolder dir(L"stopwipe");
  for (auto* f : {L"a.bin", L"b.bin", L"sub\\c.bin", L"sub\\d.bin"}) dir.touch(f, std::string(100000, 'w'));
  Form1 form(wizard.WipeSettings());
  form.show();
  form.Text1.setText(dir.path());
  testing_support::MessageBoxes boxes(platform::kIdYes);
  int pumps = 0;
  platform::setPumpHook([&] {
    forms::doEvents();
    if (++pumps == 2) SendMessageW(form.hwnd(), WM_CLOSE, 0, 0);
  });
  form.Wipe();
  platform::setPumpHook({});
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_NE(boxes.shown[2].text.find(L"The wipe was stopped"), std::wstring::npos);
  EXPECT_TRUE(exists(dir.path()));
  int left = 0;
  for (auto* f : {L"a.bin", L"b.bin", L"sub\\c.bin", L"sub\\d.bin"}) left += exists(dir / f);
  EXPECT_GE(left, 3) << "the wipe went on after the close";
  settle();
  EXPECT_FALSE(form.hwnd()) << "the window goes after its result";
}

TEST_F(ShredderWindows, RefusesADriveRootBeforeAsking) {
  Form1 form(wizard.WipeSettings());
  form.load();
  form.Text1.setText(L"C:\\");
  testing_support::MessageBoxes boxes(platform::kIdYes);
  form.Wipe();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find(L"whole drive"), std::wstring::npos);
  EXPECT_TRUE(exists(L"C:\\windows"));
}

// A row stands for the path it was given, never for what the list control
// hands back: with a listed "report.txt.bak" longer than the list's old
// 1023-character read, the run must not take "report.txt" beside it for it.
TEST_F(ShredderWindows, ARowStandsForItsWholePath) {
  ScratchFolder dir(L"longrow");
  // Folders of 200 characters until "...\report.txt" is 1023 characters.
  std::wstring relative;
  const std::size_t wanted = 1023 - dir.path().size() - 1 - std::wstring(L"report.txt").size();
  while (relative.size() + 201 <= wanted) relative += std::wstring(200, L'd') + L"\\";
  ASSERT_GT(wanted - relative.size(), 1u);
  relative += std::wstring(wanted - relative.size() - 1, L'e') + L"\\";
  const std::wstring beside = dir / (relative + L"report.txt");
  ASSERT_EQ(beside.size(), 1023u);
  dir.touch(relative + L"report.txt", "not chosen");
  ASSERT_TRUE(exists(beside));
  const std::wstring chosen = beside + L".bak";  // listed, but not there
  wizard.AddFile(chosen);
  wizard.Files.setChecked(0, true);
  wizard.set_p_Dialog(true);
  for (int page = 1; page <= 3; ++page) {
    click(wizard.FlexButton1.hwnd());
    ASSERT_EQ(wizard.page(), page);
  }
  testing_support::MessageBoxes boxes;
  click(wizard.cmdShred.hwnd());
  ASSERT_TRUE(waitFor([&] { return !wizard.running() && wizard.Results.count() == 1; }));
  EXPECT_EQ(wizard.Results.itemText(0), chosen);
  EXPECT_EQ(wizard.Results.itemText(0, 1), OutcomeText(ShredOutcome::Missing));
  EXPECT_EQ(platform::files().readFile(beside).value_or(std::vector<std::byte>{}).size(), 10u) << "the file beside it stays";
  settle(200);
  testing_support::expectScreenMatchesWindow(wizard.hwnd(), L"fileshred_results_longrow");
}

// With a language file that lacks the confirmation's entries, the question
// and both buttons still read, the question names the file, and Enter
// answers Cancel: nothing is shredded. The folder question is the same.
TEST_F(ShredderWindows, QuestionsReadWithoutTheirEntriesAndNoIsTheDefault) {
  ScratchFolder dir(L"blankdialog");
  dir.touch(L"keep.txt", "still here");
  Module1::LanguageTable.assign(1000, L"");
  wizard.ApplyTexts();
  wizard.AddFile(dir / L"keep.txt");
  wizard.Files.setChecked(0, true);
  for (int page = 1; page <= 3; ++page) {
    click(wizard.FlexButton1.hwnd());
    ASSERT_EQ(wizard.page(), page);
  }
  bool asked = false, closedByEnter = false;
  whenModal([&] {
    auto* dialog = shownForm<frmDialog>();
    if (!dialog) return;
    asked = true;
    settle(200);
    EXPECT_EQ(dialog->lblCommon0.caption(), L"Are you sure? This file will be destroyed!");
    EXPECT_EQ(dialog->cmdQuery0.caption(), L"Proceed");
    EXPECT_EQ(dialog->cmdQuery1.caption(), L"Cancel");
    EXPECT_EQ(dialog->File_name.caption(), dir / L"keep.txt");
    testing_support::expectScreenMatchesWindow(dialog->hwnd(), L"fileshred_confirm_builtin");
    testing_support::saveScreenshot(dialog->hwnd(), L"fileshred_confirm_builtin");
    HWND focus = GetFocus();
    PostMessageW(focus ? focus : dialog->hwnd(), WM_KEYDOWN, VK_RETURN, 0);
    closedByEnter = waitFor([&] { return shownForm<frmDialog>() == nullptr; }, 3000);
    if (!closedByEnter) PostMessageW(dialog->hwnd(), WM_CLOSE, 0, 0);
  });
  click(wizard.cmdShred.hwnd());
  ASSERT_TRUE(waitFor([&] { return !wizard.running() && wizard.Results.count() == 1; }));
  EXPECT_TRUE(asked);
  EXPECT_TRUE(closedByEnter) << "Enter closes the question";
  EXPECT_EQ(wizard.Results.itemText(0, 1), L"not shredded: declined");
  EXPECT_EQ(platform::files().readFile(dir / L"keep.txt")->size(), 10u);

  Form1 form(wizard.WipeSettings());
  form.load();
  form.Text1.setText(dir.path());
  testing_support::MessageBoxes boxes(platform::kIdNo);
  form.Wipe();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, L"The folder and everything in it will be destroyed permanently. Do you want to go on?\n\n" +
                                     dir.path());
  EXPECT_TRUE(boxes.shown[0].style & platform::kMbDefButton2);
  EXPECT_TRUE(exists(dir / L"keep.txt"));
}

// A language file whose header line is wrong fails to load and says so; it
// changes no text, and the wizard shows the shipped English texts rather
// than blank captions or the damaged file's lines.
TEST_F(ShredderWindows, ALanguageFileWithAWrongHeaderStillGivesItsTexts) {
  const std::wstring name = L"ZtWrongHeader.lng", path = std::wstring(kInstalled) + L"\\Lang\\" + name;
  std::string file = "000 Not the header of this suite\r\n137 The language file is damaged.\r\n";
  for (int entry = 700; entry <= 736; ++entry) file += std::to_string(entry) + " Text " + std::to_string(entry) + "\r\n";
  ASSERT_TRUE(platform::files().writeFile(path, std::as_bytes(std::span(file.data(), file.size()))));
  SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, name);
  Module1::LanguageTable.assign(1000, L"");
  wizard.ApplyTexts();
  int result = 0;
  {
    testing_support::MessageBoxes boxes;
    result = Module1::LoadStartupLanguage([this] { wizard.ApplyTexts(); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(boxes.shown[0].text.empty());
    EXPECT_NE(boxes.shown[0].text, L"The language file is damaged.");
  }
  SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"English.lng");
  platform::files().deleteFile(path);
  EXPECT_EQ(result, 1);
  for (const std::wstring& caption : {wizard.Label2.caption(), wizard.Option1.caption(), wizard.FlexButton1.caption(),
                                      wizard.FlexButton3.caption()}) {
    EXPECT_FALSE(caption.empty());
    EXPECT_EQ(caption.rfind(L"Text 7", 0), std::wstring::npos) << "a text of the damaged file: " << caption;
  }
  wchar_t caption[64] = {};
  GetWindowTextW(wizard.hwnd(), caption, 64);
  EXPECT_NE(std::wstring(caption), L"Text 736");
  EXPECT_NE(std::wstring(caption), L"");
  settle(200);
  testing_support::expectScreenMatchesWindow(wizard.hwnd(), L"fileshred_wrong_header");
  testing_support::saveScreenshot(wizard.hwnd(), L"fileshred_wrong_header");
}
