// The forms layer on real windows: layout in twips, dragging by the body,
// timers, the message-box hook, scheduled closing and the list view's
// check boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <windows.h>

#include "forms/CommonControls.h"
#include "forms/Controls.h"
#include "forms/Dialogs.h"
#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/Menu.h"
#include "forms/NotifyIcon.h"
#include "forms/Timer.h"
#include "forms/XPLook.h"
#include "support/screen_check_win32.h"

using namespace forms;

namespace {

// Lets the loop run until `done` or two seconds have passed.
template <typename F>
bool runUntil(F done) {
  DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > 2000) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    doEvents();
  }
  return true;
}

class LayoutForm : public Form {
 public:
  Label lblTitle;
  Button cmdStart;
  CheckBox chkAll;
  TextBox txtName;
  ProgressBar barProgress;
  Frame fraOptions;
  OptionButton optFast, optFull;
  Timer tmrPulse;
  int clicks = 0, ticks = 0, titleClicks = 0;

  LayoutForm() {
    Caption = L"Layout";
    BorderStyle = Border::None;
    Left = 1500;  Top = 1500;  Width = 6000;  Height = 4005;
    DragByBody = true;
    add(lblTitle,    {.Left = 120,  .Top = 120,  .Width = 3000, .Height = 255, .Caption = L"Title"});
    add(cmdStart,    {.Left = 1500, .Top = 757,  .Width = 1215, .Height = 375, .Caption = L"&Start"});
    add(chkAll,      {.Left = 120,  .Top = 1500, .Width = 2000, .Height = 255, .Caption = L"All", .Value = 1});
    add(txtName,     {.Left = 120,  .Top = 1900, .Width = 2000, .Height = 315, .Caption = L"abc"});
    add(barProgress, {.Left = 120,  .Top = 2400, .Width = 3000, .Height = 255, .Value = 40});
    add(fraOptions,  {.Left = 3300, .Top = 1500, .Width = 2500, .Height = 1200, .Caption = L"Options"});
    fraOptions.add(optFast, {.Left = 120, .Top = 240, .Width = 2000, .Height = 255, .Caption = L"Fast", .Value = 1});
    fraOptions.add(optFull, {.Left = 120, .Top = 600, .Width = 2000, .Height = 255, .Caption = L"Full"});
    add(tmrPulse, {.Interval = 20, .Enabled = false});
    cmdStart.onClick = [this] { cmdStart_Click(); };
    tmrPulse.onTimer = [this] { ++ticks; };
    lblTitle.onClick = [this] { ++titleClicks; };
  }

  void cmdStart_Click() {
    ++clicks;
    close();  // scheduled: the window is still there when the handler returns
    EXPECT_TRUE(IsWindow(hwnd()));
  }
};

RECT childRect(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

TEST(Forms, LaysOutTwipsAtFifteenAPixel) {
  LayoutForm form;
  form.show();
  ASSERT_TRUE(form.hwnd());
  RECT wr;
  GetWindowRect(form.hwnd(), &wr);
  EXPECT_EQ(wr.left, 100);
  EXPECT_EQ(wr.right - wr.left, 400);
  EXPECT_EQ(wr.bottom - wr.top, 267);  // 4005 twips = 267 pixels
  struct Case {
    const char* name;
    HWND hwnd;
    RECT want;
  } cases[] = {
      {"button", form.cmdStart.hwnd(), {100, 50, 181, 75}},  // 757 twips = 50.47 pixels
      {"check box", form.chkAll.hwnd(), {8, 100, 141, 117}},
      {"progress bar", form.barProgress.hwnd(), {8, 160, 208, 177}},
      {"option in frame", form.optFull.hwnd(), {228, 140, 361, 157}},
  };
  for (auto& c : cases) {
    ASSERT_TRUE(c.hwnd) << c.name;
    RECT r = childRect(c.hwnd);
    EXPECT_EQ(r.left, c.want.left) << c.name;
    EXPECT_EQ(r.top, c.want.top) << c.name;
    EXPECT_EQ(r.right, c.want.right) << c.name;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.name;
  }
  EXPECT_EQ(form.lblTitle.hwnd(), nullptr);  // labels are drawn by the form
  // Fonts by name and point size: 12 points are 16 pixels at 96 dots an inch.
  form.txtName.setFont(FontSpec{L"Arial", 12, true});
  LOGFONTW lf{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.txtName.hwnd(), WM_GETFONT, 0, 0)), sizeof(lf), &lf);
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(lf.lfHeight, -12 * dpi / 72);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_STREQ(lf.lfFaceName, L"Arial");
  EXPECT_EQ(SendMessageW(form.chkAll.hwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(form.barProgress.hwnd(), PBM_GETPOS, 0, 0), 40);
  wchar_t text[16];
  GetWindowTextW(form.txtName.hwnd(), text, 16);
  EXPECT_STREQ(text, L"abc");
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"forms_layout");
}

