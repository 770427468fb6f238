// The ignore-list editor on a real window, in the test process: its
// controls and texts, adding (with the three refusals and where they leave
// the caret), removing and applying with real clicks, the right-click menu
// on a scrolled list, closing without Apply, a failed Apply, and the main
// window's button that opens it. At the end, an entry added here silences
// its hit in the next scan. A screenshot is kept as an artifact.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms/Dialogs.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "regscrub/IgnoreForm_win32.h"
#include "regscrub/MainForm_win32.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/IgnoreFile.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "regscrub/core/ScanRun.h"
#include "regscrub/engine/GetWinInfo.h"
#include "support/scratch.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace window_test;
using RegBrizel::LanguageTable;

namespace {

constexpr wchar_t kLanguageFile[] = L"C:\\Program Files\\Zentravio\\Lang\\English.lng";

void settle(DWORD ms = 100) { runUntil([] { return false; }, forms::doEvents, ms); }
bool waitFor(const std::function<bool()>& done, DWORD ms = 3000) { return runUntil(done, forms::doEvents, ms); }

std::string bytesOf(const std::wstring& path) {
  auto bytes = platform::files().readFile(path);
  if (!bytes) return "<missing>";
  return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::vector<std::wstring> rows(const forms::ListBox& list) {
  std::vector<std::wstring> out;
  for (int i = 0; i < list.listCount(); ++i) out.push_back(list.list(i));
  return out;
}

// A control's place in its form's client area, in twips.
RECT placeOf(const forms::Form& form, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, form.hwnd(), reinterpret_cast<POINT*>(&r), 2);
  return RECT{r.left * 15, r.top * 15, r.right * 15, r.bottom * 15};
}

std::wstring menuText(HMENU menu, int position) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
  return text;
}

class IgnoreWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    RegBrizel_Main_ModuleM::SetProductConstants();
    RegBrizel::ProgramFolder = folder.path();
    ASSERT_EQ(FileString::LoadLanguageFile(kLanguageFile), 0) << "the installed English.lng";
    platform::setMessageBoxHook([this](const platform::MessageBoxRequest& r) {
      boxes.push_back(r);
      focusAtBox = GetFocus();
      return platform::kIdOk;
    });
    mouseInput(MOUSEEVENTF_MOVE, POINT{5, 5});
  }
  void TearDown() override {
    platform::setMessageBoxHook({});
    forms::PopupMenu::setHook({});
    settle(50);
  }

  // Types into the text box as the keyboard would, over what it holds.
  void type(IgnoreForm& form, const std::wstring& text) {
    form.txtString.setText(L"");
    for (wchar_t c : text) SendMessageW(form.txtString.hwnd(), WM_CHAR, c, 0);
    ASSERT_EQ(form.txtString.text(), text);
  }
  // A real left click in the middle of a control, then enough of a pause
  // that the next click is not taken for the second half of a double click.
  void click(forms::Control& control) {
    mouseInput(MOUSEEVENTF_MOVE, centreOnScreen(control.hwnd()));
    settle(50);
    mouseInput(MOUSEEVENTF_LEFTDOWN);
    settle(50);
    mouseInput(MOUSEEVENTF_LEFTUP);
    settle(GetDoubleClickTime() + 50);
  }
  void show(IgnoreForm& form) {
    form.show();
    settle(200);
    ASSERT_TRUE(form.loaded());
  }
  // The last message box: its entry's text, the warning icon and an OK
  // button, under the product's title.
  void expectBox(int entry, const char* when) {
    ASSERT_FALSE(boxes.empty()) << when << ": no message";
    EXPECT_EQ(boxes.back().text.substr(0, LanguageTable[entry].size()), LanguageTable[entry]) << when;
    EXPECT_FALSE(LanguageTable[entry].empty()) << when;
    EXPECT_EQ(boxes.back().style, platform::kMbOk | platform::kMbIconWarning) << when;
    EXPECT_EQ(boxes.back().title, L"regscrub") << when;
  }

  testing_support::ScratchFolder folder{L"ignore_window"};
  std::wstring file() const { return folder / L"Ignore.txt"; }
  std::vector<platform::MessageBoxRequest> boxes;
  HWND focusAtBox = nullptr;
};

}  // namespace

