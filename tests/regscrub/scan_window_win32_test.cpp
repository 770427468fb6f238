// regscrub's scan window and main window run in the test process, on the
// registry seeded with broken entries: scan, the result-list menus, Next,
// Fix and Finish, then the final report's figures and the main window's
// statistics, read straight from their labels and compared with the rows,
// the registry and the backup folder. Also Stop and Restart, the automatic
// repair with and without a backup, and the language window's frame.
//
// The windows are driven through their own controls: buttons get BM_CLICK,
// drawn labels a press and release of the left button at their place, the
// lists the right-click notification they send. Message boxes and popup
// menus are answered through their hooks, and the shell is a stand-in, so
// nothing really shuts down and no registry editor starts.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/AdvancedRegistryCM.h"
#include "forms/Dialogs.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/ui.h"
#include "regscrub/LangForm_win32.h"
#include "regscrub/MainForm_win32.h"
#include "regscrub/QScanForm_win32.h"
#include "regscrub/SplashForm_win32.h"
#include "regscrub/backup/BackupTwinReader.h"
#include "regscrub/backup/RegBackUPCM.h"
#include "regscrub/core/FileString.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegBrizel_Main_ModuleM.h"
#include "regscrub/engine/RegBrizel_ScanEngineM.h"
#include "regscrub/core/RegEditKeyM.h"
#include "seeded_entry_win32.h"
#include "support/click_win32.h"
#include "support/scratch.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace platform;
using RegBrizel::LanguageTable;

