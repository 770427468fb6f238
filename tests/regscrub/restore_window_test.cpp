// The backup list and the restore manager as windows, run in the test
// process: a fix made the way the scan window makes it, the backup list that
// shows it, restoring it whole and in part, the report, deleting backups and
// the messages on the way. Under Wine and Xvfb.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "fixture.h"
#include "forms/Form.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "regscrub/ResListForm_win32.h"
#include "regscrub/RestoreForm_win32.h"
#include "regscrub/backup/BackupList.h"
#include "regscrub/backup/FixWithBackup.h"
#include "regscrub/backup/RegBackUPCM.h"
#include "regscrub/backup/RestoreSession.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "support/program_folder.h"
#include "support/scratch.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace window_test;
using testing_support::ScratchFolder;
using testing_support::ScratchKey;

namespace {

void settle(DWORD ms = 150) { runUntil([] { return false; }, forms::doEvents, ms); }

const std::wstring& L(int entry) { return RegBrizel::LanguageTable[entry]; }

std::wstring programDir() { return testing_support::installedProgramFolder(); }

void command(forms::Form& form, const forms::MenuItem& item) {
  ASSERT_NE(item.commandId(), 0);
  SendMessageW(form.hwnd(), WM_COMMAND, item.commandId(), 0);
}

// What `reg query` prints for the key, run as its own process.
std::string regQuery(const std::wstring& keyBelowHkcu) {
  std::wstring cmd = L"reg query \"HKCU\\" + keyBelowHkcu + L"\" 2>&1";
  std::string out;
  if (FILE* p = _wpopen(cmd.c_str(), L"rt")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    _pclose(p);
  }
  return out;
}

// The line of `reg query` output that names the value.
std::string lineOf(const std::string& out, const std::string& name) {
  std::size_t at = 0;
  while ((at = out.find(name, at)) != std::string::npos) {
    std::size_t start = out.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t end = out.find('\n', at);
    std::string line = out.substr(start, end - start);
    // The name stands first on its line, after the indentation.
    if (line.find_first_not_of(" \t") == line.find(name)) return line;
    at += name.size();
  }
  return "";
}

struct Value {
  const wchar_t* name;
  DWORD type;
  std::vector<BYTE> data;
};

std::vector<BYTE> wide(const wchar_t* s, std::size_t charsWithNuls) {
  auto* b = reinterpret_cast<const BYTE*>(s);
  return std::vector<BYTE>(b, b + charsWithNuls * 2);
}

// The seeded entries: one of each type that a fix removes.
std::vector<Value> seedValues() {
  return {
      {L"Text", REG_SZ, wide(L"C:\\Gone\\gone.exe", 17)},
      {L"Expand", REG_EXPAND_SZ, wide(L"%TEMP%\\gone.dll", 16)},
      {L"Count", REG_DWORD, {0xE5, 0x01, 0, 0}},
      {L"Multi", REG_MULTI_SZ, wide(L"one\0two\0", 9)},
      {L"Blob", REG_BINARY, {0x00, 0xFF, 0x10}},
  };
}

// Steps that a timer runs while the modal windows run their own loops.
std::function<void()> timerStep;
void CALLBACK runTimerStep(HWND, UINT, UINT_PTR, DWORD) {
  if (timerStep) timerStep();
}

// The visible form of that caption, when it is of that class.
template <typename F>
F* shownForm(const std::wstring& caption) {
  HWND h = FindWindowW(nullptr, caption.c_str());
  if (!h || !IsWindowVisible(h)) return nullptr;
  return dynamic_cast<F*>(forms::Form::fromWindow(h));
}

class RestoreWindows : public testing::Test {
 protected:
  void SetUp() override {
    RegBrizel_Main_ModuleM::SetProductConstants();
    RegBrizel::ProgramFolder = programDir();
    RegBrizel::BackupFolder = folder / L"RegBackups";
    ASSERT_EQ(FileString::LoadLanguageFile(RegBrizel::ProgramFolder + L"\\Lang\\English.lng"), 0);
    RegBrizel::HighRiskText = L(196);
    RegBrizel::MediumRiskText = L(197);
    RegBrizel::LowRiskText = L(198);
    platform::files().createDirectories(RegBrizel::BackupFolder);
    platform::setMessageBoxHook([this](const platform::MessageBoxRequest& r) {
      messages.push_back(r.text);
      styles.push_back(r.style);
      return (r.style & 0xF) == platform::kMbYesNo ? platform::kIdYes : platform::kIdOk;
    });
  }
  void TearDown() override { platform::setMessageBoxHook({}); }