TEST_F(IgnoreWindow, ControlsAtTheirPlacesWithTheirTexts) {
  folder.touch(L"Ignore.txt", "abc\r\n\r\nxy\r\n");
  IgnoreForm form;
  show(form);
  EXPECT_EQ(rows(form.lstIgnore), (std::vector<std::wstring>{L"ABC", L"XY"}));

  wchar_t caption[100] = {};
  GetWindowTextW(form.hwnd(), caption, 100);
  EXPECT_STREQ(caption, L"Registry Values to Ignore");
  EXPECT_EQ(form.lblInfo.caption(), LanguageTable[40]);
  EXPECT_EQ(form.lblString.caption(), L"String to Ignore:");
  EXPECT_EQ(form.txtString.text(), L"");
  // Fixed border, no maximise button, all the design room inside.
  LONG style = GetWindowLongW(form.hwnd(), GWL_STYLE);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_GE(form.scaleWidth(), 6540 - 15);
  EXPECT_GE(form.scaleHeight(), 5730 - 15);
  RECT window, work;
  GetWindowRect(form.hwnd(), &window);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR(window.left + window.right, work.left + work.right, 2) << "centred across";
  EXPECT_NEAR(window.top + window.bottom, work.top + work.bottom, 2) << "centred down";

  struct Place {
    forms::Control* control;
    int left, top, width, height;
    const wchar_t* caption;
  };
  const Place places[] = {
      {&form.lstIgnore, 120, 480, 6255, 3345, nullptr},
      {&form.txtString, 120, 4200, 6255, 285, nullptr},
      {&form.cmdRemove, 3480, 4560, 1455, 495, L"&Remove"},
      {&form.cmdAdd, 4920, 4560, 1455, 495, L"&Add"},
      {&form.cmdApply, 120, 5160, 6255, 495, L"&Apply"},
  };
  for (const Place& p : places) {
    RECT r = placeOf(form, p.control->hwnd());
    std::string name = p.caption ? std::string(p.caption, p.caption + wcslen(p.caption)) : std::to_string(p.top);
    // One pixel of rounding either way.
    EXPECT_NEAR(r.left, p.left, 15) << name;
    EXPECT_NEAR(r.top, p.top, 15) << name;
    EXPECT_NEAR(r.right - r.left, p.width, 15) << name;
    EXPECT_NEAR(r.bottom - r.top, p.height, 15) << name;
    EXPECT_LE(r.bottom, form.scaleHeight()) << name << " is cut off";
    if (p.caption) {
      EXPECT_EQ(p.control->caption(), p.caption);
    }
  }
  EXPECT_EQ(form.lblInfo.left(), 120);
  EXPECT_EQ(form.lblInfo.width(), 6375);
  EXPECT_EQ(form.lblString.top(), 3960);
  for (forms::FlexButtonControl* b : {&form.cmdRemove, &form.cmdAdd, &form.cmdApply}) {
    EXPECT_EQ(b->button().buttonType(), 3);
    EXPECT_EQ(b->button().colorScheme(), 1);
    EXPECT_TRUE(b->button().showFocusRect());
    EXPECT_EQ(b->button().font().name, L"MS Sans Serif");
    EXPECT_TRUE(b->button().font().bold);
    EXPECT_DOUBLE_EQ(b->button().font().size, 8.25);
  }

  HMENU bar = GetMenu(form.hwnd());
  ASSERT_TRUE(bar);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(menuText(bar, 0), L"&File");
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_TRUE(file);
  ASSERT_EQ(GetMenuItemCount(file), 5);
  EXPECT_EQ(menuText(file, 0), L"&Add");
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(menuText(file, 2), L"&Remove");
  EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(menuText(file, 4), L"&Close");

  form.lstIgnore.setListIndex(1);
  type(form, L"temp");
  settle(200);
  EXPECT_TRUE(saveBmp(grab(form.hwnd()), artifactsFolder() + L"\\ignore_editor.bmp"));
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"ignore_editor");
}