TEST(Forms, ControlsKeepTheirValues) {
  LayoutForm form;
  form.show();
  SendMessageW(form.chkAll.hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.chkAll.value(), 0);
  SendMessageW(form.chkAll.hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.chkAll.value(), 1);
  SendMessageW(form.optFull.hwnd(), BM_CLICK, 0, 0);
  EXPECT_TRUE(form.optFull.value());
  EXPECT_FALSE(form.optFast.value());
  SetWindowTextW(form.txtName.hwnd(), L"typed");
  EXPECT_EQ(form.txtName.text(), L"typed");
  // A label with a click handler is a link; a press on it does not drag.
  SendMessageW(form.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 12));
  SendMessageW(form.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(20, 12));
  EXPECT_EQ(form.titleClicks, 1);
}

TEST(Forms, DragsByItsBody) {
  LayoutForm form;
  form.show();
  RECT before, after;
  GetWindowRect(form.hwnd(), &before);
  SendMessageW(form.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 230));
  SendMessageW(form.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(350, 260));
  SendMessageW(form.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(320, 250));  // relative to the moved window
  SendMessageW(form.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(320, 250));
  GetWindowRect(form.hwnd(), &after);
  EXPECT_EQ(after.left - before.left, 70);
  EXPECT_EQ(after.top - before.top, 50);
  SendMessageW(form.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));  // released: no more moving
  RECT still;
  GetWindowRect(form.hwnd(), &still);
  EXPECT_EQ(still.left, after.left);
}

TEST(Forms, TimerFiresAndDiesWithItsForm) {
  auto form = std::make_unique<LayoutForm>();
  form->show();
  form->tmrPulse.setEnabled(true);
  EXPECT_TRUE(runUntil([&] { return form->ticks >= 3; }));
  form->tmrPulse.setEnabled(false);
  int ticks = form->ticks;
  runUntil([] { return false; });
  EXPECT_EQ(form->ticks, ticks);
}

TEST(Forms, ClosingIsScheduled) {
  LayoutForm form;
  form.show();
  HWND hwnd = form.hwnd();
  SendMessageW(form.cmdStart.hwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.clicks, 1);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_TRUE(runUntil([&] { return !IsWindow(hwnd); }));
  EXPECT_EQ(form.hwnd(), nullptr);
}

// A control hidden gives the keyboard focus back to the window that holds
// it, and the part of the window it covered is drawn again.
TEST(Forms, AHiddenControlGivesUpItsFocusAndItsPlace) {
  LayoutForm form;
  form.show();
  doEvents();
  for (Control* c : std::initializer_list<Control*>{&form.cmdStart, &form.optFast}) {
    HWND hwnd = c->hwnd();
    SetFocus(hwnd);
    ASSERT_EQ(GetFocus(), hwnd);
    c->setVisible(false);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_FALSE(c->visible());
    EXPECT_EQ(GetFocus(), GetParent(hwnd));
    doEvents();
    testing_support::expectScreenMatchesWindow(form.hwnd(), L"forms_control_hidden");
    c->setVisible(true);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    doEvents();
    testing_support::expectScreenMatchesWindow(form.hwnd(), L"forms_control_shown_again");
  }
}

TEST(Forms, AccessKeyAndDefaultButton) {
  LayoutForm form;
  form.DefaultButton = &form.chkAll;
  form.show();
  MSG alt{form.txtName.hwnd(), WM_SYSCHAR, L'S', 0};
  EXPECT_TRUE(form.preTranslate(alt));
  EXPECT_EQ(form.clicks, 1);
  form.lblTitle.setCaption(L"&Title");
  MSG altT{form.cmdStart.hwnd(), WM_SYSCHAR, L't', 0};
  EXPECT_TRUE(form.preTranslate(altT));
  EXPECT_EQ(GetFocus(), form.cmdStart.hwnd());  // the control after the label
  EXPECT_EQ(form.titleClicks, 0);
  MSG enter{form.txtName.hwnd(), WM_KEYDOWN, VK_RETURN, 0};
  EXPECT_TRUE(form.preTranslate(enter));
  EXPECT_EQ(form.chkAll.value(), 0);
}