  void seed() {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key.path().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                              nullptr),
              ERROR_SUCCESS);
    for (auto& v : seedValues())
      RegSetValueExW(k, v.name, 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
    RegCloseKey(k);
  }

  // Seeds the values and fixes them with a backup, as the scan window's fix
  // does; the backup is the one the restore manager reads next.
  std::wstring fixAll() {
    seed();
    std::vector<FixListRow> rows;
    // The data as the scan shows it.
    const wchar_t* shown[] = {L"C:\\Gone\\gone.exe", L"%TEMP%\\gone.dll", L"0x000001E5(485)", L"one", L""};
    int i = 0;
    for (auto& v : seedValues())
      rows.push_back({L(196 + i % 3), L"HKEY_CURRENT_USER", key.path(), v.name, shown[i++], L(1031)});
    auto outcome =
        FixRowsWithBackup(rows, RegBackUPCM::BackupPath(RegBrizel::BackupFolder, platform::system().localTime()));
    EXPECT_TRUE(outcome.backupWritten);
    for (auto r : outcome.rows) EXPECT_EQ(r, FixResult::Fixed);
    RegBrizel::SelectedBackupName = outcome.backupPath.substr(RegBrizel::BackupFolder.size() + 1) + L".reg";
    return outcome.backupPath;
  }

  // The value as the registry API gives it; type 0 and no data when absent.
  Value read(const wchar_t* name) {
    Value v{name, 0, std::vector<BYTE>(256)};
    DWORD size = 256;
    if (RegGetValueW(HKEY_CURRENT_USER, key.path().c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &v.type, v.data.data(),
                     &size) != ERROR_SUCCESS) {
      v.type = 0;
      size = 0;
    }
    v.data.resize(size);
    return v;
  }

  ScratchFolder folder{L"restore_windows"};
  ScratchKey key{L"restore_windows"};
  std::vector<std::wstring> messages;
  std::vector<unsigned> styles;
};

}  // namespace

namespace {

// Opens the form's File menu from its menu bar, as Alt+F does, and compares
// what the display shows of the drop-down with the menu's own image.
void expectFileMenuShows(forms::Form& form, const wchar_t* name) {
  bool seen = false;
  timerStep = [&] {
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (seen || !menu || !IsWindowVisible(menu)) return;
    seen = true;
    testing_support::expectScreenMatchesWindow(menu, name);
    EndMenu();
  };
  UINT_PTR timer = SetTimer(nullptr, 0, 50, runTimerStep);
  PostMessageW(form.hwnd(), WM_SYSCOMMAND, SC_KEYMENU, L'f');
  runUntil([&] { return seen; }, forms::doEvents, 5000);
  KillTimer(nullptr, timer);
  timerStep = nullptr;
  settle();
  EXPECT_TRUE(seen) << "the File menu did not open";
}

}  // namespace