namespace {

constexpr wchar_t kInstalled[] = L"C:\\Program Files\\Zentravio";
constexpr wchar_t kStatics[] = L"HKEY_CURRENT_USER\\Software\\Zentravio\\regscrub\\Scan Statics";
constexpr wchar_t kChildVariable[] = L"ZT_AUTO_REPAIR_CHILD";
constexpr forms::Colour kRed = 0xFF, kGreen = 0x8000;

const std::wstring& L(int entry) { return LanguageTable[entry]; }
std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// One broken entry: its value (or, with no name, its key) points at a file
// that does not exist.
struct Seed {
  const wchar_t* root;
  const wchar_t* key;
  const wchar_t* name;  // nullptr: the key itself is the entry
  const wchar_t* data;
  int categoryEntry;    // the category's title in the language table
};
enum { kRun, kAppPath, kFont, kFileExt, kRefused, kSeedCount };
const Seed kSeeds[kSeedCount] = {
    {L"HKEY_CURRENT_USER", L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"ZtReportRun",
     L"C:\\ZtReportGone\\run.exe", 1024},
    {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ztreport.exe", L"",
     L"C:\\ZtReportGone\\ztreport.exe", 1031},
    {L"HKEY_LOCAL_MACHINE", L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", L"Zt Report (TrueType)",
     L"ztreportgone.ttf", 1029},
    {L"HKEY_CURRENT_USER", L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.ztreport\\OpenWithList",
     nullptr, L"", 1028},
    // The backup cannot hold a line break in a name: the fix leaves this one
    // in the registry and reports it as not fixed.
    {L"HKEY_CURRENT_USER", L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", L"ZtReport\nRefused",
     L"C:\\ZtReportGone\\refused.exe", 1024},
};


void plantSeeds() {
  AdvancedRegistryCM reg;
  for (auto& s : kSeeds) {
    const std::wstring key = std::wstring(s.root) + L"\\" + s.key;
    ASSERT_TRUE(reg.CreateKey(key)) << narrow(key);
    if (s.name) {
      ASSERT_TRUE(reg.SetStringValue(key, s.name, s.data)) << narrow(key);
    }
  }
}

bool present(const Seed& s) { return seeded::entryPresent(s.root, s.key, s.name); }

void removeSeeds() {
  RegKey run;
  if (registry().openKey(kHkeyCurrentUser, kSeeds[kRun].key, RegAccess::Write, *run.put()) == kErrorSuccess) {
    registry().deleteValue(run.get(), kSeeds[kRun].name);
    registry().deleteValue(run.get(), kSeeds[kRefused].name);
  }
  RegKey fonts;
  if (registry().openKey(kHkeyLocalMachine, kSeeds[kFont].key, RegAccess::Write, *fonts.put()) == kErrorSuccess)
    registry().deleteValue(fonts.get(), kSeeds[kFont].name);
  deleteTree(kHkeyLocalMachine, kSeeds[kAppPath].key);
  deleteTree(kHkeyCurrentUser, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.ztreport");
}

// The row of the fix list that shows the seed, or -1.
int rowOf(const forms::ListView& list, const Seed& s) {
  for (int i = 0; i < list.count(); ++i)
    if (list.itemText(i, 1) == s.root && _wcsicmp(list.itemText(i, 2).c_str(), s.key) == 0 &&
        (!s.name || list.itemText(i, 3) == s.name) && list.itemText(i, 5) == L(s.categoryEntry))
      return i;
  return -1;
}

std::wstring statistic(const wchar_t* name) {
  return AdvancedRegistryCM().GetStringValue(kStatics, name).value_or(L"<none>");
}

std::vector<std::wstring> filesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  if (auto list = files().listDirectory(folder))
    for (auto& e : *list)
      if (!(e.attributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(e.name);
  return names;
}

void writeText(const std::wstring& path, const std::wstring& text) {
  std::string bytes = wideToAnsiLossy(text);
  files().writeFile(path, std::as_bytes(std::span(bytes.data(), bytes.size())));
}

std::wstring readText(const std::wstring& path) {
  auto bytes = files().readFile(path);
  if (!bytes) return L"<none>";
  return ansiToWide(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// A program folder of our own: the installed texts and pictures, an empty
// backup folder, no ignore list and no sounds.
void copyProgramFolder(const std::wstring& to) {
  for (const wchar_t* sub : {L"", L"\\Lang", L"\\Graphics"}) {
    const std::wstring from = std::wstring(kInstalled) + sub;
    files().createDirectories(to + sub);
    for (auto& name : filesIn(from)) {
      if (*sub == 0 && name.size() > 4 && _wcsicmp(name.c_str() + name.size() - 4, L".png") != 0) continue;
      CopyFileW((from + L"\\" + name).c_str(), (to + sub + L"\\" + name).c_str(), FALSE);
    }
  }
}

// The program-wide settings that the start procedure makes, for a program
// folder and a backup folder of the test's.
void startProgram(const std::wstring& programFolder, const std::wstring& backupFolder) {
  RegBrizel_Main_ModuleM::SetProductConstants();
  RegBrizel::ProgramFolder = programFolder;
  RegBrizel::BackupFolder = backupFolder;
  RegBrizel::ScanCategoryFlags.fill(true);
  ASSERT_EQ(FileString::LoadLanguageFile(programFolder + L"\\Lang\\English.lng"), 0);
  // The statistics as a user has them after earlier scans.
  AdvancedRegistryCM reg;
  reg.CreateKey(kStatics);
  reg.DeleteKeyValue(kStatics, L"Last Scan Operation");
  reg.SetStringValue(kStatics, L"Last Detected Errors", L"0");
  reg.SetStringValue(kStatics, L"Total Detected Errors", L"7");
  RegBrizel_ScanEngineM::LoadScanStatistics();
}

// Stands in for the shell: records what is opened, plays nothing, and
// reports a shutdown to `onShutdown`. Opening the registry editor makes a
// window of the editor's class, so that a jump finds its editor at once.
class TestShell : public Shell {
 public:
  explicit TestShell(std::function<void()> onShutdown) : onShutdown_(std::move(onShutdown)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RegEdit_RegEdit";
    RegisterClassW(&wc);
    setShell(this);
  }
  ~TestShell() override {
    setShell(nullptr);
    closeEditor();
  }
  bool open(const ShellRequest& request) override {
    opened.push_back(request.file);
    if (_wcsicmp(request.file.c_str(), L"regedit.exe") == 0 && !editor)
      editor = CreateWindowW(L"RegEdit_RegEdit", L"Registry Editor", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    return true;
  }
  bool playSound(std::wstring_view) override { return false; }
  bool shutdownWindows() override {
    ++shutdowns;
    onShutdown_();
    return true;
  }
  void closeEditor() {
    if (editor) DestroyWindow(editor);
    editor = nullptr;
  }
  std::vector<std::wstring> opened;
  int shutdowns = 0;
  HWND editor = nullptr;

 private:
  std::function<void()> onShutdown_;
};

void settle(DWORD ms = 200) { window_test::runUntil([] { return false; }, forms::doEvents, ms); }

// The scan window that the main window opened, found among our windows.
QScanForm* scanWindow() {
  QScanForm* found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        if (auto* f = dynamic_cast<QScanForm*>(forms::Form::fromWindow(h))) {
          *reinterpret_cast<QScanForm**>(lp) = f;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A button or check box as the user presses it.
void press(forms::Control& button) {
  ASSERT_TRUE(button.visible() && button.enabled()) << narrow(button.caption()) << " cannot be pressed";
  SendMessageW(button.hwnd(), BM_CLICK, 0, 0);
}

using testing_support::clickOn;

// The right button released over a row of a list: the notification that
// the list sends its form.
void rightClick(forms::Form& form, forms::ListView& list, int row) {
  if (row >= 0) list.setSelectedIndex(row);
  NMITEMACTIVATE n{};
  n.hdr.hwndFrom = list.hwnd();
  n.hdr.idFrom = GetDlgCtrlID(list.hwnd());
  n.hdr.code = NM_RCLICK;
  n.iItem = row;
  SendMessageW(form.hwnd(), WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

void shoot(HWND window, const wchar_t* name) {
  SetForegroundWindow(window);
  settle(300);
  EXPECT_TRUE(window_test::saveBmp(window_test::grab(window), window_test::artifactsFolder() + L"\\" + name + L".bmp"));
  testing_support::expectScreenMatchesWindow(window, name);
}

// What the program shows and asks while a test drives it: message boxes
// are answered with OK and kept, popup menus answered by caption.
class ScanWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(files().exists(std::wstring(kInstalled) + L"\\Lang\\English.lng"))
        << "the program folder is not installed in the prefix";
    removeSeeds();
    plantSeeds();
    saved_[0] = AdvancedRegistryCM().GetStringValue(kStatics, L"Last Scan Operation");
    saved_[1] = AdvancedRegistryCM().GetStringValue(kStatics, L"Last Detected Errors");
    saved_[2] = AdvancedRegistryCM().GetStringValue(kStatics, L"Total Detected Errors");
    savedLastKey_ = AdvancedRegistryCM().GetStringValue(
        L"HKEY_CURRENT_USER\\" + std::wstring(RegEditKeyM::kRegeditSettingsKey), L"LastKey");
    copyProgramFolder(folder_.path());
    files().createDirectory(backups());
    startProgram(folder_.path(), backups());
    setMessageBoxHook([this](const MessageBoxRequest& r) {
      boxes.push_back(r.text);
      return kIdOk;
    });
    forms::PopupMenu::setHook([this](const std::vector<std::wstring>& items) {
      menus.push_back(items);
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == choose) return static_cast<int>(i + 1);
      return 0;
    });
  }
  void TearDown() override {
    setPumpHook({});
    setMessageBoxHook({});
    forms::PopupMenu::setHook({});
    removeSeeds();
    AdvancedRegistryCM reg;
    const wchar_t* names[] = {L"Last Scan Operation", L"Last Detected Errors", L"Total Detected Errors"};
    for (int i = 0; i < 3; ++i) {
      if (saved_[i])
        reg.SetStringValue(kStatics, names[i], *saved_[i]);
      else
        reg.DeleteKeyValue(kStatics, names[i]);
    }
    const std::wstring regedit = L"HKEY_CURRENT_USER\\" + std::wstring(RegEditKeyM::kRegeditSettingsKey);
    if (savedLastKey_)
      reg.SetStringValue(regedit, L"LastKey", *savedLastKey_);
    else
      reg.DeleteKeyValue(regedit, L"LastKey");
  }
  std::wstring backups() const { return folder_ / L"RegBackups"; }

  // Starts a scan from the main window's big button; `during` runs inside
  // the scan's message pumping, with the scan window, until it returns true.
  // Returns when the scan run has returned.
  QScanForm* scanFrom(MainForm& main, std::function<bool(QScanForm&)> during = {}) {
    bool done = !during;
    DWORD lastPump = 0;
    setPumpHook([&] {
      if (!done)
        if (QScanForm* scan = scanWindow()) done = during(*scan);
      if (GetTickCount() - lastPump >= 30) {
        lastPump = GetTickCount();
        forms::doEvents();
      }
    });
    clickOn(main, main.StartScanCB);
    setPumpHook({});
    EXPECT_TRUE(done) << "the scan ended before the test could act in it";
    return scanWindow();
  }

  // The popup menu of a list, with `item` chosen; the captions it offered.
  std::vector<std::wstring> menuOf(forms::Form& form, forms::ListView& list, int row, const std::wstring& item) {
    choose = item;
    menus.clear();
    rightClick(form, list, row);
    return menus.empty() ? std::vector<std::wstring>{} : menus.back();
  }

  void showMain() {
    main.show();
    settle();
  }

  std::vector<std::wstring> boxes;
  std::vector<std::vector<std::wstring>> menus;
  std::wstring choose;
  testing_support::ScratchFolder folder_{L"regscrub_scanwindow"};
  // Only the automatic repair with its backup written may ask for a
  // shutdown, and it ends the program: anywhere else the test fails loudly
  // rather than end the process as a success.
  TestShell shell{[] {
    std::fputs("the scan window asked to shut Windows down\n", stderr);
    std::fflush(stderr);
    std::_Exit(3);
  }};
  MainForm main;

 private:
  std::optional<std::wstring> saved_[3];
  std::optional<std::wstring> savedLastKey_;
};

std::vector<int> checkedRows(const forms::ListView& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.count(); ++i)
    if (list.checked(i)) rows.push_back(i);
  return rows;
}

}  // namespace

TEST_F(ScanWindow, ScanMenusFixReportAndStatistics) {
  showMain();
  // No scan stored yet: the entry for "none" in red, the stored counts.
  EXPECT_EQ(main.LastScanRL.caption(), L(22));
  EXPECT_EQ(main.LastScanRL.foreColor(), kRed);
  EXPECT_EQ(main.LastErrorsRL.caption(), L"0");
  EXPECT_EQ(main.TotalErrorRL.caption(), L"7");
  EXPECT_EQ(main.TotalErrorRL.foreColor(), kRed);

  bool hiddenWhileScanning = false;
  QScanForm* scanPtr = scanFrom(main, [&](QScanForm&) {
    hiddenWhileScanning = !IsWindowVisible(main.hwnd());
    return true;
  });
  ASSERT_TRUE(scanPtr);
  QScanForm& scan = *scanPtr;
  EXPECT_TRUE(hiddenWhileScanning) << "the main window hides while the scan window is open";
  EXPECT_TRUE(boxes.empty()) << narrow(boxes.empty() ? L"" : boxes[0]);
  ASSERT_TRUE(scan.NextCB.visible()) << "the scan did not end with Next";
  const int n = scan.FixLV.count();
  ASSERT_EQ(scan.lvwRegErrors.count(), n);
  // The found-errors list has no heading: no empty heading row stands above
  // its first item.
  HWND heading = reinterpret_cast<HWND>(SendMessageW(scan.lvwRegErrors.hwnd(), LVM_GETHEADER, 0, 0));
  EXPECT_FALSE(heading && IsWindowVisible(heading)) << "the found-errors list shows an empty heading row";
  int row[kSeedCount];
  for (int s = 0; s < kSeedCount; ++s) {
    row[s] = rowOf(scan.FixLV, kSeeds[s]);
    ASSERT_GE(row[s], 0) << "no row for " << narrow(kSeeds[s].key);
  }
  const std::wstring scanned = scan.ScannedItemsValL.caption();
  EXPECT_GT(std::stol(scanned), n);
  EXPECT_EQ(statistic(L"Last Detected Errors"), std::to_wstring(n));
  EXPECT_EQ(statistic(L"Total Detected Errors"), std::to_wstring(7 + n));

  // The found-errors list (its rows in the fix list's order) jumps from its
  // menu to the key on the row's second line.
  const std::wstring regedit = L"HKEY_CURRENT_USER\\" + std::wstring(RegEditKeyM::kRegeditSettingsKey);
  const std::wstring runKey = std::wstring(kSeeds[kRun].root) + L"\\" + kSeeds[kRun].key;
  EXPECT_EQ(menuOf(scan, scan.lvwRegErrors, row[kRun], L(49)), std::vector<std::wstring>{L(49)});
  EXPECT_EQ(shell.opened, std::vector<std::wstring>{L"regedit.exe"});
  EXPECT_EQ(AdvancedRegistryCM().GetStringValue(regedit, L"LastKey"), RegEditKeyM::LastKeyText(runKey));
  shell.closeEditor();
  shell.opened.clear();

  // Next: the fix list with every row unticked.
  press(scan.NextCB);
  EXPECT_TRUE(scan.FixLV.visible());
  EXPECT_FALSE(scan.lvwRegErrors.visible());
  EXPECT_TRUE(checkedRows(scan.FixLV).empty());
  // The found-errors list has its menu only while Next shows.
  EXPECT_TRUE(menuOf(scan, scan.lvwRegErrors, row[kRun], L(49)).empty());

  // The fix list's Options menu, every command.
  const std::vector<std::wstring> options = {L(45), L(46), L"", L(47), L(48), L"", L(49)};
  EXPECT_EQ(menuOf(scan, scan.FixLV, -1, L(47)), options);
  EXPECT_EQ(checkedRows(scan.FixLV).size(), static_cast<std::size_t>(n)) << "check all";
  menuOf(scan, scan.FixLV, -1, L(48));
  EXPECT_TRUE(checkedRows(scan.FixLV).empty()) << "uncheck all";
  const std::set<int> ticked = {row[kRun], row[kAppPath], row[kFileExt], row[kRefused]};
  for (int s : {kRun, kAppPath, kFont, kFileExt, kRefused}) menuOf(scan, scan.FixLV, row[s], L(45));
  menuOf(scan, scan.FixLV, row[kFont], L(46));
  for (int i = 0; i < n; ++i) EXPECT_EQ(scan.FixLV.checked(i), ticked.count(i) == 1) << "row " << i;
  const std::wstring appPathKey = std::wstring(kSeeds[kAppPath].root) + L"\\" + kSeeds[kAppPath].key;
  menuOf(scan, scan.FixLV, row[kAppPath], L(49));
  EXPECT_EQ(shell.opened, std::vector<std::wstring>{L"regedit.exe"});
  EXPECT_EQ(AdvancedRegistryCM().GetStringValue(regedit, L"LastKey"), RegEditKeyM::LastKeyText(appPathKey));
  shell.closeEditor();
  // The bottom bar's links do the same for every row.
  clickOn(scan, scan.CheckAllLCB);
  EXPECT_EQ(checkedRows(scan.FixLV).size(), static_cast<std::size_t>(n));
  clickOn(scan, scan.UnCheckAllLCB);
  EXPECT_TRUE(checkedRows(scan.FixLV).empty());
  // Fix with nothing ticked is refused and changes nothing.
  press(scan.FixProblemCB);
  EXPECT_EQ(boxes, std::vector<std::wstring>{L(132)});
  EXPECT_TRUE(scan.FixProblemCB.visible());
  EXPECT_TRUE(filesIn(backups()).empty());
  for (int i : ticked) menuOf(scan, scan.FixLV, i, L(45));

  // Another program removes the application path's key meanwhile: an entry
  // that is gone already counts as fixed.
  deleteTree(kHkeyLocalMachine, kSeeds[kAppPath].key);
  boxes.clear();
  press(scan.FixProblemCB);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rfind(RegBrizel::ProductTitle + L" " + L(134) + L"\r\n<< " + backups() + L"\\Backup (", 0), 0u)
      << narrow(boxes[0]);
  EXPECT_EQ(boxes[1], L"3  " + L(133));
  for (int i = 0; i < n; ++i) {
    const bool failed = i == row[kRefused], fixed = ticked.count(i) && !failed;
    EXPECT_EQ(scan.FixLV.itemText(i, 0), fixed ? L(116) : failed ? L(118) : L(117)) << "row " << i;
  }
  EXPECT_FALSE(present(kSeeds[kRun]));
  EXPECT_FALSE(present(kSeeds[kFileExt]));
  EXPECT_TRUE(present(kSeeds[kFont])) << "a row left unticked stays in the registry";
  EXPECT_TRUE(present(kSeeds[kRefused])) << "a row the backup cannot hold stays in the registry";
  auto pair = filesIn(backups());
  ASSERT_EQ(pair.size(), 2u) << "one .reg and one .qxreg";
  const std::wstring twin = readText(backups() + L"\\" + (pair[0].ends_with(L".qxreg") ? pair[0] : pair[1]));
  for (int s : {kRun, kAppPath, kFileExt})
    EXPECT_NE(twin.find(std::wstring(kSeeds[s].key) + L"^_Q@X_^"), std::wstring::npos) << narrow(kSeeds[s].key);
  EXPECT_EQ(twin.find(kSeeds[kFont].name), std::wstring::npos);
  EXPECT_EQ(twin.find(L"Refused"), std::wstring::npos);
  EXPECT_TRUE(scan.FinishCB.visible());
  EXPECT_FALSE(scan.CheckAllLCB.visible());

  // Finish: the report's figures.
  press(scan.FinishCB);
  EXPECT_FALSE(scan.FixLV.visible());
  const std::wstring labels[6] = {L(79), L(80), L(81), L(82), L(83), L(84)};
  const std::wstring values[6] = {scanned, std::to_wstring(n), std::to_wstring(n - 4),
                                  L"1",    L"3",               std::to_wstring(n - 3)};
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(scan.ReportRows[i].value.visible()) << i;
    EXPECT_EQ(scan.ReportRows[i].label.caption(), labels[i]) << i;
    EXPECT_EQ(scan.ReportRows[i].value.caption(), values[i]) << narrow(labels[i]);
  }
  EXPECT_EQ(scan.StaticsL.caption(), L(78));
  EXPECT_TRUE(scan.NFNoteL.visible()) << "a row that was not fixed shows the note";
  EXPECT_EQ(scan.NFNoteL.caption(), L(65));
  EXPECT_FALSE(scan.FinishCB.visible());
  shoot(scan.hwnd(), L"regscrub_window_report");

  // Home: the main window again, with this scan's statistics.
  press(scan.HomeCB);
  settle();
  EXPECT_FALSE(scanWindow()) << "Home closes the scan window";
  ASSERT_TRUE(IsWindowVisible(main.hwnd()));
  EXPECT_EQ(main.LastScanRL.caption(), statistic(L"Last Scan Operation"));
  EXPECT_NE(main.LastScanRL.caption(), L(22));
  EXPECT_EQ(main.LastScanRL.foreColor(), kGreen);
  EXPECT_EQ(main.LastErrorsRL.caption(), std::to_wstring(n));
  EXPECT_EQ(main.LastErrorsRL.foreColor(), kRed);
  EXPECT_EQ(main.TotalErrorRL.caption(), std::to_wstring(7 + n));
  EXPECT_EQ(main.TotalErrorRL.foreColor(), kRed);
  shoot(main.hwnd(), L"regscrub_window_main_statistics");

  // Reset: the "none" text, kept as a stored text, and zeros, all green.
  clickOn(main, main.ResetCounterL);
  EXPECT_EQ(main.LastScanRL.caption(), L(22));
  EXPECT_EQ(main.LastScanRL.foreColor(), kGreen);
  for (auto* label : {&main.LastErrorsRL, &main.TotalErrorRL}) {
    EXPECT_EQ(label->caption(), L"0");
    EXPECT_EQ(label->foreColor(), kGreen);
  }
  EXPECT_EQ(statistic(L"Last Scan Operation"), L(22));
  EXPECT_EQ(statistic(L"Last Detected Errors"), L"0");
  EXPECT_EQ(statistic(L"Total Detected Errors"), L"0");
  shoot(main.hwnd(), L"regscrub_window_main_reset");
  EXPECT_EQ(shell.shutdowns, 0);
}

TEST_F(ScanWindow, StopEndsTheRunAndRestartRunsAFreshOne) {
  showMain();
  // Stop in the first category once it found a row; the window stays.
  QScanForm* scanPtr = scanFrom(main, [&](QScanForm& scan) {
    if (scan.CurrentScanValueL.caption() != L(1024) || scan.FixLV.count() == 0) return false;
    press(scan.StopScanCB);
    return true;
  });
  ASSERT_TRUE(scanPtr);
  QScanForm& scan = *scanPtr;
  EXPECT_TRUE(scan.HomeCB.visible());
  EXPECT_TRUE(scan.NextCB.visible()) << "rows were found";
  int total = 7;

  // Restart runs a fresh scan; each run is stopped in its category (the
  // file extensions have a search object of their own), or runs to the end.
  constexpr forms::Colour kNotStarted = 0x800000;
  struct Case {
    int row;  // of the category in Categories; 13 for no stop
    int titleEntry;
  };
  const Case cases[] = {{0, 1024}, {4, 1028}, {13, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stopped in category row " + std::to_string(c.row));
    if (c.row > 0) {
      bool emptied = false, looked = false, stoppedNow = false, busyShown = false;
      DWORD lastPump = 0;
      setPumpHook([&] {
        if (scan.AniGif1.visible() && scan.AniGif1.TimerStatus() && scan.AniGif2.visible()) busyShown = true;
        if (!looked) {
          looked = true;
          emptied = scan.FixLV.count() == 0 && scan.lvwRegErrors.count() == 0 && !scan.NextCB.visible() &&
                    scan.ScannedItemsValL.caption() == L"0" && menuOf(scan, scan.FixLV, -1, L(47)).empty();
        }
        if (!stoppedNow && c.row < 13 && scan.CurrentScanValueL.caption() == L(c.titleEntry)) {
          stoppedNow = true;
          press(scan.StopScanCB);
        }
        if (GetTickCount() - lastPump >= 30) lastPump = GetTickCount(), forms::doEvents();
      });
      press(scan.StartScanCB);
      setPumpHook({});
      EXPECT_TRUE(emptied) << "the restart begins with empty lists and no menu";
      EXPECT_TRUE(busyShown) << "the busy pictures play while the run goes on";
      EXPECT_EQ(stoppedNow, c.row < 13);
    }
    const int found = scan.FixLV.count();
    total += found;
    EXPECT_EQ(scan.lblCurrentKey.caption(), c.row < 13 ? L(182) : L(185));
    // A run that has ended leaves both pictures stopped.
    EXPECT_FALSE(scan.AniGif1.TimerStatus());
    EXPECT_FALSE(scan.AniGif2.TimerStatus());
    if (c.row == 13) shoot(scan.hwnd(), L"regscrub_window_scan_complete");
    EXPECT_FALSE(scan.StopScanCB.visible());
    EXPECT_TRUE(scan.StartScanCB.visible());
    // The run ended in its category: the later ones never started.
    for (int i = 0; i < 13; ++i)
      EXPECT_EQ(scan.Categories[i].title.foreColor() == kNotStarted, i > c.row) << "category row " << i;
    // Seeds of the categories before the stop are found, those after it not.
    const int seedRow[kSeedCount] = {0, 7, 5, 4, 0};  // kRun, kAppPath, kFont, kFileExt, kRefused
    for (int s = 0; s < kSeedCount; ++s) {
      if (seedRow[s] == c.row) continue;  // the stop may come before or after it
      EXPECT_EQ(rowOf(scan.FixLV, kSeeds[s]) >= 0, seedRow[s] < c.row) << narrow(kSeeds[s].key);
    }
    EXPECT_EQ(statistic(L"Last Detected Errors"), std::to_wstring(found));
    EXPECT_EQ(statistic(L"Total Detected Errors"), std::to_wstring(total)) << "each run counts once";
  }
  // A finished scan closes like any window, and the main window shows its
  // figures.
  PostMessageW(scan.hwnd(), WM_CLOSE, 0, 0);
  settle();
  EXPECT_FALSE(scanWindow());
  EXPECT_TRUE(IsWindowVisible(main.hwnd()));
  EXPECT_EQ(main.TotalErrorRL.caption(), std::to_wstring(total));
  EXPECT_TRUE(boxes.empty());
}

// Restart and Home pressed while the stopped run is still on the stack wait
// until it has returned: one run at a time, and the window goes only then.
TEST_F(ScanWindow, RestartAndHomeDuringAStoppingRunWaitForIt) {
  showMain();
  QScanForm* scanPtr = scanFrom(main, [&](QScanForm& scan) {
    if (scan.FixLV.count() == 0) return false;
    press(scan.StopScanCB);
    press(scan.StartScanCB);
    return true;
  });
  ASSERT_TRUE(scanPtr);
  QScanForm& scan = *scanPtr;
  const int stopped = std::stoi(statistic(L"Last Detected Errors"));
  EXPECT_EQ(statistic(L"Total Detected Errors"), std::to_wstring(7 + stopped));
  // The restart runs at the next turn of the message loop, to the end.
  ASSERT_TRUE(window_test::runUntil([&] { return scan.lblCurrentKey.caption() == L(185); }, forms::doEvents, 120000))
      << "the restart asked for during the run did not run";
  const int full = scan.FixLV.count();
  for (auto& s : kSeeds) EXPECT_GE(rowOf(scan.FixLV, s), 0) << narrow(s.key);
  EXPECT_EQ(statistic(L"Total Detected Errors"), std::to_wstring(7 + stopped + full));

  // Home during a stopping run: the window stays until the run has returned.
  bool stayed = false, acted = false;
  DWORD lastPump = 0;
  setPumpHook([&] {
    if (!acted && scan.FixLV.count() > 0) {
      acted = true;
      press(scan.StopScanCB);
      press(scan.HomeCB);
      forms::doEvents();
      stayed = scanWindow() == &scan;
    }
    if (GetTickCount() - lastPump >= 30) lastPump = GetTickCount(), forms::doEvents();
  });
  press(scan.StartScanCB);
  setPumpHook({});
  EXPECT_TRUE(acted);
  EXPECT_TRUE(stayed) << "the window went while its run was on the stack";
  settle();
  EXPECT_FALSE(scanWindow()) << "Home took effect when the run returned";
  EXPECT_TRUE(IsWindowVisible(main.hwnd()));
  EXPECT_TRUE(boxes.empty());
}

// Auto Repair / Shutdown with a backup folder that cannot be written: the
// repair removes nothing and says so, and Windows is not asked to shut down.
TEST_F(ScanWindow, AutoRepairWithoutBackupNeitherFixesNorShutsDown) {
  // A file where the backup folder should be.
  folder_.touch(L"NotAFolder");
  RegBrizel::BackupFolder = folder_ / L"NotAFolder";
  showMain();
  QScanForm* scanPtr = scanFrom(main, [&](QScanForm& scan) {
    press(scan.ShutDownCh);
    return true;
  });
  ASSERT_TRUE(scanPtr);
  QScanForm& scan = *scanPtr;
  EXPECT_EQ(shell.shutdowns, 0);
  ASSERT_EQ(boxes.size(), 1u) << "only the message that nothing was removed";
  EXPECT_EQ(boxes[0].rfind(L(147), 0), 0u) << narrow(boxes[0]);
  EXPECT_TRUE(scan.FixLV.visible()) << "the repair shows the fix list";
  for (int i = 0; i < scan.FixLV.count(); ++i) {
    EXPECT_TRUE(scan.FixLV.checked(i)) << "row " << i;
    EXPECT_EQ(scan.FixLV.itemText(i, 0), L(118)) << "row " << i;
  }
  for (auto& s : kSeeds) EXPECT_TRUE(present(s)) << narrow(s.key) << " was removed without a backup";
  EXPECT_EQ(files().attributes(RegBrizel::BackupFolder) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  press(scan.HomeCB);
  settle();
  EXPECT_TRUE(IsWindowVisible(main.hwnd()));
}

// Auto Repair / Shutdown with a backup: every row is backed up and removed
// without a message, then Windows is asked to shut down and the program
// ends. Ending the program ends the process, so the scan runs in a child
// process (this test program, running AutoRepairChild only).
TEST_F(ScanWindow, AutoRepairWithBackupFixesEveryRowThenShutsDown) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=AutoRepairChild.*";
  SetEnvironmentVariableW(kChildVariable, folder_.path().c_str());
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  BOOL started = CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.path().c_str(), &si, &pi);
  SetEnvironmentVariableW(kChildVariable, nullptr);
  ASSERT_TRUE(started);
  DWORD code = 99;
  if (WaitForSingleObject(pi.hProcess, 180000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 98);
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);

  EXPECT_EQ(code, 0u) << "the program ends after asking for the shutdown";
  EXPECT_EQ(readText(folder_ / L"shutdown.txt"), L"asked; message boxes: 0");
  EXPECT_FALSE(files().exists(folder_ / L"returned.txt")) << "the scan returned instead of ending the program";
  for (int s = 0; s < kSeedCount; ++s)
    EXPECT_EQ(present(kSeeds[s]), s == kRefused) << narrow(kSeeds[s].key) << " is there or not";
  auto pair = filesIn(backups());
  ASSERT_EQ(pair.size(), 2u) << "one .reg and one .qxreg";
  const std::wstring twin = readText(backups() + L"\\" + (pair[0].ends_with(L".qxreg") ? pair[0] : pair[1]));
  auto rows = BackupTwinReader::LoadBackup(twin, BackupTwinReader::DetectBackupFormat(twin));
  for (int s = 0; s < kSeedCount; ++s) {
    bool found = false;
    for (auto& r : rows)
      found = found || (r.root == kSeeds[s].root && _wcsicmp(r.subKey.c_str(), kSeeds[s].key) == 0 &&
                        (!kSeeds[s].name || r.valueName == kSeeds[s].name || (!*kSeeds[s].name && r.valueName == L"@")));
    EXPECT_EQ(found, s != kRefused) << narrow(kSeeds[s].key) << " in the backup";
  }
  // The repair removed every row the scan found, the prefix's own ones too:
  // they go back from the backup.
  for (auto& r : rows) {
    bool seed = false;
    for (auto& s : kSeeds) seed = seed || (r.root == s.root && _wcsicmp(r.subKey.c_str(), s.key) == 0);
    if (!seed && r.raw)
      RegBrizel_ScanEngineM::RestoreRegistryEntry(r.root, r.subKey, r.valueName, r.valueData, r.raw->wholeKey,
                                                  &*r.raw);
  }
}

// The child's part of the test above: the real windows, with the box ticked
// while the scan runs. The stand-in shell notes the shutdown for the parent.
TEST(AutoRepairChild, ScanWithAutoRepairTicked) {
  const wchar_t* parent = _wgetenv(kChildVariable);
  if (!parent) GTEST_SKIP() << "runs only as the child of AutoRepairWithBackupFixesEveryRowThenShutsDown";
  const std::wstring folder = parent;
  startProgram(folder, folder + L"\\RegBackups");
  int shown = 0;
  setMessageBoxHook([&](const MessageBoxRequest&) {
    ++shown;
    return kIdOk;
  });
  TestShell shell([&] { writeText(folder + L"\\shutdown.txt", L"asked; message boxes: " + std::to_wstring(shown)); });
  MainForm main;
  main.show();
  settle();
  bool ticked = false;
  DWORD lastPump = 0;
  setPumpHook([&] {
    if (!ticked)
      if (QScanForm* scan = scanWindow()) {
        SendMessageW(scan->ShutDownCh.hwnd(), BM_CLICK, 0, 0);
        ticked = true;
      }
    if (GetTickCount() - lastPump >= 30) lastPump = GetTickCount(), forms::doEvents();
  });
  clickOn(main, main.StartScanCB);
  setPumpHook({});
  writeText(folder + L"\\returned.txt", ticked ? L"ticked" : L"not ticked");
  ADD_FAILURE() << "the automatic repair returned";
}

// A failure inside the walk (here: a handler that throws while the scan
// pumps messages) ends the page as a stop does: Stop hidden, the
// animations still, the window closable, the statistics saved once and the
// rows found so far offered with Next.
TEST_F(ScanWindow, AFailureInsideTheWalkEndsThePage) {
  showMain();
  bool thrown = false;
  DWORD lastPump = 0;
  setPumpHook([&] {
    QScanForm* scan = scanWindow();
    if (!thrown && scan && scan->FixLV.count() > 0) {
      thrown = true;
      throw std::runtime_error("a handler failed inside the walk");
    }
    if (GetTickCount() - lastPump >= 30) lastPump = GetTickCount(), forms::doEvents();
  });
  clickOn(main, main.StartScanCB);
  setPumpHook({});
  QScanForm* scanPtr = scanWindow();
  ASSERT_TRUE(scanPtr);
  ASSERT_TRUE(thrown);
  QScanForm& scan = *scanPtr;
  const int found = scan.FixLV.count();
  EXPECT_GT(found, 0);
  EXPECT_FALSE(scan.StopScanCB.visible());
  EXPECT_TRUE(scan.NextCB.visible());
  EXPECT_TRUE(scan.HomeCB.visible());
  EXPECT_TRUE(scan.StartScanCB.visible());
  EXPECT_FALSE(scan.AniGif1.TimerStatus());
  EXPECT_FALSE(scan.AniGif2.TimerStatus());
  EXPECT_EQ(statistic(L"Last Detected Errors"), std::to_wstring(found));
  EXPECT_EQ(statistic(L"Total Detected Errors"), std::to_wstring(7 + found)) << "saved once";
  shoot(scan.hwnd(), L"regscrub_window_failed_walk");
  PostMessageW(scan.hwnd(), WM_CLOSE, 0, 0);
  settle();
  EXPECT_FALSE(scanWindow()) << "the window closes";
  EXPECT_TRUE(boxes.empty());
}

// A value named "@ " beside a default value: the fix removes that value and
// backs up that value, never the default one. The backup's name is taken
// by earlier pairs for the coming seconds: the message names the pair that
// was written. And no value shows in two rows.
TEST_F(ScanWindow, FixRemovesTheValueItNamesIntoTheBackupItNames) {
  const std::wstring key = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ztdefault.exe";
  deleteTree(kHkeyLocalMachine, key);
  AdvancedRegistryCM reg;
  const std::wstring full = L"HKEY_LOCAL_MACHINE\\" + key;
  ASSERT_TRUE(reg.CreateKey(full));
  ASSERT_TRUE(reg.SetStringValue(full, L"", L"C:\\windows\\system32\\notepad.exe"));
  ASSERT_TRUE(reg.SetStringValue(full, L"@ ", L"C:\\ZtReportGone\\blank.exe"));
  struct Cleanup {
    std::wstring key;
    ~Cleanup() { deleteTree(kHkeyLocalMachine, key); }
  } cleanup{key};
  // Pairs of other fixes for the next minute.
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME ft;
  SystemTimeToFileTime(&now, &ft);
  for (int s = -1; s < 60; ++s) {
    ULARGE_INTEGER at{{ft.dwLowDateTime, ft.dwHighDateTime}};
    at.QuadPart += static_cast<long long>(s) * 10000000;
    FILETIME t{at.LowPart, at.HighPart};
    SYSTEMTIME st;
    FileTimeToSystemTime(&t, &st);
    const std::wstring name = RegBackUPCM::BackupPath(backups(), {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                                                                   st.wSecond});
    writeText(name + L".reg", L"REGEDIT4");
    writeText(name + L".qxreg", L"; taken");
  }

  showMain();
  QScanForm* scanPtr = scanFrom(main);
  ASSERT_TRUE(scanPtr);
  QScanForm& scan = *scanPtr;
  ASSERT_TRUE(scan.NextCB.visible());
  std::set<std::wstring> seen;
  int row = -1;
  for (int i = 0; i < scan.FixLV.count(); ++i) {
    std::wstring id = scan.FixLV.itemText(i, 1) + L"\\" + scan.FixLV.itemText(i, 2) + L"\\" + scan.FixLV.itemText(i, 3);
    CharUpperBuffW(id.data(), static_cast<DWORD>(id.size() - scan.FixLV.itemText(i, 3).size()));
    EXPECT_TRUE(seen.insert(id).second) << "two rows for " << narrow(id);
    if (_wcsicmp(scan.FixLV.itemText(i, 2).c_str(), key.c_str()) == 0) {
      EXPECT_EQ(scan.FixLV.itemText(i, 3), L"@ ") << "the default value is not broken";
      row = i;
    }
  }
  ASSERT_GE(row, 0);
  press(scan.NextCB);
  menuOf(scan, scan.FixLV, row, L(45));
  shoot(scan.hwnd(), L"regscrub_window_fix_page");
  boxes.clear();
  press(scan.FixProblemCB);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], L"1  " + L(133));
  const std::wstring& named = boxes[0];
  auto open = named.find(L"<< "), close = named.rfind(L" >>");
  ASSERT_TRUE(open != std::wstring::npos && close != std::wstring::npos) << narrow(named);
  const std::wstring pair = named.substr(open + 3, close - open - 3);
  const std::wstring twin = readText(pair + L".qxreg");
  EXPECT_NE(twin.find(L"^_Q@X_^@ ^_Q@X_^C:\\ZtReportGone\\blank.exe^_Q@X_^"), std::wstring::npos)
      << "the pair the message names holds the value: " << narrow(pair);
  EXPECT_EQ(reg.GetStringValue(full, L""), L"C:\\windows\\system32\\notepad.exe") << "the default value survives";
  EXPECT_FALSE(reg.KeyValueExist(full, L"@ "));
}

TEST_F(ScanWindow, LanguageWindowHasASizableFrameWithoutMaximiseBox) {
  main.load();
  LangForm lang(main);
  lang.load();
  const LONG_PTR style = GetWindowLongPtrW(lang.hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_THICKFRAME) << "the border is sizable";
  EXPECT_TRUE(style & WS_SYSMENU) << "it has its close box";
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_EQ(lang.Caption, L(998));
  EXPECT_EQ(lang.SaveLangCB.caption(), L(997));
}

// The splash window stays for four ticks of its timer: the first three
// leave it up with the main window hidden, the fourth closes it and shows
// the main window.
TEST_F(ScanWindow, SplashGivesWayToTheMainWindowAtItsFourthTick) {
  SplashForm splash(main);
  splash.show();
  ASSERT_TRUE(splash.hwnd() && main.hwnd());
  testing_support::expectScreenMatchesWindow(splash.hwnd(), L"regscrub_splash_ticks");
  for (int tick = 1; tick <= 3; ++tick) {
    splash.Timer1.onTimer();
    EXPECT_FALSE(IsWindowVisible(main.hwnd())) << "tick " << tick;
    EXPECT_TRUE(splash.Timer1.enabled()) << "tick " << tick;
  }
  splash.Timer1.onTimer();
  EXPECT_TRUE(IsWindowVisible(main.hwnd()));
  EXPECT_FALSE(splash.Timer1.enabled());
  settle();
  EXPECT_FALSE(splash.loaded()) << "the splash window is gone";
  testing_support::expectScreenMatchesWindow(main.hwnd(), L"regscrub_main_after_splash");
}
