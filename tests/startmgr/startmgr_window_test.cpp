// startmgr's windows in the test process on the prefix's Run key: an entry
// added with reg.exe between two starts is announced and shown ghosted;
// create, modify and delete go through the windows and back; an entry that
// another program adds or removes shows within one refresh.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "common/LanguageChoice.h"
#include "common/RangeLanguage.h"
#include "common/SettingsStore.h"
#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "startmgr/EntryForm_win32.h"
#include "startmgr/MainForm_win32.h"
#include "startmgr/MenuForm_win32.h"
#include "startmgr/OptionsForm_win32.h"
#include "startmgr/StartUp_win32.h"
#include "startmgr/core/RunKeys.h"
#include "support/boxes.h"
#include "support/captions_win32.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace platform;
using RunKeys::kRunPath;

namespace {

const std::vector<std::wstring> kOwn = {L"ZtAnnounced", L"ZtKnown",  L"ZtCreated", L"ZtRenamed", L"ZtExternal",
                                        L"ZtExpand",    L"ZtFirst", L"ZtSecond",  L"ZtThird"};
using platform::toUpper;

void removeOwn() {
  RegKey key;
  if (registry().openKey(kHkeyCurrentUser, kRunPath, RegAccess::All, *key.put()) != kErrorSuccess) return;
  for (auto& n : kOwn) registry().deleteValue(key.get(), n);
}

// reg.exe, as another program would change the Run key.
// It starts in the Windows folder (the test's own folder may have no
// Windows name), and a start that fails is tried again: Wine's reg.exe
// now and then ends at once with a failure, the key untouched.
bool regExe(const std::wstring& args) {
  wchar_t windows[MAX_PATH] = L"C:\\windows";
  GetWindowsDirectoryW(windows, MAX_PATH);
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::wstring cmd = L"reg.exe " + args;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, windows, &si, &pi)) {
      Sleep(100);
      continue;
    }
    WaitForSingleObject(pi.hProcess, 20000);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    if (code == 0) return true;
    Sleep(100);
  }
  return false;
}

int rowOf(MainForm& main, const std::wstring& name) {
  for (int i = 0; i < main.ListView.count(); ++i)
    if (main.ListView.itemText(i) == name) return i;
  return -1;
}

// What a row of the list shows on screen: the darkest pixel of its name
// (the ink of the text) and the mean brightness of its picture.
struct RowLook {
  int ink = 3 * 255, picture = 0;
};

int brightness(std::uint32_t pixel) {
  return static_cast<int>((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF));
}

RowLook lookOf(MainForm& main, const window_test::Shot& shot, int row) {
  RowLook look;
  RECT label{}, icon{};
  label.left = LVIR_LABEL;
  icon.left = LVIR_ICON;
  SendMessageW(main.ListView.hwnd(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label));
  SendMessageW(main.ListView.hwnd(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&icon));
  // The shot is of the whole list window, border included.
  POINT origin{0, 0};
  MapWindowPoints(main.ListView.hwnd(), nullptr, &origin, 1);
  RECT frame;
  GetWindowRect(main.ListView.hwnd(), &frame);
  const int dx = origin.x - frame.left, dy = origin.y - frame.top;
  for (int y = label.top; y < label.bottom; ++y)
    for (int x = label.left; x < label.right; ++x) look.ink = std::min(look.ink, brightness(shot.at(x + dx, y + dy)));
  long sum = 0, count = 0;
  for (int y = icon.top; y < icon.bottom; ++y)
    for (int x = icon.left; x < icon.right; ++x, ++count) sum += brightness(shot.at(x + dx, y + dy));
  look.picture = count ? static_cast<int>(sum / count) : 0;
  return look;
}

// Whether the window's caption shows a close box: the point where it
// would sit, near the caption's right end, answers as one.
bool showsCloseBox(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  POINT p{r.right - frame - GetSystemMetrics(SM_CXSIZE) / 2, r.top + frame + GetSystemMetrics(SM_CYCAPTION) / 2};
  return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)) == HTCLOSE;
}

void closeAll(MainForm& main, MenuForm& menu) {
  StartUp::ExitProgram();
  window_test::runUntil([&] { return !main.hwnd() && !menu.hwnd(); }, forms::doEvents, 5000);
}