TEST_F(RestoreWindows, BackupListShowsAFixAndRestoresItWhole) {
  const std::wstring path = fixAll();
  for (auto& v : seedValues()) EXPECT_EQ(read(v.name).type, 0u) << "the fix removed it";
  const std::wstring name = RegBrizel::SelectedBackupName;

  RestoreForm list;
  list.show();
  settle();
  ASSERT_FALSE(list.noBackups());
  ASSERT_EQ(list.lvwRegBackups.count(), 1);
  EXPECT_EQ(list.lvwRegBackups.itemText(0, 0), L(551) + L" #1");
  EXPECT_EQ(list.lvwRegBackups.itemText(0, 1), BackupList::DateText(name));
  EXPECT_EQ(list.lvwRegBackups.itemText(0, 1).size(), 19u);
  EXPECT_EQ(list.lvwRegBackups.itemText(0, 2), *FileString::FileSizeText(path + L".reg"));
  EXPECT_EQ(list.Caption, L(1009));
  EXPECT_TRUE(saveBmp(grab(list.hwnd()), artifactsFolder() + L"\\backup_list.bmp"));
  testing_support::expectScreenMatchesWindow(list.hwnd(), L"backup_list");
  expectFileMenuShows(list, L"backup_list_file_menu");

  list.lvwRegBackups.setChecked(0, true);
  command(list, list.mnuRestore);
  settle();
  ASSERT_EQ(messages, std::vector<std::wstring>{L(126)});
  EXPECT_EQ(styles[0], platform::kMbOk | platform::kMbIconInformation);
  EXPECT_TRUE(list.lvwRegBackups.checked(0)) << "the rows stay as they are";

  // Every value is back with its type and bytes: by the registry API ...
  for (auto& v : seedValues()) {
    Value back = read(v.name);
    EXPECT_EQ(back.type, v.type) << std::string(v.name, v.name + wcslen(v.name));
    EXPECT_EQ(back.data, v.data) << std::string(v.name, v.name + wcslen(v.name));
  }
  // ... and as the system's own registry tool lists them.
  std::string out = regQuery(key.path());
  struct Row {
    const char* name;
    const char* type;
  } rows[] = {{"Text", "REG_SZ"}, {"Expand", "REG_EXPAND_SZ"}, {"Count", "REG_DWORD"},
              {"Multi", "REG_MULTI_SZ"}, {"Blob", "REG_BINARY"}};
  for (auto& r : rows) EXPECT_NE(lineOf(out, r.name).find(r.type), std::string::npos) << r.name << "\n" << out;
  EXPECT_NE(lineOf(out, "Count").find("0x1e5"), std::string::npos) << out;
}

