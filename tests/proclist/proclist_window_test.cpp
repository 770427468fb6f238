// proclist's window in the test process: its list against the system's own
// process snapshot, and ending a started child from the right-click menu
// after Yes, leaving it after No. Each compares the display with the
// window's image.

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "common/modLanguage.h"
#include "forms/Dialogs.h"
#include "proclist/Form1_win32.h"
#include "proclist/core/Main_ModuleM.h"
#include "support/boxes.h"
#include "support/captions_win32.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace window_test;

namespace {

constexpr wchar_t kInstalled[] = L"C:\\Program Files\\Zentravio";

void settle(DWORD ms = 100) { runUntil([] { return false; }, forms::doEvents, ms); }
bool waitFor(const std::function<bool()>& done, DWORD ms = 5000) { return runUntil(done, forms::doEvents, ms); }

std::set<DWORD> snapshotIds() {
  std::set<DWORD> ids;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W e{};
  e.dwSize = sizeof e;
  for (BOOL ok = Process32FirstW(snap, &e); ok; ok = Process32NextW(snap, &e)) ids.insert(e.th32ProcessID);
  CloseHandle(snap);
  return ids;
}

std::set<DWORD> listedIds(Form1& form) {
  std::set<DWORD> ids;
  for (int i = 0; i < form.ListView1.count(); ++i) ids.insert(std::wcstoul(form.ListView1.itemText(i, 2).c_str(), nullptr, 10));
  return ids;
}

int rowOf(Form1& form, DWORD id) {
  for (int i = 0; i < form.ListView1.count(); ++i)
    if (form.ListView1.itemText(i, 2) == std::to_wstring(id)) return i;
  return -1;
}

// A real right-click on one row of the list, answered by choosing the menu
// item whose caption holds `choice`.
std::vector<std::wstring> rightClickRow(Form1& form, int row, const std::wstring& choice) {
  std::vector<std::wstring> seen;
  forms::PopupMenu::setHook([&](const std::vector<std::wstring>& texts) {
    seen = texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].find(choice) != std::wstring::npos) return static_cast<int>(i + 1);
    return 0;
  });
  RECT r{};
  r.left = LVIR_LABEL;
  SendMessageW(form.ListView1.hwnd(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(form.ListView1.hwnd(), &p);
  mouseInput(MOUSEEVENTF_MOVE, p);
  settle(80);
  // Down and up together: the list view waits inside the press for the
  // release, so no message may run between them.
  mouseInput(MOUSEEVENTF_RIGHTDOWN);
  mouseInput(MOUSEEVENTF_RIGHTUP);
  waitFor([&] { return !seen.empty(); }, 3000);
  settle(100);
  forms::PopupMenu::setHook({});
  return seen;
}

class ProclistWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Main_ModuleM::ProgramFolder = kInstalled;
    Main_ModuleM::LanguageTable.assign(1000, L"");
    ASSERT_EQ(modLanguage::LoadLanguageFile(std::wstring(kInstalled) + L"\\Lang\\English.lng",
                                            Main_ModuleM::LanguageTable),
              0);
    mouseInput(MOUSEEVENTF_MOVE, POINT{5, 5});
    form.show();
    form.ApplyTexts();
    ASSERT_TRUE(waitFor([&] { return IsWindowVisible(form.hwnd()) != FALSE; }));
  }
  void TearDown() override {
    forms::PopupMenu::setHook({});
    form.close();
    settle(50);
  }
  Form1 form;
};

// This test program started again to wait until it is ended.
PROCESS_INFORMATION startChild() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --wait 60000";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  return pi;
}

}  // namespace