struct Fixture : ::testing::Test {
  void SetUp() override {
    // The installed program folder, for its language file.
    StartUp::SetProgramFolder(L"C:\\Program Files\\Zentravio");
    ASSERT_TRUE(files().exists(L"C:\\Program Files\\Zentravio\\Lang\\English.lng"));
    removeOwn();
    files().deleteFile(StartUp::Ini().path());
    StartUp::NewEntryNames().clear();
  }
  void TearDown() override {
    removeOwn();
    files().deleteFile(StartUp::Ini().path());
  }
};

}  // namespace

TEST_F(Fixture, AnEntryAddedBetweenTwoStartsIsAnnouncedAndGhosted) {
  ASSERT_TRUE(regExe(L"add \"HKCU\\" + std::wstring(kRunPath) + L"\" /v ZtKnown /d \"C:\\windows\\notepad.exe\" /f"));
  {
    testing_support::MessageBoxes boxes;
    MainForm main;
    MenuForm menu;
    StartUp::Start(main, menu);
    EXPECT_TRUE(boxes.shown.empty()) << "the first start announces nothing";
    EXPECT_EQ(StartUp::Ini().ReadValue(L"Other", L"RunBefore", L""), L"YES");
    EXPECT_EQ(main.SelectedTab(), 2);
    closeAll(main, menu);
  }
  ASSERT_TRUE(regExe(L"add \"HKCU\\" + std::wstring(kRunPath) + L"\" /v ZtAnnounced /d \"C:\\windows\\notepad.exe\" /f"));
  testing_support::MessageBoxes boxes;
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, StartUp::Lang(330));
  EXPECT_EQ(boxes.shown[0].title, StartUp::Lang(329));
  EXPECT_FALSE(StartUp::Lang(330).empty());
  main.SelectTab(1);
  int row = rowOf(main, L"ZtAnnounced");
  ASSERT_GE(row, 0);
  EXPECT_TRUE(main.ListView.itemGhosted(row));
  for (int i = 0; i < main.ListView.count(); ++i)
    if (i != row) {
      EXPECT_FALSE(main.ListView.itemGhosted(i)) << i;
    }
  // The row shows the program's own icon, not the stand-in picture (0).
  EXPECT_GT(main.ListView.itemImage(row), 0);
  // The marking shows on screen too: beside the entry that was there
  // before, with the same program, the new one's name is grey and its
  // picture paler.
  int known = rowOf(main, L"ZtKnown");
  ASSERT_GE(known, 0);
  main.ListView.clearSelection();
  window_test::runUntil([] { return false; }, forms::doEvents, 100);
  const auto list = window_test::grab(main.ListView.hwnd());
  ASSERT_GT(list.width, 100);
  const RowLook fresh = lookOf(main, list, row), old = lookOf(main, list, known);
  EXPECT_LT(old.ink, 3 * 64) << "the known entry's name is black";
  EXPECT_GT(fresh.ink, 3 * 96) << "the new entry's name is grey";
  EXPECT_GT(fresh.picture, old.picture + 30) << "the new entry's picture is dimmed";
  forms::doEvents();
  testing_support::saveScreenshot(main.hwnd(), L"startmgr_announced");
  testing_support::expectScreenMatchesWindow(main.hwnd(), L"startmgr_main");
  testing_support::expectCaptionsFit(main.hwnd(), L"startmgr_main");
  closeAll(main, menu);

  // The third start finds the entry in the snapshot.
  testing_support::MessageBoxes again;
  MainForm third;
  MenuForm thirdMenu;
  StartUp::Start(third, thirdMenu);
  EXPECT_TRUE(again.shown.empty());
  closeAll(third, thirdMenu);
}