TEST_F(RestoreWindows, RestoreManagerRestoresTwoOfFiveAndReports) {
  fixAll();
  ResListForm manager;
  ASSERT_TRUE(manager.ShowRestore());
  manager.show();
  settle();
  EXPECT_EQ(manager.Caption, RegBrizel::ProductName + L" - " + L(1010));
  ASSERT_EQ(manager.RestoreLV.count(), 5);
  EXPECT_EQ(manager.RestoreLV.itemText(2, 3), L"Count");
  EXPECT_EQ(manager.RestoreLV.itemText(2, 4), L"0x000001E5(485)");
  EXPECT_TRUE(manager.RestoreLCB.visible());
  EXPECT_FALSE(manager.FinishLCB.visible());
  EXPECT_FALSE(manager.DeleteMC.visible());

  manager.RestoreLV.setChecked(1, true);
  manager.RestoreLV.setChecked(3, true);
  settle();
  EXPECT_TRUE(saveBmp(grab(manager.hwnd()), artifactsFolder() + L"\\restore_manager_list.bmp"));
  testing_support::expectScreenMatchesWindow(manager.hwnd(), L"restore_manager_list");
  command(manager, manager.RestoreMC);
  settle();
  EXPECT_EQ(messages, std::vector<std::wstring>{L(126)});
  auto values = seedValues();
  for (int i = 0; i < 5; ++i) {
    Value back = read(values[i].name);
    if (i == 1 || i == 3) {
      EXPECT_EQ(back.type, values[i].type);
      EXPECT_EQ(back.data, values[i].data);
      EXPECT_EQ(manager.RestoreLV.itemText(i, 0), L(1039));
    } else {
      EXPECT_EQ(back.type, 0u) << "row " << i << " was not checked";
      EXPECT_EQ(manager.RestoreLV.itemText(i, 0), L(117));
    }
  }
  EXPECT_FALSE(manager.RestoreLCB.visible());
  EXPECT_TRUE(manager.FinishLCB.visible());

  // The report.
  manager.FinishLCB.onClick();
  settle();
  const wchar_t* expected[5] = {L"5", L"3", L"0", L"2", L"3"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(manager.ReportRows[i].value.caption(), expected[i]) << i;
  EXPECT_FALSE(manager.RestoreLV.visible());
  EXPECT_TRUE(manager.ExitLCB.visible());
  EXPECT_TRUE(saveBmp(grab(manager.hwnd()), artifactsFolder() + L"\\restore_manager_report.bmp"));
  testing_support::expectScreenMatchesWindow(manager.hwnd(), L"restore_manager_report");

  // F7, F8, F9 show the hidden delete commands.
  for (int vk : {VK_F7, VK_F8, VK_F9}) {
    MSG m{manager.hwnd(), WM_KEYDOWN, static_cast<WPARAM>(vk), 0};
    manager.preTranslate(m);
  }
  EXPECT_TRUE(manager.DeleteMC.visible());
  EXPECT_TRUE(manager.Del_UpdateMC.visible());

  // Delete & Update removes the two restored values again, after a backup
  // of its own, and rewrites the pair with every row's status.
  messages.clear();
  command(manager, manager.Del_UpdateMC);
  EXPECT_EQ(messages, std::vector<std::wstring>{L(126)});
  EXPECT_EQ(read(values[1].name).type, 0u);
  EXPECT_EQ(read(values[3].name).type, 0u);
  EXPECT_EQ(manager.RestoreLV.itemText(1, 0), L"Deleted");
  EXPECT_EQ(manager.RestoreLV.itemText(0, 0), L"Ignored");
  EXPECT_EQ(BackupList::ListBackups(RegBrizel::BackupFolder).size(), 2u);
  RestoreManager::RestoreSession again;
  ASSERT_TRUE(again.Open(RegBrizel::BackupFolder, RegBrizel::SelectedBackupName));
  again.DoRestore();
  ASSERT_EQ(again.Rows().size(), 5u);
  EXPECT_EQ(again.Rows()[3].firstColumn, L"Deleted");
  EXPECT_EQ(again.Rows()[4].firstColumn, L"Ignored");
}

// A record whose capture is not what its row shows is not written back, and
// the closing message of the manager, like that of a whole restore, says in
// one message how many entries were restored and how many were not.
TEST_F(RestoreWindows, RecordsThatDifferFromTheirRowAreNotRestored) {
  fixAll();
  // The twin's first record is changed by hand to show another value.
  const std::wstring twin = RegBrizel::BackupFolder + L"\\" +
                            RegBrizel::SelectedBackupName.substr(0, RegBrizel::SelectedBackupName.size() - 4) + L".qxreg";
  auto bytes = *platform::files().readFile(twin);
  std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::string from = "^_Q@X_^Text^_Q@X_^", to = "^_Q@X_^Shown^_Q@X_^";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), to);
  platform::files().writeFile(twin, std::as_bytes(std::span(text.data(), text.size())));

  ResListForm manager;
  ASSERT_TRUE(manager.ShowRestore());
  manager.show();
  settle();
  manager.RestoreLV.setChecked(0, true);
  manager.RestoreLV.setChecked(2, true);
  command(manager, manager.RestoreMC);
  settle();
  testing_support::expectScreenMatchesWindow(manager.hwnd(), L"restore_manager_differing_record");
  EXPECT_EQ(messages, std::vector<std::wstring>{L"1 " + L(175) + L"\r\n1 " + L(173)});
  ASSERT_EQ(styles.size(), 1u);
  EXPECT_EQ(styles[0], platform::kMbOk | platform::kMbIconWarning);
  EXPECT_EQ(manager.RestoreLV.itemText(0, 0), L(1040));
  EXPECT_EQ(manager.RestoreLV.itemText(2, 0), L(1039));
  EXPECT_EQ(read(L"Text").type, 0u);
  EXPECT_EQ(read(L"Shown").type, 0u) << "nothing is written under the name the row shows";
  EXPECT_EQ(read(L"Count").type, static_cast<DWORD>(REG_DWORD));
  manager.close();
  settle();

  // Restoring the backup whole applies the same check.
  messages.clear();
  styles.clear();
  RestoreForm list;
  list.show();
  settle();
  testing_support::expectScreenMatchesWindow(list.hwnd(), L"backup_list_differing_record");
  list.lvwRegBackups.setChecked(0, true);
  command(list, list.mnuRestore);
  EXPECT_EQ(messages, std::vector<std::wstring>{L"4 " + L(175) + L"\r\n1 " + L(172)});
  EXPECT_EQ(read(L"Text").type, 0u);
  EXPECT_EQ(read(L"Shown").type, 0u);
  EXPECT_EQ(read(L"Expand").type, static_cast<DWORD>(REG_EXPAND_SZ));
}