// Typing and clicking: an addition, the three refusals with their messages
// and where they leave the caret, Remove with and without a choice, the
// menu's Add, and Apply, which writes the file and closes the window.
TEST_F(IgnoreWindow, AddRemoveAndApplyByClicks) {
  IgnoreForm form;
  show(form);
  EXPECT_EQ(bytesOf(file()), "") << "the first load makes an empty file";
  EXPECT_EQ(form.lstIgnore.listCount(), 0);

  type(form, L"temp");
  click(form.cmdAdd);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(rows(form.lstIgnore), (std::vector<std::wstring>{L"TEMP"}));
  EXPECT_EQ(form.txtString.text(), L"temp") << "the text stays after an addition";

  struct Refusal {
    const wchar_t* text;
    int entry;
    int selStart, selLength;
  };
  const Refusal refusals[] = {
      {L"", 130, 0, 0},
      {L"x", 119, 1, 0},  // the caret after the character
      {L"Temp", 131, 0, 4},  // the whole text selected
      {L"\u0416\u0416", IgnoreList::kNotInCodePageEntry, 0, 2},
  };
  for (const Refusal& r : refusals) {
    std::string name(r.text, r.text + wcslen(r.text));
    boxes.clear();
    type(form, r.text);
    form.lstIgnore.setFocus();  // the refusal must bring the focus back
    click(form.cmdAdd);
    ASSERT_EQ(boxes.size(), 1u) << name;
    expectBox(r.entry, name.c_str());
    EXPECT_EQ(GetFocus(), form.txtString.hwnd()) << name;
    EXPECT_EQ(form.txtString.selStart(), r.selStart) << name;
    EXPECT_EQ(form.txtString.selLength(), r.selLength) << name;
    EXPECT_EQ(rows(form.lstIgnore), (std::vector<std::wstring>{L"TEMP"})) << name;
  }
  boxes.clear();

  type(form, L"run");
  click(form.cmdAdd);
  type(form, L"  ");  // blanks are an entry like any other
  click(form.cmdAdd);
  EXPECT_EQ(rows(form.lstIgnore), (std::vector<std::wstring>{L"TEMP", L"RUN", L"  "}));
  form.lstIgnore.setListIndex(-1);
  click(form.cmdRemove);  // nothing chosen: nothing happens
  EXPECT_EQ(form.lstIgnore.listCount(), 3);
  form.lstIgnore.setListIndex(1);
  click(form.cmdRemove);
  EXPECT_EQ(rows(form.lstIgnore), (std::vector<std::wstring>{L"TEMP", L"  "}));
  form.lstIgnore.setListIndex(1);
  SendMessageW(form.hwnd(), WM_COMMAND, form.mnuRemove.commandId(), 0);
  type(form, L"other");
  ASSERT_NE(form.mnuAdd.commandId(), 0);
  SendMessageW(form.hwnd(), WM_COMMAND, form.mnuAdd.commandId(), 0);
  EXPECT_EQ(rows(form.lstIgnore), (std::vector<std::wstring>{L"TEMP", L"OTHER"}));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(bytesOf(file()), "") << "only Apply writes";

  click(form.cmdApply);
  EXPECT_TRUE(waitFor([&] { return !form.loaded(); })) << "Apply closes the window";
  EXPECT_EQ(bytesOf(file()), "TEMP\r\nOTHER\r\n");
  EXPECT_TRUE(boxes.empty());
}