TEST_F(Fixture, CreateModifyAndDeleteThroughTheWindows) {
  testing_support::MessageBoxes boxes(kIdYes);
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  main.SelectTab(1);

  auto pressOk = [](EntryForm& form, const std::wstring& name, const std::wstring& command,
                    const wchar_t* shot = nullptr) {
    form.load();
    form.show();
    form.txtName.setText(name);
    form.txtData.setText(command);
    forms::doEvents();
    if (shot) {
      // Only OK and Cancel close the window: no close box in its caption.
      EXPECT_FALSE(showsCloseBox(form.hwnd())) << "close box on " << form.hwnd();
      EXPECT_EQ(GetWindowLongW(form.hwnd(), GWL_STYLE) & WS_SYSMENU, 0);
      testing_support::saveScreenshot(form.hwnd(), shot);
      testing_support::expectScreenMatchesWindow(form.hwnd(), shot);
      testing_support::expectCaptionsFit(form.hwnd(), shot);
    }
    SendMessageW(form.cmdOK.hwnd(), BM_CLICK, 0, 0);
    forms::doEvents();
  };
  {
    EntryForm create(EntryForm::Mode::Create, kHkeyCurrentUser);
    pressOk(create, L"  ", L"x.exe");
    EXPECT_FALSE(create.Written());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, StartUp::Lang(333));
    pressOk(create, L"ZtCreated", L"\"C:\\windows\\notepad.exe\" /a", L"startmgr_create");
    EXPECT_TRUE(create.Written());
  }
  main.Relist();
  int row = rowOf(main, L"ZtCreated");
  ASSERT_GE(row, 0);
  EXPECT_EQ(main.ListView.itemText(row, 1), L"\"C:\\windows\\notepad.exe\" /a");
  {
    EntryForm duplicate(EntryForm::Mode::Create, kHkeyCurrentUser);
    boxes.shown.clear();
    pressOk(duplicate, L"ztcreated", L"y.exe");
    EXPECT_FALSE(duplicate.Written());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, StartUp::Lang(335));
  }
  {
    EntryForm modify(EntryForm::Mode::Modify, kHkeyCurrentUser, L"ZtCreated", L"old");
    pressOk(modify, L"ZtRenamed", L"C:\\windows\\notepad.exe", L"startmgr_modify");
    EXPECT_TRUE(modify.Written());
  }
  main.Relist();
  EXPECT_LT(rowOf(main, L"ZtCreated"), 0);
  row = rowOf(main, L"ZtRenamed");
  ASSERT_GE(row, 0);
  EXPECT_EQ(main.ListView.itemText(row, 1), L"C:\\windows\\notepad.exe");

  // A click on a column header sorts by it, a second one the other way;
  // every row keeps its own command.
  {
    EntryForm second(EntryForm::Mode::Create, kHkeyCurrentUser);
    pressOk(second, L"ZtCreated", L"C:\\windows\\regedit.exe");
  }
  main.Relist();
  auto rowsBy = [&](int column) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < main.ListView.count(); ++i) {
      texts.push_back(main.ListView.itemText(i, column));
      const auto& entry = main.Rows()[static_cast<std::size_t>(i)];
      EXPECT_EQ(main.ListView.itemText(i, 1), entry.Command) << i;
    }
    return texts;
  };
  main.ListView.onColumnClick(1);
  auto up = rowsBy(1);
  EXPECT_TRUE(std::is_sorted(up.begin(), up.end(), [](auto& a, auto& b) { return toUpper(a) < toUpper(b); }));
  main.ListView.onColumnClick(1);
  auto down = rowsBy(1);
  EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend(), [](auto& a, auto& b) { return toUpper(a) < toUpper(b); }));
  main.Relist();
  EXPECT_EQ(rowsBy(1), down) << "the order stays for later listings";

  row = rowOf(main, L"ZtRenamed");
  main.ListView.setSelectedIndex(row);
  boxes.shown.clear();
  main.cmdDelete();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, MainForm::DeleteQuestion(StartUp::Lang(325), L"ZtRenamed"));
  EXPECT_LT(rowOf(main, L"ZtRenamed"), 0);
  EXPECT_FALSE(RunKeys::HasEntry(RunKeys::ListEntries(kHkeyCurrentUser).Entries, L"ZtRenamed"));
  closeAll(main, menu);
}