TEST_F(RestoreWindows, MessagesAndDeletingBackups) {
  // No backups: message 120 and the window does not open.
  {
    RestoreForm list;
    list.load();
    EXPECT_TRUE(list.noBackups());
    EXPECT_EQ(messages, std::vector<std::wstring>{L(120)});
  }
  messages.clear();

  const wchar_t* names[] = {L"Backup (2008-09-14 16,11,37)", L"Backup (2008-09-15 10,00,00)",
                            L"Backup (2008-09-16 09,30,00)"};
  const std::wstring S = L"^_Q@X_^";
  for (auto* n : names) {
    folder.touch(std::wstring(L"RegBackups\\") + n + L".reg", "REGEDIT4\r\n");
    folder.touch(std::wstring(L"RegBackups\\") + n + L".qxreg",
                 "HKEY_CURRENT_USER^_Q@X_^Software\\Zentravio\\Test\\restore_windows^_Q@X_^v^_Q@X_^d^_Q@X_^Low^_Q@X_^Startup\r\n");
  }
  RestoreForm list;
  list.show();
  settle();
  ASSERT_EQ(list.lvwRegBackups.count(), 3);
  EXPECT_EQ(list.lvwRegBackups.itemText(0, 1), L"2008/09/14 16:11:37");

  command(list, list.mnuRestore);
  command(list, list.DeleteMC);
  EXPECT_EQ(messages, (std::vector<std::wstring>{L(125), L(125)}));
  messages.clear();

  // Deleting the second of three: both its files and its row go, and the
  // others keep their numbers.
  list.lvwRegBackups.setChecked(1, true);
  command(list, list.DeleteMC);
  ASSERT_EQ(messages, std::vector<std::wstring>{L(127) + L"\r\n" + L(128)});
  // Deleting is for good: Enter answers No.
  EXPECT_EQ(styles.back(), platform::kMbYesNo | platform::kMbDefButton2);
  EXPECT_FALSE(platform::files().exists(RegBrizel::BackupFolder + L"\\" + names[1] + L".reg"));
  EXPECT_FALSE(platform::files().exists(RegBrizel::BackupFolder + L"\\" + names[1] + L".qxreg"));
  ASSERT_EQ(list.lvwRegBackups.count(), 2);
  EXPECT_EQ(list.lvwRegBackups.itemText(0, 0), L(551) + L" #1");
  EXPECT_EQ(list.lvwRegBackups.itemText(1, 0), L(551) + L" #3");
  messages.clear();

  // A backup whose files cannot be deleted stays, marked.
  {
    regscrub_test::FailingFolder locked(platform::files(), RegBrizel::BackupFolder, true);
    platform::setFileSystem(&locked);
    list.lvwRegBackups.setChecked(0, true);
    command(list, list.DeleteMC);
    platform::setFileSystem(nullptr);
  }
  ASSERT_EQ(list.lvwRegBackups.count(), 2);
  EXPECT_EQ(list.lvwRegBackups.itemText(0, 1), L(169));
  EXPECT_TRUE(platform::files().exists(RegBrizel::BackupFolder + L"\\" + names[0] + L".reg"));
  list.lvwRegBackups.setChecked(0, false);
  messages.clear();

  // A checked backup whose twin is gone: message 144 for it, and no 126
  // when nothing else was restored.
  platform::files().deleteFile(RegBrizel::BackupFolder + L"\\" + names[2] + L".qxreg");
  list.lvwRegBackups.setChecked(1, true);
  command(list, list.mnuRestore);
  EXPECT_EQ(messages, std::vector<std::wstring>{L(144)});
  messages.clear();
  // With another checked backup that restores, 126 follows once.
  list.lvwRegBackups.setChecked(0, true);
  command(list, list.mnuRestore);
  EXPECT_EQ(messages, (std::vector<std::wstring>{L(144), L(126)}));
  messages.clear();
  // An entry that cannot be written back (a root that no scan examines)
  // does not pass for restored: the message counts it, with a warning.
  folder.touch(std::wstring(L"RegBackups\\") + names[0] + L".qxreg",
               "HKEY_CURRENT_USER^_Q@X_^Software\\Zentravio\\Test\\restore_windows^_Q@X_^v^_Q@X_^d^_Q@X_^Low^_Q@X_^Startup\r\n"
               "HKEY_BOGUS^_Q@X_^Software^_Q@X_^v^_Q@X_^d^_Q@X_^Low^_Q@X_^Startup\r\n");
  list.lvwRegBackups.setChecked(1, false);
  styles.clear();
  command(list, list.mnuRestore);
  EXPECT_EQ(messages, std::vector<std::wstring>{L"1 " + L(175) + L"\r\n1 " + L(172)});
  EXPECT_EQ(list.failedEntries(), 1);
  ASSERT_EQ(styles.size(), 1u);
  EXPECT_EQ(styles[0], platform::kMbOk | platform::kMbIconWarning);
  messages.clear();

  // Opening it in the restore manager ends with the message.
  RegBrizel::SelectedBackupName = std::wstring(names[2]) + L".reg";
  ResListForm manager;
  EXPECT_FALSE(manager.ShowRestore());
  EXPECT_EQ(messages, std::vector<std::wstring>{L(144)});
}