TEST(Forms, MessageBoxesGoThroughTheHook) {
  std::vector<platform::MessageBoxRequest> asked;
  platform::setMessageBoxHook([&](const platform::MessageBoxRequest& r) {
    asked.push_back(r);
    return platform::kIdNo;
  });
  platform::setDefaultMessageTitle(L"Zentravio");
  EXPECT_EQ(msgBox(L"Delete?", platform::kMbYesNo | platform::kMbIconQuestion), platform::kIdNo);
  platform::setMessageBoxHook({});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, L"Delete?");
  EXPECT_EQ(asked[0].title, L"Zentravio");
  EXPECT_EQ(asked[0].style, platform::kMbYesNo | platform::kMbIconQuestion);

  setFileDialogHook([](const FileDialogRequest& r) { return std::optional<std::wstring>(L"C:\\x\\" + r.fileName); });
  auto chosen = fileDialog({.kind = FileDialogRequest::Save, .fileName = L"report.txt"});
  setFileDialogHook({});
  EXPECT_EQ(chosen, std::optional<std::wstring>(L"C:\\x\\report.txt"));
}

// The real save dialog: a name typed without an extension gets the
// request's default one.
TEST(Forms, SaveDialogAddsTheDefaultExtension) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  static std::wstring typed;
  typed = std::wstring(temp) + L"zt_default_extension";
  static bool answered = false;
  answered = false;
  UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindWindowW(L"#32770", L"Default extension");
    if (!dialog || answered) return;
    HWND name = GetFocus();
    if (!name || !IsChild(dialog, name)) return;
    answered = true;
    SetWindowTextW(name, typed.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  });
  auto chosen = fileDialog({.kind = FileDialogRequest::Save, .title = L"Default extension",
                            .filter = L"Text File (*.txt)|*.txt|", .defaultExtension = L"txt"});
  KillTimer(nullptr, timer);
  EXPECT_TRUE(answered);
  EXPECT_EQ(chosen, std::optional<std::wstring>(typed + L".txt"));
}

TEST(Forms, PopupMenuRunsTheChosenItem) {
  LayoutForm form;
  form.show();
  int opened = 0;
  PopupMenu menu;
  menu.addItem(L"&Open", [&] { ++opened; });
  menu.addSeparator();
  menu.addItem(L"E&xit", {}, false);
  PopupMenu::setHook([](const std::vector<std::wstring>& items) { return 1; });
  EXPECT_EQ(menu.show(form), 1);
  PopupMenu::setHook([](const std::vector<std::wstring>& items) { return 3; });
  EXPECT_EQ(menu.show(form), 0);  // a disabled item does nothing
  PopupMenu::setHook({});
  EXPECT_EQ(opened, 1);
}

namespace {
class MenuForm : public Form {
 public:
  Menu mnuFile;
  MenuItem mnuOpen, mnuSecret, mnuClose;
  std::vector<std::wstring> ran;
  std::vector<int> keys;

  MenuForm() {
    Width = 4800;  Height = 3600;
    KeyPreview = true;
    mnuFile.setCaption(L"&File");
    mnuFile.add(mnuOpen, L"&Open");
    mnuFile.add(mnuSecret, L"&Secret");
    mnuFile.addSeparator();
    mnuFile.add(mnuClose, L"&Close");
    mnuSecret.setVisible(false);
    setMenuBar({&mnuFile});
    mnuOpen.onClick = [this] { ran.push_back(L"open"); };
    mnuSecret.onClick = [this] { ran.push_back(L"secret"); };
    mnuClose.onClick = [this] { ran.push_back(L"close"); };
  }