// A language file that is missing: the failed load says so, and the
// windows keep their own texts.
TEST_F(Fixture, AMissingLanguageFileLeavesTheWindowsTheirOwnTexts) {
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"Missing.lng");
  StartUp::LanguageTable() = RangeLanguage::Table(301, 400);
  testing_support::MessageBoxes boxes;
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"English.lng");
  ASSERT_GE(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, LanguageChoice::FailureFallback(L"Missing.lng"));
  EXPECT_EQ(main.CreateKeyCB.caption(), L"Create Key");
  EXPECT_EQ(main.DelKeyCB.caption(), L"Delete Key");
  closeAll(main, menu);
  // The next test finds the table loaded again.
  ASSERT_EQ(RangeLanguage::LoadFile(L"C:\\Program Files\\Zentravio\\Lang\\English.lng", StartUp::LanguageTable()), 0);
}

// An expandable command shows the icon of the program that its variables
// name; the list shows the command as it is stored.
TEST_F(Fixture, AnExpandableCommandShowsItsProgramsIcon) {
  ASSERT_TRUE(regExe(L"add \"HKCU\\" + std::wstring(kRunPath) +
                     L"\" /v ZtExpand /t REG_EXPAND_SZ /d \"%windir%\\notepad.exe\" /f"));
  testing_support::MessageBoxes boxes;
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  main.SelectTab(1);
  int row = rowOf(main, L"ZtExpand");
  ASSERT_GE(row, 0);
  EXPECT_EQ(main.ListView.itemText(row, 1), L"%windir%\\notepad.exe");
  EXPECT_GT(main.ListView.itemImage(row), 0) << "the stand-in picture";
  closeAll(main, menu);
}

// The list shows one Run key at a time; the button of that key stands out
// (bold), also when it is clicked again.
TEST_F(Fixture, TheButtonOfTheListedKeyStandsOut) {
  testing_support::MessageBoxes boxes;
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  forms::doEvents();
  EXPECT_EQ(main.SelectedTab(), 2);
  EXPECT_TRUE(main.AllUserCB.button().fontBold());
  EXPECT_FALSE(main.CurrentUserCB.button().fontBold());
  const auto upFace = window_test::grab(main.CurrentUserCB.hwnd());
  for (int click = 0; click < 2; ++click) {
    window_test::mouseClick(window_test::centreOnScreen(main.CurrentUserCB.hwnd()), forms::doEvents);
    ASSERT_TRUE(window_test::runUntil([&] { return main.SelectedTab() == 1; }, forms::doEvents)) << click;
    EXPECT_TRUE(main.CurrentUserCB.button().fontBold()) << click;
    EXPECT_FALSE(main.AllUserCB.button().fontBold()) << click;
  }
  window_test::mouseInput(MOUSEEVENTF_MOVE, POINT{0, 0});
  window_test::runUntil([] { return false; }, forms::doEvents, 150);
  const auto downFace = window_test::grab(main.CurrentUserCB.hwnd());
  ASSERT_EQ(upFace.pixels.size(), downFace.pixels.size());
  EXPECT_NE(upFace.pixels, downFace.pixels) << "the chosen key's button looks like the other";
  testing_support::saveScreenshot(main.hwnd(), L"startmgr_current_user");
  testing_support::expectScreenMatchesWindow(main.hwnd(), L"startmgr_current_user");
  closeAll(main, menu);
}

// The bar buttons show their pale hover caption on their own dark face, not
// on a light one that hides it.
TEST_F(Fixture, AHoveredBarButtonKeepsItsDarkFace) {
  testing_support::MessageBoxes boxes;
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  HWND button = main.AllUserCB.hwnd();
  window_test::mouseInput(MOUSEEVENTF_MOVE, window_test::centreOnScreen(button));
  ASSERT_TRUE(window_test::runUntil([&] { return main.AllUserCB.button().hovered(); }, forms::doEvents));
  window_test::runUntil([] { return false; }, forms::doEvents, 100);
  const auto shot = window_test::grab(button);
  ASSERT_GT(shot.width, 20);
  const std::uint32_t face = shot.at(8, shot.height / 2);
  const int brightness = static_cast<int>((face & 0xFF) + ((face >> 8) & 0xFF) + ((face >> 16) & 0xFF));
  EXPECT_LT(brightness, 3 * 128) << std::hex << face;
  testing_support::saveScreenshot(main.hwnd(), L"startmgr_hovered_bar");
  testing_support::expectScreenMatchesWindow(main.hwnd(), L"startmgr_hovered_bar");
  window_test::mouseInput(MOUSEEVENTF_MOVE, POINT{0, 0});
  closeAll(main, menu);
}