// With system processes the list holds every process of the system's
// snapshot (those that lived through the scan); without, a part of it with
// readable folders. The count follows, and no row is chosen for the user.
TEST_F(ProclistWindow, ListsTheSystemSnapshot) {
  EXPECT_EQ(form.Label2.caption(), L"Show System Processes");
  const std::set<DWORD> ownList = listedIds(form);
  EXPECT_TRUE(ownList.count(GetCurrentProcessId())) << "the test program itself";
  EXPECT_EQ(form.NUMPROC.caption(), std::to_wstring(form.ListView1.count()));
  EXPECT_EQ(form.ListView1.selectedIndex(), -1);
  for (int i = 0; i < form.ListView1.count(); ++i) EXPECT_NE(form.ListView1.itemText(i, 1), L"SYSTEM");

  const std::set<DWORD> before = snapshotIds();
  form.Check1.setValue(1);
  const std::set<DWORD> after = snapshotIds();
  const std::set<DWORD> listed = listedIds(form);
  for (DWORD id : before)
    if (after.count(id)) {
      EXPECT_TRUE(listed.count(id)) << "process " << id << " is missing";
    }
  for (DWORD id : listed) EXPECT_TRUE(before.count(id) || after.count(id)) << "process " << id << " is not running";
  EXPECT_GE(listed.size(), ownList.size());
  EXPECT_EQ(form.NUMPROC.caption(), std::to_wstring(form.ListView1.count()));
  EXPECT_EQ(form.ListView1.selectedIndex(), -1);

  testing_support::expectScreenMatchesWindow(form.hwnd(), L"proclist_list");
  testing_support::expectCaptionsFit(form.hwnd(), L"proclist_list");
  testing_support::saveScreenshot(form.hwnd(), L"proclist_list");
}

TEST_F(ProclistWindow, EndsAStartedChildAfterYesAndLeavesItAfterNo) {
  PROCESS_INFORMATION child = startChild();
  ASSERT_TRUE(child.hProcess);
  const std::vector<std::wstring> menu = rightClickRow(form, 0, L"Refresh");
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0], L"&Refresh List of Processes");
  EXPECT_EQ(menu[2], L"&Terminate Process");
  int row = rowOf(form, child.dwProcessId);
  ASSERT_GE(row, 0) << "the child is listed after Refresh";

  {
    testing_support::MessageBoxes boxes(platform::kIdNo);
    rightClickRow(form, row, L"Terminate");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, Form1::kConfirm);
    EXPECT_EQ(boxes.shown[0].title, Form1::kConfirmTitle);
    EXPECT_EQ(boxes.shown[0].style, platform::kMbYesNoCancel | platform::kMbIconWarning | platform::kMbDefButton2);
  }
  EXPECT_EQ(WaitForSingleObject(child.hProcess, 300), WAIT_TIMEOUT) << "No leaves the child running";
  EXPECT_GE(rowOf(form, child.dwProcessId), 0);
  EXPECT_EQ(form.ListView1.selectedIndex(), row);

  testing_support::expectScreenMatchesWindow(form.hwnd(), L"proclist_child");
  testing_support::expectCaptionsFit(form.hwnd(), L"proclist_child");
  testing_support::saveScreenshot(form.hwnd(), L"proclist_child");
  {
    testing_support::MessageBoxes boxes(platform::kIdYes);
    rightClickRow(form, row, L"Terminate");
    ASSERT_EQ(boxes.shown.size(), 1u) << "no failure message";
  }
  EXPECT_EQ(WaitForSingleObject(child.hProcess, 5000), WAIT_OBJECT_0) << "Yes ends the child";
  EXPECT_EQ(rowOf(form, child.dwProcessId), -1) << "the list was scanned again";
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
}

// A language file that is missing: the failed load says so, and the window
// and its menu keep their own texts; two blank menu items would hide which
// one ends a process.
TEST_F(ProclistWindow, AMissingLanguageFileLeavesTheWindowItsOwnTexts) {
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"Missing.lng");
  Main_ModuleM::LanguageTable.assign(1000, L"");
  testing_support::MessageBoxes boxes;
  form.ApplyTexts();
  EXPECT_EQ(Main_ModuleM::LoadStartupLanguage([&] { form.ApplyTexts(); }), 1);
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"English.lng");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, LanguageChoice::FailureFallback(L"Missing.lng"));
  EXPECT_EQ(form.Label2.caption(), L"Show System Processes");
  EXPECT_EQ(form.Label1.caption(), L"Number of Processes:");
  const std::vector<std::wstring> menu = rightClickRow(form, 0, L"Refresh");
  EXPECT_EQ(menu, (std::vector<std::wstring>{L"&Refresh List of Processes", L"", L"&Terminate Process"}));
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"proclist_no_language");
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--wait") == 0) {
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