TEST_F(RestoreWindows, ListOpensTheManagerAndItsExitReturnsToTheList) {
  const std::wstring path = fixAll();
  const std::wstring managerCaption = RegBrizel::ProductName + L" - " + L(1010);
  std::vector<std::string> seen;
  auto script = [&](bool exitToList) {
    int stage = 0;
    DWORD start = GetTickCount();
    timerStep = [&, exitToList] {
      auto* list = shownForm<RestoreForm>(L(1009));
      auto* manager = shownForm<ResListForm>(managerCaption);
      if (GetTickCount() - start > 15000) {
        // Something went wrong: leave rather than hang.
        if (list) list->close();
        if (manager) manager->close();
        return;
      }
      if (list && stage == 0) {
        stage = 1;
        seen.push_back("list");
        testing_support::expectScreenMatchesWindow(list->hwnd(), L"backup_list_modal");
        list->lvwRegBackups.setSelectedIndex(0);
        command(*list, list->RestoreManMC);
      } else if (manager && stage == 1) {
        stage = 2;
        seen.push_back("manager");
        testing_support::expectScreenMatchesWindow(manager->hwnd(), L"restore_manager_modal");
        if (exitToList)
          command(*manager, manager->ExitMC);
        else
          manager->ExitLCB.onClick();
      } else if (list && stage == 2) {
        stage = 3;
        seen.push_back("list again");
        command(*list, list->mnuClose);
      }
    };
    UINT_PTR timer = SetTimer(nullptr, 0, 50, runTimerStep);
    OpenBackupList(nullptr);
    KillTimer(nullptr, timer);
    timerStep = nullptr;
  };

  // The manager's menu Exit brings the list back, freshly loaded.
  script(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"list", "manager", "list again"}));
  EXPECT_TRUE(messages.empty());

  // The Exit link leaves the manager only.
  seen.clear();
  script(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"list", "manager"}));

  // A backup whose twin is gone: message 144, and neither window stays.
  seen.clear();
  platform::files().deleteFile(path + L".qxreg");
  script(true);
  EXPECT_EQ(seen, std::vector<std::string>{"list"});
  EXPECT_EQ(messages, std::vector<std::wstring>{L(144)});
  EXPECT_EQ(FindWindowW(nullptr, L(1009).c_str()), nullptr);
}

TEST_F(RestoreWindows, ClosingDuringARestoreWaitsForTheWalk) {
  fixAll();
  ResListForm manager;
  ASSERT_TRUE(manager.ShowRestore());
  manager.show();
  manager.CheckAll();
  // In the middle of the walk the user closes the window and asks for the
  // restore again.
  bool once = false;
  platform::setPumpHook([&] {
    if (once) return;
    once = true;
    SendMessageW(manager.hwnd(), WM_CLOSE, 0, 0);
    command(manager, manager.RestoreMC);
  });
  command(manager, manager.RestoreMC);
  platform::setPumpHook({});
  EXPECT_TRUE(once);
  EXPECT_EQ(manager.session().report().restored, 5) << "one walk";
  EXPECT_EQ(messages, std::vector<std::wstring>{L(126)});
  runUntil([&] { return !manager.loaded(); }, forms::doEvents);
  EXPECT_FALSE(manager.loaded()) << "the window went once the walk was over";
}