 protected:
  void onKeyDown(int key, int) override { keys.push_back(key); }
};

std::vector<std::wstring> barItems(HWND form) {
  std::vector<std::wstring> texts;
  HMENU drop = GetSubMenu(GetMenu(form), 0);
  for (int i = 0; i < GetMenuItemCount(drop); ++i) {
    wchar_t text[64] = L"";
    GetMenuStringW(drop, i, text, 64, MF_BYPOSITION);
    texts.push_back(text);
  }
  return texts;
}
}  // namespace

TEST(Forms, MenuBarFollowsItsItemsAndRunsThem) {
  MenuForm form;
  form.show();
  ASSERT_NE(GetMenu(form.hwnd()), nullptr);
  EXPECT_EQ(barItems(form.hwnd()), (std::vector<std::wstring>{L"&Open", L"", L"&Close"}));
  EXPECT_EQ(form.mnuSecret.commandId(), 0);
  // The bar is part of the window's height: the client area is smaller.
  RECT client;
  GetClientRect(form.hwnd(), &client);
  EXPECT_LT(client.bottom, 3600 / 15 - GetSystemMetrics(SM_CYCAPTION));

  form.mnuSecret.setVisible(true);
  form.mnuClose.setCaption(L"E&xit");
  EXPECT_EQ(barItems(form.hwnd()), (std::vector<std::wstring>{L"&Open", L"&Secret", L"", L"E&xit"}));
  SendMessageW(form.hwnd(), WM_COMMAND, form.mnuSecret.commandId(), 0);
  SendMessageW(form.hwnd(), WM_COMMAND, form.mnuClose.commandId(), 0);
  form.mnuOpen.setEnabled(false);
  SendMessageW(form.hwnd(), WM_COMMAND, form.mnuOpen.commandId(), 0);  // greyed: nothing
  EXPECT_EQ(form.ran, (std::vector<std::wstring>{L"secret", L"close"}));

  // The same menu pops up without its hidden items.
  form.mnuSecret.setVisible(false);
  form.mnuOpen.setEnabled(true);
  std::vector<std::wstring> shown;
  PopupMenu::setHook([&](const std::vector<std::wstring>& items) {
    shown = items;
    return 1;
  });
  form.mnuFile.popup(form);
  PopupMenu::setHook({});
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"&Open", L"", L"E&xit"}));
  EXPECT_EQ(form.ran.back(), L"open");

  // Key preview sees a function key before the focused window.
  MSG f5{form.hwnd(), WM_KEYDOWN, VK_F5, 0};
  form.preTranslate(f5);
  EXPECT_EQ(form.keys, (std::vector<int>{VK_F5}));
}

namespace {
class ListForm : public Form {
 public:
  ListView lvwResults;
  TreeView tvwDevices;
  TabStrip tabPages;
  ComboBox cboDrive;
  Slider sldLevel;
  ImageList imlIcons;
  std::vector<int> checkedByUser;

  explicit ListForm(bool ownerData = false) {
    Width = 6000;  Height = 5000;
    lvwResults.OwnerData = ownerData;
    lvwResults.CheckBoxes = true;
    lvwResults.SmallIcons = &imlIcons;
    add(lvwResults, {.Left = 120, .Top = 120, .Width = 5000, .Height = 2000});
    add(tvwDevices, {.Left = 120, .Top = 2200, .Width = 2000, .Height = 1500});
    add(tabPages,   {.Left = 2200, .Top = 2200, .Width = 3000, .Height = 1500});
    add(cboDrive,   {.Left = 120, .Top = 3800, .Width = 2000, .Height = 315, .Style = 2});
    add(sldLevel,   {.Left = 2200, .Top = 3800, .Width = 2000, .Height = 450, .Value = 3, .Min = 0, .Max = 10});
    lvwResults.addColumn(L"Name", 2000);
    lvwResults.addColumn(L"Value", 2000);
    tabPages.addTab(L"One");
    tabPages.addTab(L"Two");
    cboDrive.addItem(L"C:");
    cboDrive.addItem(L"D:");
    lvwResults.onItemCheck = [this](int i) { checkedByUser.push_back(i); };
  }
};
}  // namespace

namespace {
// A point inside the check box of a row, found by asking the list what
// lies along the row; {-1, -1} when it has none.
POINT checkBoxOf(HWND list, int row) {
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
  for (int x = bounds.left; x < bounds.right; ++x) {
    LVHITTESTINFO hit{};
    hit.pt = {x + 3, (bounds.top + bounds.bottom) / 2};
    SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.iItem == row && (hit.flags & LVHT_ONITEMSTATEICON)) return hit.pt;
  }
  return {-1, -1};
}