TEST_F(Fixture, TheOptionsWindowSavesTheAlertChoice) {
  testing_support::MessageBoxes boxes;
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  OptionsForm options;
  options.load();
  options.show();
  EXPECT_EQ(options.ckOtherAlert.value(), 1);
  EXPECT_FALSE(options.cmdSave.enabled());
  SendMessageW(options.ckOtherAlert.hwnd(), BM_CLICK, 0, 0);
  EXPECT_TRUE(options.cmdSave.enabled());
  forms::doEvents();
  EXPECT_FALSE(showsCloseBox(options.hwnd()));
  testing_support::saveScreenshot(options.hwnd(), L"startmgr_options");
  testing_support::expectScreenMatchesWindow(options.hwnd(), L"startmgr_options");
  testing_support::expectCaptionsFit(options.hwnd(), L"startmgr_options");
  // A settings file that cannot be written (here another program holds it)
  // is named, not passed off as saved; Save Options stays on for another
  // try.
  const std::wstring ini = StartUp::Ini().path();
  HANDLE held = CreateFileW(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  SendMessageW(options.cmdSave.hwnd(), BM_CLICK, 0, 0);
  CloseHandle(held);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, StartUp::Lang(339) + L"\r\r" + ini);
  EXPECT_FALSE(StartUp::Lang(339).empty());
  EXPECT_EQ(StartUp::Ini().ReadValue(L"Other", L"Alert", L"1"), L"1");
  EXPECT_TRUE(options.cmdSave.enabled());
  boxes.shown.clear();
  SendMessageW(options.cmdSave.hwnd(), BM_CLICK, 0, 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, StartUp::Lang(326) + L"\r\n" + StartUp::Lang(327));
  EXPECT_EQ(StartUp::Ini().ReadValue(L"Other", L"Alert", L""), L"0");
  EXPECT_EQ(StartUp::Ini().ReadValue(L"ListView", L"BorderStyle", L""), L"Fixed Single");
  EXPECT_EQ(StartUp::Ini().ReadValue(L"TabStrip", L"Style", L""), L"Tabs");
  EXPECT_FALSE(options.cmdSave.enabled());
  options.close();
  closeAll(main, menu);
}

TEST_F(Fixture, TheFileMenuOpensWhereThePointerCrossesTheMenuMark) {
  testing_support::MessageBoxes boxes;
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  std::vector<std::vector<std::wstring>> shown;
  forms::PopupMenu::setHook([&](const std::vector<std::wstring>& items) {
    shown.push_back(items);
    return 0;
  });
  SendMessageW(main.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(300, 40));
  EXPECT_TRUE(shown.empty());
  SendMessageW(main.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(517, 40));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::vector<std::wstring>{StartUp::Lang(319), StartUp::Lang(306), StartUp::Lang(307)}));
  // A quick pointer steps over the column; one that comes back from far
  // away (over the list) does not open the menu.
  for (int x : {505, 530, 560, 600, 400, 700}) SendMessageW(main.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(x, 40));
  EXPECT_EQ(shown.size(), 2u);
  forms::PopupMenu::setHook({});

  // The real menu, with its pictures: the first item is highlighted, the
  // menu photographed and closed again, all from a timer of this thread.
  static int step = 0;
  static bool photographed = false;
  step = 0;
  photographed = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND popup = FindWindowW(L"#32768", nullptr);
    if (!popup) return;
    if (step++ == 0) {
      PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
      return;
    }
    RECT r;
    GetWindowRect(popup, &r);
    photographed = r.right - r.left >= 150 && testing_support::saveScreenshot(popup, L"startmgr_file_menu");
    EndMenu();
  });
  SendMessageW(main.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(517, 40));
  KillTimer(nullptr, timer);
  EXPECT_TRUE(photographed) << "the File menu did not show, or is narrower than its items";
  closeAll(main, menu);
}