// Closing by the menu or the close box writes nothing; the next opening
// shows the file's list.
TEST_F(IgnoreWindow, CloseWithoutApplyKeepsTheFile) {
  folder.touch(L"Ignore.txt", "KEEP\r\n");
  for (bool byMenu : {true, false}) {
    IgnoreForm form;
    show(form);
    type(form, L"added");
    click(form.cmdAdd);
    form.lstIgnore.setListIndex(0);
    click(form.cmdRemove);
    EXPECT_EQ(rows(form.lstIgnore), (std::vector<std::wstring>{L"ADDED"}));
    if (byMenu)
      SendMessageW(form.hwnd(), WM_COMMAND, form.mnuClose.commandId(), 0);
    else
      PostMessageW(form.hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(waitFor([&] { return !form.loaded(); })) << byMenu;
    EXPECT_EQ(bytesOf(file()), "KEEP\r\n") << byMenu;
  }
  IgnoreForm again;
  show(again);
  EXPECT_EQ(rows(again.lstIgnore), (std::vector<std::wstring>{L"KEEP"}));
  EXPECT_TRUE(boxes.empty());
}

// A list that cannot be written (a folder stands where the new list is
// written first): a clear message, the old file, and the window stays open
// with what was typed, so Apply can be tried again.
TEST_F(IgnoreWindow, FailedApplyKeepsTheWindowAndTheFile) {
  folder.touch(L"Ignore.txt", "OLD\r\n");
  IgnoreForm form;
  show(form);
  type(form, L"new");
  click(form.cmdAdd);
  folder.mkdir(L"Ignore.txt.tmp");
  click(form.cmdApply);
  settle(200);
  ASSERT_EQ(boxes.size(), 1u);
  expectBox(IgnoreList::kSaveFailedEntry, "apply");
  EXPECT_NE(boxes.back().text.find(file()), std::wstring::npos) << "the message names the file";
  EXPECT_TRUE(form.loaded());
  EXPECT_EQ(rows(form.lstIgnore), (std::vector<std::wstring>{L"OLD", L"NEW"}));
  EXPECT_EQ(bytesOf(file()), "OLD\r\n");

  ASSERT_TRUE(platform::files().removeDirectory(file() + L".tmp"));
  click(form.cmdApply);
  EXPECT_TRUE(waitFor([&] { return !form.loaded(); }));
  EXPECT_EQ(bytesOf(file()), "OLD\r\nNEW\r\n");
}

// A right click picks the entry under the pointer in a scrolled list, then
// opens the File menu, whose Remove removes that entry.
TEST_F(IgnoreWindow, RightClickPicksTheEntryUnderThePointer) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "ENTRY" + std::to_string(100 + i) + "\r\n";
  folder.touch(L"Ignore.txt", text);
  IgnoreForm form;
  show(form);
  HWND list = form.lstIgnore.hwnd();
  SendMessageW(list, LB_SETTOPINDEX, 20, 0);
  settle();
  ASSERT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 20);
  RECT item;
  ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, 22, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};

  std::vector<std::wstring> menu;
  int selectedAtMenu = -2;
  forms::PopupMenu::setHook([&](const std::vector<std::wstring>& texts) {
    menu = texts;
    selectedAtMenu = form.lstIgnore.listIndex();
    return 3;  // Remove
  });
  ClientToScreen(list, &at);
  mouseInput(MOUSEEVENTF_MOVE, at);
  settle(50);
  mouseInput(MOUSEEVENTF_RIGHTDOWN);
  settle(50);
  mouseInput(MOUSEEVENTF_RIGHTUP);
  EXPECT_TRUE(waitFor([&] { return !menu.empty(); }));
  EXPECT_EQ(menu, (std::vector<std::wstring>{L"&Add", L"", L"&Remove", L"", L"&Close"}));
  EXPECT_EQ(selectedAtMenu, 22);
  EXPECT_EQ(form.lstIgnore.listCount(), 39);
  EXPECT_EQ(form.lstIgnore.list(22), L"ENTRY123");
  EXPECT_EQ(form.lstIgnore.list(21), L"ENTRY121");

  // Below the last entry of a short list nothing is picked, and the menu
  // still opens.
  folder.touch(L"Ignore.txt", "AA\r\nBB\r\n");
  IgnoreForm shortList;
  show(shortList);
  shortList.lstIgnore.setListIndex(-1);
  menu.clear();
  forms::PopupMenu::setHook([&](const std::vector<std::wstring>& texts) {
    menu = texts;
    selectedAtMenu = shortList.lstIgnore.listIndex();
    return 0;
  });
  RECT client;
  GetClientRect(shortList.lstIgnore.hwnd(), &client);
  POINT below{20, client.bottom - 4};
  ClientToScreen(shortList.lstIgnore.hwnd(), &below);
  mouseInput(MOUSEEVENTF_MOVE, below);
  settle(50);
  mouseInput(MOUSEEVENTF_RIGHTDOWN);
  settle(50);
  mouseInput(MOUSEEVENTF_RIGHTUP);
  EXPECT_TRUE(waitFor([&] { return !menu.empty(); }));
  EXPECT_EQ(selectedAtMenu, -1);
  EXPECT_EQ(shortList.lstIgnore.listCount(), 2);
}