void clickAt(HWND window, POINT at) {
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  doEvents();
}
}  // namespace

// Both kinds of list: the one that holds its rows in the control and the
// one that keeps them itself (owner data) behave alike to their callers
// and to the user.
TEST(Forms, ListViewKeepsItsChecks) {
  for (bool ownerData : {false, true}) {
    SCOPED_TRACE(ownerData ? "owner data" : "rows in the control");
    ListForm form(ownerData);
    form.show();
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    EXPECT_EQ(form.imlIcons.add(icon), 0);
    for (int i = 0; i < 4; ++i) {
      int row = form.lvwResults.addItem(L"item" + std::to_wstring(i), 0);
      EXPECT_EQ(row, i);
      form.lvwResults.setSubItem(row, 1, L"v" + std::to_wstring(i));
      form.lvwResults.setChecked(row, i % 2 == 1);
    }
    EXPECT_TRUE(form.checkedByUser.empty());  // our own changes raise no event
    doEvents();
    // The user ticks row 0 with the mouse: once, and the form hears of it
    // once.
    const POINT box = checkBoxOf(form.lvwResults.hwnd(), 0);
    ASSERT_GE(box.x, 0);
    clickAt(form.lvwResults.hwnd(), box);
    EXPECT_EQ(form.checkedByUser, std::vector<int>{0});
    // A check set from outside the program (as automation tools do) counts
    // as the user's.
    LVITEMW state{};
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = INDEXTOSTATEIMAGEMASK(1);
    SendMessageW(form.lvwResults.hwnd(), LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(form.checkedByUser, (std::vector<int>{0, 3}));
    form.lvwResults.addItem(L"later");
    doEvents();
    bool want[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(form.lvwResults.checked(i), want[i]) << "row " << i;
    EXPECT_EQ(form.lvwResults.itemText(3, 1), L"v3");
    EXPECT_EQ(form.lvwResults.itemText(4, 1), L"");
    EXPECT_EQ(form.lvwResults.count(), 5);
    // Space on the focused row turns its check, as a click does.
    form.lvwResults.setSelectedIndex(2);
    SetFocus(form.lvwResults.hwnd());
    SendMessageW(form.lvwResults.hwnd(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(form.lvwResults.hwnd(), WM_KEYUP, VK_SPACE, 0);
    doEvents();
    EXPECT_TRUE(form.lvwResults.checked(2));
    EXPECT_EQ(form.checkedByUser, (std::vector<int>{0, 3, 2}));
    // A row removed takes its check and its colour with it.
    form.lvwResults.removeItem(1);
    EXPECT_EQ(form.lvwResults.count(), 4);
    EXPECT_EQ(form.lvwResults.itemText(1), L"item2");
    EXPECT_TRUE(form.lvwResults.checked(1));
    EXPECT_FALSE(form.lvwResults.checked(2));
    EXPECT_EQ(form.lvwResults.itemText(3), L"later");
    EXPECT_EQ(SendMessageW(form.lvwResults.hwnd(), LVM_GETITEMCOUNT, 0, 0), 4);
    // Texts are handed back whole, however long (a cut path names another
    // file).
    for (std::size_t length : {1022u, 1023u, 1024u, 1027u, 5000u}) {
      const std::wstring text = std::wstring(length - 4, L'x') + L".bak";
      int row = form.lvwResults.addItem(text);
      form.lvwResults.setSubItem(row, 1, text);
      EXPECT_EQ(form.lvwResults.itemText(row), text) << length;
      EXPECT_EQ(form.lvwResults.itemText(row, 1), text) << length;
      form.lvwResults.removeItem(row);
    }
    // A row given whole, with the texts of its columns.
    const int whole = form.lvwResults.addRow({L"whole", L"row"}, 0);
    EXPECT_EQ(form.lvwResults.itemText(whole), L"whole");
    EXPECT_EQ(form.lvwResults.itemText(whole, 1), L"row");
    form.lvwResults.clear();
    EXPECT_EQ(form.lvwResults.count(), 0);
    EXPECT_EQ(SendMessageW(form.lvwResults.hwnd(), LVM_GETITEMCOUNT, 0, 0), 0);
  }
}

// An owner-data list told of thousands of rows under one hold shows the
// newest selected and in view, is drawn on the screen as it draws itself,
// and fits its columns to rows it never gave the control.
TEST(Forms, OwnerDataListTakesManyRowsAtOnce) {
  ListForm form(true);
  form.show();
  doEvents();
  HWND list = form.lvwResults.hwnd();
  const std::wstring widest = L"a row whose value is wider than all the others";
  form.lvwResults.beginUpdate();
  for (int i = 0; i < 5000; ++i) {
    int row = form.lvwResults.addItem(L"row " + std::to_wstring(i), 0);
    form.lvwResults.setSubItem(row, 1, i == 1234 ? widest : L"v" + std::to_wstring(i));
  }
  form.lvwResults.setSelectedIndex(4999);
  // Nothing reaches the control before the hold ends.
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  form.lvwResults.endUpdate();
  EXPECT_EQ(form.lvwResults.count(), 5000);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 5000);
  EXPECT_EQ(form.lvwResults.selectedIndex(), 4999);
  EXPECT_TRUE(IsWindowVisible(list));
  const int top = static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
  const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  EXPECT_GT(top, 0);
  EXPECT_LE(top, 4999);
  EXPECT_GE(top + page, 4999);
  // The list has a scroll bar for its rows, at their end.
  EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL);
  SCROLLINFO bar{sizeof(bar), SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &bar));
  EXPECT_GE(bar.nMax, 4999);
  EXPECT_EQ(bar.nPos, top);
  RECT client;
  GetClientRect(list, &client);
  RECT outer;
  GetWindowRect(list, &outer);
  EXPECT_LE(client.right, outer.right - outer.left - GetSystemMetrics(SM_CXVSCROLL)) << "the bar takes its room";

  form.lvwResults.autoSizeColumns(1);
  const int needed = static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(widest.c_str())));
  const int width = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0));
  EXPECT_GE(width, needed);
  EXPECT_LE(width, needed + 40);

  // Typing the start of a first column finds its row.
  NMLVFINDITEMW find{};
  find.hdr = {list, 0, LVN_ODFINDITEMW};
  find.iStart = 0;
  find.lvfi.flags = LVFI_PARTIAL | LVFI_STRING | LVFI_WRAP;
  find.lvfi.psz = L"ROW 4321";
  EXPECT_EQ(SendMessageW(form.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&find)), 4321);

  InvalidateRect(form.hwnd(), nullptr, TRUE);
  UpdateWindow(form.hwnd());
  doEvents();
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"forms_owner_data_list");

  // Rows removed near the end of the list, where it is scrolled to, leave
  // no trace of themselves on the screen.
  form.lvwResults.removeItem(4992);
  form.lvwResults.removeItem(4990);
  EXPECT_EQ(form.lvwResults.itemText(4990), L"row 4991");
  EXPECT_EQ(form.lvwResults.itemText(4991), L"row 4993");
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 4998);
  doEvents();
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"forms_owner_data_list_removed");

  // A later batch, shown at its end: the vertical bar moves to it and is
  // drawn there, with nothing but the window's own drawing.
  SCROLLINFO before{sizeof(before), SIF_ALL};
  GetScrollInfo(list, SB_VERT, &before);
  form.lvwResults.beginUpdate();
  for (int i = 0; i < 3000; ++i) form.lvwResults.addRow({L"more " + std::to_wstring(i), L"m"}, 0);
  form.lvwResults.ensureVisible(form.lvwResults.count() - 1);
  form.lvwResults.endUpdate();
  doEvents();
  SCROLLINFO after{sizeof(after), SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &after));
  EXPECT_GT(after.nMax, before.nMax);
  EXPECT_GT(after.nPos, before.nPos);
  EXPECT_EQ(after.nPos, static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)));
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"forms_owner_data_list_more");
  // Back to its first rows in one step: only the bar and the rows change.
  form.lvwResults.beginUpdate();
  form.lvwResults.ensureVisible(0);
  form.lvwResults.endUpdate();
  doEvents();
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &after));
  EXPECT_EQ(after.nPos, 0);
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"forms_owner_data_list_top");
  // Paints of a part of the list: the strip that a scroll by half a page
  // leaves, and rows whose texts changed. Each is drawn where it belongs,
  // and the header above the rows stays as it was.
  const int rowHeight = [&] {
    RECT r{LVIR_BOUNDS};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    return static_cast<int>(r.bottom - r.top);
  }();
  const int half = std::max(1, page / 2);
  SendMessageW(list, LVM_SCROLL, 0, half * rowHeight);
  UpdateWindow(list);
  ASSERT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), half);
  for (int row = half + 1; row < half + page; row += 2)
    form.lvwResults.setSubItem(row, 0, L"changed in place " + std::to_wstring(row));
  UpdateWindow(list);
  doEvents();
  testing_support::expectScreenMatchesWindow(list, L"forms_owner_data_list_parts");
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"forms_owner_data_list_parts_form");
}