// The entry that Delete Key removes is the one the question names, even
// when another program changes the Run key while the question is open; the
// refresh leaves the list alone until the question is answered.
TEST_F(Fixture, DeleteKeyDeletesTheEntryTheQuestionNames) {
  for (const wchar_t* name : {L"ZtFirst", L"ZtSecond", L"ZtThird"})
    ASSERT_TRUE(regExe(L"add \"HKCU\\" + std::wstring(kRunPath) + L"\" /v " + name + L" /d \"C:\\windows\\notepad.exe\" /f"));
  testing_support::MessageBoxes quiet;
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  main.SelectTab(1);
  menu.Show();
  forms::doEvents();
  testing_support::saveScreenshot(main.hwnd(), L"startmgr_before_delete");
  testing_support::expectScreenMatchesWindow(main.hwnd(), L"startmgr_before_delete");
  main.ListView.setSelectedIndex(rowOf(main, L"ZtSecond"));
  std::vector<platform::MessageBoxRequest> asked;
  std::size_t rowsDuringQuestion = 0;
  platform::setMessageBoxHook([&](const platform::MessageBoxRequest& r) {
    asked.push_back(r);
    // Another program removes the entry above; the refresh comes due.
    RegKey key;
    if (registry().openKey(kHkeyCurrentUser, kRunPath, RegAccess::All, *key.put()) == kErrorSuccess)
      registry().deleteValue(key.get(), L"ZtFirst");
    menu.Timer.onTimer();
    rowsDuringQuestion = main.Rows().size();
    return kIdYes;
  });
  const std::size_t rowsBefore = main.Rows().size();
  main.cmdDelete();
  platform::setMessageBoxHook({});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find(L"ZtSecond"), std::wstring::npos) << "the question names the entry";
  EXPECT_EQ(asked[0].style & platform::kMbDefButton2, platform::kMbDefButton2) << "No is the default";
  EXPECT_EQ(rowsDuringQuestion, rowsBefore) << "no refresh under the question";
  auto left = RunKeys::ListEntries(kHkeyCurrentUser).Entries;
  EXPECT_FALSE(RunKeys::HasEntry(left, L"ZtSecond"));
  EXPECT_TRUE(RunKeys::HasEntry(left, L"ZtThird")) << "the entry below is kept";
  EXPECT_LT(rowOf(main, L"ZtSecond"), 0);
  EXPECT_GE(rowOf(main, L"ZtThird"), 0);

  // An empty entry 325 gives a built-in question that still names the entry.
  const std::wstring question = MainForm::DeleteQuestion(L"", L"ZtThird");
  EXPECT_FALSE(question.starts_with(L"\r"));
  EXPECT_NE(question.find(L"ZtThird"), std::wstring::npos);
  closeAll(main, menu);
}

TEST_F(Fixture, EntriesThatOthersAddOrRemoveShowWithinOneRefresh) {
  testing_support::MessageBoxes boxes;
  StartUp::Ini().WriteValue(L"Other", L"Speed", L"500");
  MainForm main;
  MenuForm menu;
  StartUp::Start(main, menu);
  main.SelectTab(1);
  menu.Show();
  EXPECT_TRUE(menu.Timer.enabled());
  ASSERT_TRUE(regExe(L"add \"HKCU\\" + std::wstring(kRunPath) + L"\" /v ZtExternal /d \"C:\\windows\\notepad.exe\" /f"));
  EXPECT_TRUE(window_test::runUntil([&] { return rowOf(main, L"ZtExternal") >= 0; }, forms::doEvents, 3000));
  int row = rowOf(main, L"ZtExternal");
  ASSERT_GE(row, 0);
  EXPECT_FALSE(main.ListView.itemGhosted(row)) << "rows that the refresh adds are not marked new";
  testing_support::saveScreenshot(main.hwnd(), L"startmgr_refreshed");
  ASSERT_TRUE(regExe(L"delete \"HKCU\\" + std::wstring(kRunPath) + L"\" /v ZtExternal /f"));
  EXPECT_TRUE(window_test::runUntil([&] { return rowOf(main, L"ZtExternal") < 0; }, forms::doEvents, 3000));
  EXPECT_TRUE(boxes.shown.empty());
  main.cmdClose();
  EXPECT_FALSE(menu.Timer.enabled());
  // With no refresh speed, Show leaves the timer off.
  StartUp::Ini().WriteValue(L"Other", L"Speed", L"NONE");
  menu.Show();
  EXPECT_FALSE(menu.Timer.enabled());
  closeAll(main, menu);
}