// The main window's button opens the editor as a modal window: the main
// window takes no input until the editor closes.
TEST_F(IgnoreWindow, MainWindowOpensTheEditorModally) {
  folder.touch(L"Ignore.txt", "FROMFILE\r\n");
  MainForm main;
  main.show();
  settle(200);
  bool sawEditor = false, mainDisabled = false;
  std::vector<std::wstring> shown;
  // The modal loop runs inside the click; a timer acts from within it.
  static std::function<void()> inside;
  inside = [&] {
    HWND editor = FindWindowW(nullptr, L"Registry Values to Ignore");
    if (!editor) return;
    auto* form = dynamic_cast<IgnoreForm*>(forms::Form::fromWindow(editor));
    if (!form || sawEditor) return;
    sawEditor = true;
    testing_support::expectScreenMatchesWindow(editor, L"ignore_editor_modal");
    mainDisabled = !IsWindowEnabled(main.hwnd());
    shown = rows(form->lstIgnore);
    PostMessageW(editor, WM_CLOSE, 0, 0);
  };
  UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { inside(); });
  click(main.ShowIgnoresListCB);
  EXPECT_TRUE(waitFor([&] { return sawEditor; }));
  KillTimer(nullptr, timer);
  settle(200);
  EXPECT_TRUE(mainDisabled);
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"FROMFILE"}));
  EXPECT_TRUE(IsWindowEnabled(main.hwnd()));
  EXPECT_FALSE(FindWindowW(nullptr, L"Registry Values to Ignore"));
  inside = nullptr;
  main.hide();
}

namespace {

struct Rows : scan::ScanRun::View {};

}  // namespace

// End to end: a value that names a missing file is a hit of the scan until
// an entry added and applied in the editor passes it over. Another value of
// the same key is still reported.
TEST_F(IgnoreWindow, AppliedEntrySilencesItsHitInTheNextScan) {
  testing_support::ScratchKey key(L"ignore_scan");
  ASSERT_TRUE(key.load(L"[@]\r\n\"ZtIgnoreProbe\"=\"C:\\\\ZtIgnoreGone\\\\probe.exe\"\r\n"
                       L"\"ZtKeptProbe\"=\"C:\\\\ZtIgnoreGone\\\\kept.exe\"\r\n"));
  GetWinInfo::LoadWinInfo();
  auto scan = [&] {
    Rows view;
    scan::ScanRun run(view, IgnoreFile::Read(RegBrizel::ProgramFolder), GetWinInfo::WinDir);
    EXPECT_EQ(run.run(), scan::ScanRun::Outcome::Completed);
    return run.rows();
  };
  const std::wstring keyPath = key.path().substr(std::wstring(L"Software").size());
  auto matches = [&](const std::vector<scan::ResultRow>& rows, const wchar_t* name) {
    return std::any_of(rows.begin(), rows.end(), [&](auto& r) {
      return r.valueName == name && r.key.size() >= keyPath.size() &&
             _wcsicmp(r.key.c_str() + r.key.size() - keyPath.size(), keyPath.c_str()) == 0;
    });
  };
  auto before = scan();
  EXPECT_TRUE(matches(before, L"ZtIgnoreProbe"));
  EXPECT_TRUE(matches(before, L"ZtKeptProbe"));

  IgnoreForm form;
  show(form);
  type(form, L"ignoreprobe");
  click(form.cmdAdd);
  click(form.cmdApply);
  ASSERT_TRUE(waitFor([&] { return !form.loaded(); }));
  ASSERT_EQ(bytesOf(file()), "IGNOREPROBE\r\n");

  auto after = scan();
  EXPECT_FALSE(matches(after, L"ZtIgnoreProbe"));
  EXPECT_TRUE(matches(after, L"ZtKeptProbe"));
}