// An owner-data list can show texts the program holds: they are read as
// they are when drawn, measured and searched, and a text set on a row is
// held by the list and shown instead.
TEST(Forms, OwnerDataListShowsTheProgramsTexts) {
  ListForm form(true);
  form.show();
  doEvents();
  std::vector<std::array<std::wstring, 2>> data = {
      {L"alpha", L"1"}, {L"beta", L"22"}, {L"gamma", L"a value far wider than the column it stands in"}};
  form.lvwResults.RowText = [&](int row, int column) -> std::wstring_view {
    return row < static_cast<int>(data.size()) && column < 2 ? std::wstring_view(data[row][column])
                                                            : std::wstring_view();
  };
  for (std::size_t i = 0; i < data.size(); ++i) EXPECT_EQ(form.lvwResults.addRowFromSource(0), static_cast<int>(i));
  EXPECT_EQ(form.lvwResults.count(), 3);
  EXPECT_EQ(form.lvwResults.itemText(1), L"beta");
  EXPECT_EQ(form.lvwResults.itemText(2, 1), data[2][1]);
  EXPECT_EQ(form.lvwResults.itemText(2, 7), L"");

  form.lvwResults.setSubItem(1, 0, L"held");
  data[1][0] = L"changed";
  data[0][0] = L"omega";
  EXPECT_EQ(form.lvwResults.itemText(1), L"held");
  EXPECT_EQ(form.lvwResults.itemText(1, 1), L"22");
  EXPECT_EQ(form.lvwResults.itemText(0), L"omega");

  HWND list = form.lvwResults.hwnd();
  form.lvwResults.autoSizeColumns(1);
  const int needed =
      static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(data[2][1].c_str())));
  EXPECT_GE(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0)), needed);

  NMLVFINDITEMW find{};
  find.hdr = {list, 0, LVN_ODFINDITEMW};
  find.lvfi.flags = LVFI_PARTIAL | LVFI_STRING | LVFI_WRAP;
  find.lvfi.psz = L"OME";
  EXPECT_EQ(SendMessageW(form.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&find)), 0);
  find.lvfi.psz = L"chan";
  EXPECT_EQ(SendMessageW(form.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&find)), -1) << "row 1 shows its own";

  // What the control is given to draw is what the program holds.
  wchar_t text[64] = L"";
  LVITEMW item{};
  item.iSubItem = 0;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, L"omega");
  InvalidateRect(list, nullptr, TRUE);
  doEvents();
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"forms_owner_data_program_texts");
  form.lvwResults.clear();
  data.clear();
  doEvents();
  EXPECT_EQ(form.lvwResults.count(), 0);
}

TEST(Forms, TreeTabComboAndSlider) {
  ListForm form;
  form.show();

  auto root = form.tvwDevices.addNode(nullptr, L"Computer");
  form.tvwDevices.addNode(root, L"Disk");
  EXPECT_EQ(form.tvwDevices.count(), 2);
  EXPECT_EQ(form.tvwDevices.nodeText(root), L"Computer");
  form.tabPages.setSelectedTab(1);
  EXPECT_EQ(form.tabPages.selectedTab(), 1);
  EXPECT_EQ(form.cboDrive.listCount(), 2);
  form.cboDrive.setListIndex(1);
  EXPECT_EQ(form.cboDrive.text(), L"D:");
  EXPECT_EQ(form.sldLevel.value(), 3);
}

namespace {
// A modal box that answers itself from its timer, as a user would.
class AskForm : public Form {
 public:
  XPButton cmdOk;
  XPCheck chkRemember;
  ProgBarXP barWait;
  Timer tmrAnswer;
  bool ownerWasDisabled = false;
  HWND owner = nullptr;

  AskForm() {
    Caption = L"Ask";
    BorderStyle = Border::Dialog;
    Width = 3000;  Height = 2000;
    add(cmdOk,       {.Left = 120, .Top = 120, .Width = 1215, .Height = 375, .Caption = L"OK"});
    add(chkRemember, {.Left = 120, .Top = 600, .Width = 2000, .Height = 255, .Caption = L"Remember"});
    add(barWait,     {.Left = 120, .Top = 900, .Width = 2000, .Height = 255});
    add(tmrAnswer,   {.Interval = 30});
    tmrAnswer.onTimer = [this] {
      ownerWasDisabled = owner && !IsWindowEnabled(owner);
      testing_support::expectScreenMatchesWindow(hwnd(), L"forms_modal");
      tmrAnswer.setEnabled(false);
      chkRemember.setValue(1);
      close();
    };
  }
};
}  // namespace

// A picture larger than its image list is fitted whole into one picture of
// the list's size, and an icon's transparent pixels stay transparent.
TEST(Forms, ImageListFitsALargerIconWhole) {
  PictureData icon;
  icon.type = PictureData::Icon;
  icon.width = icon.height = 32;
  icon.pixels.assign(32 * 32, 0);
  icon.opaque.assign(32 * 32, 0);
  for (int y = 8; y < 24; ++y)
    for (int x = 8; x < 24; ++x) {
      icon.pixels[y * 32 + x] = RGB(255, 0, 0);
      icon.opaque[y * 32 + x] = 1;
    }
  ImageList list(16, 16);
  EXPECT_EQ(list.add(icon), 0);
  EXPECT_EQ(list.count(), 1);

  // Drawn over white: the corners show the white, the middle the red.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 16, 16);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, canvas);
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_TRUE(ImageList_Draw(list.handle(), 0, dc, 0, 0, ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 14, 14), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(255, 0, 0));

  // Put over a background of one colour once and kept, it draws the same
  // pixels for each colour asked for; a list whose pictures change draws
  // the new ones.
  for (COLORREF back : {RGB(0, 0, 128), RGB(255, 255, 255), RGB(0, 0, 128)}) {
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    list.drawOver(0, dc, 0, 0, back);
    EXPECT_EQ(GetPixel(dc, 1, 1), back);
    EXPECT_EQ(GetPixel(dc, 8, 8), RGB(255, 0, 0));
  }
  list.clear();
  for (auto& pixel : icon.pixels) pixel = RGB(0, 255, 0);
  EXPECT_EQ(list.add(icon), 0);
  list.drawOver(0, dc, 0, 0, RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 128));
  // A picture the list does not have draws nothing.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  list.drawOver(1, dc, 0, 0, RGB(0, 0, 128));
  EXPECT_EQ(GetPixel(dc, 8, 8), RGB(0, 0, 0));
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
}

TEST(Forms, ModalFormRunsItsOwnLoopUntilItCloses) {
  LayoutForm main;
  main.show();
  AskForm ask;
  ask.owner = main.hwnd();
  ask.showModal(&main);
  EXPECT_TRUE(ask.ownerWasDisabled);
  EXPECT_EQ(ask.hwnd(), nullptr);
  EXPECT_EQ(ask.chkRemember.value(), 1);  // values outlive the window
  EXPECT_TRUE(IsWindowEnabled(main.hwnd()));
}

TEST(Forms, NotificationIconReportsClicksAndGoesWithItsForm) {
  auto form = std::make_unique<LayoutForm>();
  NotifyIcon tray;
  int clicks = 0, menus = 0;
  tray.onClick = [&] { ++clicks; };
  tray.onRightClick = [&] { ++menus; };
  // Wine's shell may refuse the icon without a notification area; the
  // clicks still come through the form.
  tray.show(*form, LoadIconW(nullptr, IDI_APPLICATION), L"Zentravio");
  SendMessageW(form->hwnd(), NotifyIcon::kCallbackMessage, 1, WM_LBUTTONUP);
  SendMessageW(form->hwnd(), NotifyIcon::kCallbackMessage, 1, WM_RBUTTONUP);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(menus, 1);
  form.reset();
  EXPECT_FALSE(tray.shown());
}
