// diskscrub's splash and wizard window in the test process, under Wine:
// the splash's timing, the pages, a custom scan of a seeded folder, deleting
// to the recycle bin and for good with the log, the statistics of each walk,
// and Finish after a full scan handing over to a stand-in privscrub.exe.
//
// The stand-in is this test program itself: copied into the program folder
// as privscrub.exe, it records the hand-over setting it finds and ends.
// Screenshots of every page go to the artifacts.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "diskscrub/Form1_win32.h"
#include "diskscrub/Form4_win32.h"
#include "diskscrub/core/DiskStatistics.h"
#include "diskscrub/core/FixedTexts.h"
#include "diskscrub/core/Globals.h"
#include "diskscrub/core/mdlList.h"
#include "forms/Dialogs.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "support/boxes.h"
#include "support/click_win32.h"
#include "support/program_folder.h"
#include "support/scratch.h"
#include "support/captions_win32.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using testing_support::ScratchFolder;
using window_test::runUntil;

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
void settle(DWORD ms = 100) { runUntil([] { return false; }, forms::doEvents, ms); }


std::wstring ownPath() {
  wchar_t buf[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  return std::wstring(buf, n);
}

// A program folder of the test's own: the language file and pictures of the
// installed one, and this program as privscrub.exe.
struct ProgramFolder {
  ScratchFolder folder{L"diskscrub_program"};
  ProgramFolder() {
    const std::wstring from = testing_support::installedProgramFolder();
    CreateDirectoryW((folder / L"Lang").c_str(), nullptr);
    CreateDirectoryW((folder / L"Graphics").c_str(), nullptr);
    CreateDirectoryW((folder / L"Graphics\\diskscrub").c_str(), nullptr);
    for (const wchar_t* f : {L"Lang\\English.lng", L"loading.gif"})
      CopyFileW((from + L"\\" + f).c_str(), (folder / f).c_str(), FALSE);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((from + L"\\Graphics\\diskscrub\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::wstring name = fd.cFileName;
        if (name != L"." && name != L"..")
          CopyFileW((from + L"\\Graphics\\diskscrub\\" + name).c_str(), (folder / (L"Graphics\\diskscrub\\" + name)).c_str(),
                    FALSE);
      } while (FindNextFileW(h, &fd));
      FindClose(h);
    }
    CopyFileW(ownPath().c_str(), (folder / L"privscrub.exe").c_str(), FALSE);
    DiskScrub::ProgramFolder = folder.path();
    SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"English.lng");
  }
};

// A press and release of the left button on a control that must be there
// and enabled.
void clickOn(forms::Form& form, forms::Control& control) {
  ASSERT_TRUE(control.enabled()) << narrow(control.caption()) << " is disabled";
  testing_support::clickOn(form, control);
}

// A screenshot among the artifacts, and what the display shows checked
// against the window's own image.
void shot(forms::Form& form, const std::wstring& name) {
  settle(150);
  EXPECT_TRUE(testing_support::saveScreenshot(form.hwnd(), L"diskscrub_" + name)) << narrow(name);
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"diskscrub_" + name);
  testing_support::expectCaptionsFit(form.hwnd(), L"diskscrub_" + name);
}

std::set<std::wstring> rowsOf(const forms::ListView& list, int fileColumn, int folderColumn) {
  std::set<std::wstring> rows;
  for (int i = 0; i < list.count(); ++i) rows.insert(list.itemText(i, folderColumn) + L"\\" + list.itemText(i, fileColumn));
  return rows;
}

// True when the row is selected and lies in the part of the list shown.
bool selectedAndShown(const forms::ListView& list, int row) {
  const int top = static_cast<int>(SendMessageW(list.hwnd(), LVM_GETTOPINDEX, 0, 0));
  const int page = static_cast<int>(SendMessageW(list.hwnd(), LVM_GETCOUNTPERPAGE, 0, 0));
  return list.selectedIndex() == row && row >= top && row < top + page;
}

int rowNamed(const forms::ListView& list, const std::wstring& file) {
  for (int i = 0; i < list.count(); ++i)
    if (list.itemText(i, 1) == file) return i;
  return -1;
}

// About, its program icon, then the custom scan, whose folder browser
// answers `folder`.
void chooseCustomScan(Form1& main, const std::wstring& folder) {
  clickOn(main, main.Image2);
  clickOn(main, main.Image1);
  forms::setFileDialogHook([&](const forms::FileDialogRequest& r) -> std::optional<std::wstring> {
    EXPECT_EQ(r.kind, forms::FileDialogRequest::Folder);
    return folder;
  });
  clickOn(main, main.FlexButton16);
  forms::setFileDialogHook({});
}

long long number(const std::wstring& text) { return text.empty() ? 0 : std::stoll(text); }

// The whole wizard up to the Status page, with the language loaded.
struct Wizard {
  Form1 main;
  Wizard() {
    EXPECT_EQ(DiskScrub::LoadStartupLanguage([this] { main.load(); }), 0);
    main.show();
    clickOn(main, main.FlexButton20);
    clickOn(main, main.Command18);
    settle();
  }
  ~Wizard() {
    if (main.hwnd()) {
      main.Leave();
      settle();
    }
  }
};

}  // namespace

TEST(DiskScrubWindows, SplashTimesItsLinesAndOpensTheWizard) {
  ProgramFolder program;
  Form1 main;
  Form4 splash(main);
  splash.show();
  const DWORD start = GetTickCount();
  ASSERT_EQ(DiskScrub::LoadStartupLanguage([&] { main.load(); }), 0);
  // A language that loads builds the main window behind the splash at once.
  EXPECT_TRUE(main.loaded());
  EXPECT_FALSE(IsWindowVisible(main.hwnd()));
  std::vector<std::pair<DWORD, std::wstring>> lines;
  DWORD shownAt = 0;
  bool splashShot = false;
  runUntil(
      [&] {
        DWORD now = GetTickCount() - start;
        if (splash.hwnd() && (lines.empty() || lines.back().second != splash.Label1.caption()))
          lines.emplace_back(now, splash.Label1.caption());
        if (!splashShot && lines.size() >= 3) {
          splashShot = true;
          EXPECT_TRUE(testing_support::saveScreenshot(splash.hwnd(), L"diskscrub_splash"));
          testing_support::expectScreenMatchesWindow(splash.hwnd(), L"diskscrub_splash");
          testing_support::expectCaptionsFit(splash.hwnd(), L"diskscrub_splash");
        }
        if (!shownAt && IsWindowVisible(main.hwnd())) shownAt = now;
        return shownAt && !splash.hwnd();
      },
      forms::doEvents, 9000);
  // Lines at 1 to 5 s, an empty one at 6 s, the wizard at 6.5 s.
  ASSERT_EQ(lines.size(), 7u);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(lines[k].second, FixedTexts::SplashLines[k - 1]);
    EXPECT_NEAR(static_cast<double>(lines[k].first), k * 1000.0, 400.0) << "line " << k;
  }
  EXPECT_EQ(lines[6].second, L"");
  EXPECT_NEAR(static_cast<double>(lines[6].first), 6000.0, 400.0);
  EXPECT_NEAR(static_cast<double>(shownAt), 6500.0, 400.0);
  EXPECT_FALSE(splash.hwnd());
  EXPECT_TRUE(main.welcomeShown());
  shot(main, L"welcome");
  main.close();
  settle();
}

TEST(DiskScrubWindows, PagesDrivesAndStartupState) {
  ProgramFolder program;
  Wizard w;
  Form1& main = w.main;
  EXPECT_FALSE(main.welcomeShown());
  EXPECT_FALSE(main.drivePageShown());
  // The prefix has only C: (Z: is removed): one fixed drive, checked, queued.
  ASSERT_EQ(main.ListView3.count(), 1);
  EXPECT_EQ(main.ListView3.itemText(0), L"C:");
  EXPECT_EQ(main.driveQueue(), std::vector<std::wstring>{L"C:"});
  // The built-in table with rows 5, 17 and 44 cleared.
  ASSERT_EQ(main.lstvew.count(), 55);
  for (int row = 1; row <= 55; ++row) EXPECT_EQ(main.lstvew.checked(row - 1), row != 5 && row != 17 && row != 44);
  EXPECT_EQ(main.tab(), Form1::StatusTab);
  EXPECT_EQ(main.Label51.caption(), L"0");
  shot(main, L"status");
  clickOn(main, main.FlexButton13);
  EXPECT_EQ(main.tab(), Form1::SettingsTab);
  shot(main, L"settings");
  clickOn(main, main.FlexButton14);
  clickOn(main, main.Image2);
  EXPECT_EQ(main.tab(), Form1::AboutTab);
  shot(main, L"about");
  clickOn(main, main.Image1);
  EXPECT_EQ(main.tab(), Form1::ChoicesTab);
  shot(main, L"choices");
  // Results before any scan: a message, and the page stays.
  testing_support::MessageBoxes boxes;
  clickOn(main, main.FlexButton18);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, DiskScrub::Text(860));
  EXPECT_EQ(main.tab(), Form1::ChoicesTab);

  // Clear Statistics: the three settings and labels read "0", the log is gone.
  program.folder.touch(L"Sweepvane.Log", "old log\r\n");
  main.ShowTab(Form1::StatusTab);
  clickOn(main, main.FlexButton25);
  auto v = DiskStatistics::Read();
  EXPECT_EQ(v.lastScan + v.objectsFound + v.totalScans, L"000");
  EXPECT_EQ(main.Label6.caption() + main.Label8.caption() + main.Label10.caption(), L"000");
  EXPECT_FALSE(platform::files().exists(program.folder / L"Sweepvane.Log"));
}

// The program carries its own icon as its first icon resource: the one
// that its windows show in their title bar and on the task bar.
TEST(DiskScrubWindows, ProgramCarriesItsIcon) {
  const std::wstring exe = testing_support::installedProgramFolder() + L"\\diskscrub.exe";
  HMODULE program = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_TRUE(program) << narrow(exe);
  EXPECT_TRUE(FindResourceW(program, MAKEINTRESOURCEW(1), RT_GROUP_ICON));
  for (int size : {16, 32}) {
    HICON icon = static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    EXPECT_TRUE(icon) << size;
    if (icon) DestroyIcon(icon);
  }
  FreeLibrary(program);
}

TEST(DiskScrubWindows, MissingLanguageFileShowsEntry137) {
  ProgramFolder program;
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"Missing.lng");
  DiskScrub::LanguageTable.assign(1000, L"");  // as at a start: nothing loaded yet
  Form1 main;
  testing_support::MessageBoxes boxes;
  EXPECT_EQ(DiskScrub::LoadStartupLanguage([&] { main.load(); }), 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // Nothing loaded, so no entry 137 either: the box still says what failed.
  EXPECT_EQ(DiskScrub::Text(137), L"");
  EXPECT_EQ(boxes.shown[0].text, LanguageChoice::FailureFallback(L"Missing.lng"));
  EXPECT_TRUE(boxes.shown[0].style & platform::kMbIconError);
  EXPECT_FALSE(main.loaded()) << "the splash builds it later";
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"English.lng");
}

// The failure box of a real start: the splash goes at 6.5 s and the main
// window comes while the box still waits, unanswered, above it.
namespace {
struct BoxWatch {
  Form1* main = nullptr;
  Form4* splash = nullptr;
  DWORD start = 0;
  bool mainShownWithBox = false, boxGoneEarly = false, shotTaken = false;
  int ticksWithMain = 0;
  static BoxWatch* current;
  static HWND box() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM l) {
          wchar_t cls[16] = L"";
          GetClassNameW(h, cls, 16);
          if (lstrcmpW(cls, L"#32770") != 0 || !IsWindowVisible(h)) return TRUE;
          *reinterpret_cast<HWND*>(l) = h;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  }
  // Runs inside the box's own message loop.
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    BoxWatch& w = *current;
    HWND b = box();
    const bool mainUp = w.main->hwnd() && IsWindowVisible(w.main->hwnd()) && !w.splash->hwnd();
    // A few ticks after the main window came, so that it is drawn.
    if (mainUp && !w.shotTaken && ++w.ticksWithMain == 4) {
      w.shotTaken = true;
      w.mainShownWithBox = b != nullptr;
      if (b) {
        // The box is seen above the window; the window's comparison leaves
        // the box's place out.
        EXPECT_TRUE(testing_support::saveScreenshot(w.main->hwnd(), L"diskscrub_language_failure"));
        testing_support::expectScreenMatchesWindow(w.main->hwnd(), L"diskscrub_language_failure");
        EXPECT_TRUE(GetWindowLongW(b, GWL_EXSTYLE) & WS_EX_TOPMOST) << "the box stays above the window";
        testing_support::saveScreenshot(b, L"diskscrub_language_failure_box");
        testing_support::expectScreenMatchesWindow(b, L"diskscrub_language_failure_box");
        for (HWND above = GetWindow(b, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV))
          EXPECT_NE(above, w.main->hwnd()) << "the window came over the box";
        EXPECT_EQ(GetWindow(b, GW_OWNER), nullptr) << "the box is nobody's";
      }
    }
    if (!b && !mainUp && GetTickCount() - w.start > 500) w.boxGoneEarly = true;
    if (b && (w.shotTaken || GetTickCount() - w.start > 15000)) PostMessageW(b, WM_COMMAND, IDOK, 0);
  }
};
BoxWatch* BoxWatch::current = nullptr;
}  // namespace

TEST(DiskScrubWindows, LanguageFailureBoxOutlivesTheSplash) {
  ProgramFolder program;
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"Missing.lng");
  DiskScrub::LanguageTable.assign(1000, L"");
  Form1 main;
  Form4 splash(main);
  splash.show();
  BoxWatch watch{&main, &splash, GetTickCount()};
  BoxWatch::current = &watch;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &BoxWatch::tick);
  EXPECT_EQ(DiskScrub::LoadStartupLanguage([&] { main.load(); }), 1);
  KillTimer(nullptr, timer);
  BoxWatch::current = nullptr;
  EXPECT_FALSE(watch.boxGoneEarly) << "the box went before it was answered";
  EXPECT_TRUE(watch.mainShownWithBox) << "the main window came while the box waited";
  EXPECT_TRUE(main.hwnd() && IsWindowVisible(main.hwnd()));
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"English.lng");
  main.close();
  settle();
}

TEST(DiskScrubWindows, CustomScanListsTheSeededJunkAndDeletesTheCheckedFiles) {
  ProgramFolder program;
  ScratchFolder seeded(L"diskscrub_seeded");
  for (auto* f : {L"x.old", L"y.chk", L"~z.doc", L"sub\\w.dmp", L"sub\\thumbs.db", L"locked.gid", L"keep.txt",
                  L"a.tmp", L"noext", L"pf\\q.pf"})
    seeded.touch(f, "junk");
  const std::set<std::wstring> junk{seeded / L"x.old",         seeded / L"y.chk",       seeded / L"~z.doc",
                                    seeded / L"sub\\w.dmp",    seeded / L"sub\\thumbs.db", seeded / L"locked.gid"};
  Wizard w;
  Form1& main = w.main;
  const auto before = DiskStatistics::Read();

  chooseCustomScan(main, seeded.path());
  EXPECT_EQ(main.tab(), Form1::ScanTab);
  EXPECT_EQ(main.scanPath(), seeded.path());
  clickOn(main, main.FlexButton2);  // the walk runs inside the click
  EXPECT_EQ(rowsOf(main.ListView2, 0, 2), junk);
  EXPECT_EQ(rowsOf(main.ListView1, 1, 2), junk);
  EXPECT_EQ(main.NUMFILES.caption(), L"6");
  EXPECT_EQ(main.FlexButton2.caption(), FixedTexts::NewScan);
  // One walk: the statistics changed once, by this walk's hits.
  auto after = DiskStatistics::Read();
  EXPECT_EQ(number(after.totalScans), number(before.totalScans) + 1);
  EXPECT_EQ(number(after.objectsFound), number(before.objectsFound) + 6);
  EXPECT_EQ(main.Label10.caption(), after.totalScans);
  shot(main, L"scan");

  clickOn(main, main.FlexButton4);
  EXPECT_EQ(main.tab(), Form1::ResultTab);
  for (auto* f : {L"x.old", L"~z.doc"}) main.ListView1.setChecked(rowNamed(main.ListView1, f), true);
  testing_support::MessageBoxes yes(platform::kIdYes);
  clickOn(main, main.FlexButton8);  // to the recycle bin, the default
  // The question names the checked files, and No is its default.
  ASSERT_FALSE(yes.shown.empty());
  EXPECT_TRUE(yes.shown[0].style & platform::kMbDefButton2);
  EXPECT_TRUE(yes.shown[0].text.starts_with(DiskScrub::Text(859) + L"\n\n2 file(s):")) << narrow(yes.shown[0].text);
  for (auto* f : {L"x.old", L"~z.doc"})
    EXPECT_NE(yes.shown[0].text.find(L"\n" + (seeded / f)), std::wstring::npos) << narrow(f);
  EXPECT_FALSE(platform::files().exists(seeded / L"x.old"));
  EXPECT_FALSE(platform::files().exists(seeded / L"~z.doc"));
  EXPECT_TRUE(platform::files().exists(seeded / L"y.chk"));
  EXPECT_EQ(main.ListView1.count(), 4);

  // For good now, chosen on the Settings page; a new scan of the folder.
  clickOn(main, main.FlexButton5);
  clickOn(main, main.FlexButton13);
  main.SSTab2.setSelectedTab(3);
  clickOn(main, main.XPOption2);
  clickOn(main, main.FlexButton14);
  chooseCustomScan(main, seeded.path());
  // The Scan page's Next made the start button a plain start again.
  clickOn(main, main.FlexButton2);
  EXPECT_EQ(main.ListView1.count(), 4);
  clickOn(main, main.FlexButton4);
  // One of them is held open without delete sharing.
  HANDLE held = CreateFileW((seeded / L"locked.gid").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  for (auto* f : {L"w.dmp", L"locked.gid"}) main.ListView1.setChecked(rowNamed(main.ListView1, f), true);
  clickOn(main, main.FlexButton8);
  CloseHandle(held);
  EXPECT_FALSE(platform::files().exists(seeded / L"sub\\w.dmp"));
  EXPECT_TRUE(platform::files().exists(seeded / L"locked.gid"));
  // The row of the file that stayed is still there, marked.
  EXPECT_EQ(main.ListView1.count(), 3);
  const int kept = rowNamed(main.ListView1, L"locked.gid");
  ASSERT_GE(kept, 0);
  // Its first column now tells why, and is wide enough to read it.
  const std::wstring reason = main.ListView1.itemText(kept, 0);
  EXPECT_EQ(reason, L"not removed (in use or access denied)");
  HWND list = main.ListView1.hwnd();
  EXPECT_GE(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0),
            SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(reason.c_str())) + 12);
  ASSERT_FALSE(yes.shown.empty());
  EXPECT_EQ(yes.shown.back().text, L"[ 1] Datei(en) nicht entfernt. Diese sind wahrscheinlich in Benutzung!");
  // The status line no longer asks to wait.
  EXPECT_EQ(main.Label40.caption(), L"");
  EXPECT_EQ(main.p2.caption(), L"");
  shot(main, L"result");

  auto log = mdlList::LoadList(program.folder / L"Sweepvane.Log");
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], FixedTexts::LogHeader);
  EXPECT_TRUE(log[1].starts_with(L"[X] x.old  ") && log[1].ends_with(L"moved to the recycle bin"));
  EXPECT_TRUE(log[2].starts_with(L"[X] ~z.doc  "));
  EXPECT_EQ(log[3], FixedTexts::LogHeader);
  // The second run logs in list order, which is the walk's.
  std::set<std::wstring> second{log[4].substr(0, log[4].find(L"  ")) + L"|" + log[4].substr(log[4].rfind(L"  ") + 2),
                                log[5].substr(0, log[5].find(L"  ")) + L"|" + log[5].substr(log[5].rfind(L"  ") + 2)};
  EXPECT_EQ(second, (std::set<std::wstring>{L"[X] w.dmp|deleted", L"[X] locked.gid|not removed (in use or access denied)"}))
      << narrow(log[4]) << "\n" << narrow(log[5]);
}

TEST(DiskScrubWindows, BlankExceptionLineProgressAndANewRunStartClean) {
  ProgramFolder program;
  // A hand-edited exceptions file with a blank line keeps nothing out.
  mdlList::SaveList(program.folder / L"exp.ini", {L"", L"\\kept\\"});
  ScratchFolder seeded(L"diskscrub_blank");
  for (auto* f : {L"a.old", L"b.old", L"c.old", L"kept\\d.old"}) seeded.touch(f, "junk");
  ScratchFolder clean(L"diskscrub_clean");
  clean.touch(L"notes.txt");
  Wizard w;
  Form1& main = w.main;
  chooseCustomScan(main, seeded.path());
  clickOn(main, main.FlexButton2);
  EXPECT_EQ(rowsOf(main.ListView2, 0, 2),
            (std::set<std::wstring>{seeded / L"a.old", seeded / L"b.old", seeded / L"c.old"}));

  // One of three rows removed: the bar ends full, over the one file.
  clickOn(main, main.FlexButton4);
  main.ListView1.setChecked(rowNamed(main.ListView1, L"b.old"), true);
  testing_support::MessageBoxes yes(platform::kIdYes);
  clickOn(main, main.FlexButton8);
  EXPECT_FALSE(platform::files().exists(seeded / L"b.old"));
  EXPECT_EQ(SendMessageW(main.p.hwnd(), PBM_GETRANGE, FALSE, 0), 1);
  EXPECT_EQ(main.p.value(), 1);
  EXPECT_EQ(main.Label40.caption(), FixedTexts::AllRemoved);

  // A new run that finds nothing: the counters say 0, and the Result page
  // keeps nothing of the deletion before.
  clickOn(main, main.FlexButton5);
  chooseCustomScan(main, clean.path());
  clickOn(main, main.FlexButton2);
  EXPECT_EQ(main.ListView2.count(), 0);
  EXPECT_EQ(main.Scan_Files.caption(), main.Label28.caption() + L" :  0");
  clickOn(main, main.FlexButton4);
  EXPECT_EQ(main.tab(), Form1::ResultTab);
  EXPECT_EQ(main.Label40.caption(), L"");
  EXPECT_FALSE(main.p.visible());
  shot(main, L"result_empty");
}

// A folder scan that walks nothing completes no scan: it says why, and
// shows no folder of the scan before it.
TEST(DiskScrubWindows, AFolderScanThatWalkedNothingSaysSo) {
  ProgramFolder program;
  ScratchFolder seeded(L"diskscrub_before");
  seeded.touch(L"sub\a.old");
  Wizard w;
  Form1& main = w.main;
  chooseCustomScan(main, seeded.path());
  clickOn(main, main.FlexButton2);
  EXPECT_EQ(main.FindPath.caption(), FixedTexts::ScanCompleted);
  const auto before = DiskStatistics::Read();

  struct Case {
    std::optional<std::wstring> browsed;
    std::wstring_view says;
  } cases[] = {{std::nullopt, FixedTexts::NoFolderChosen}, {seeded / L"gone", FixedTexts::FolderUnreadable}};
  for (auto& c : cases) {
    clickOn(main, main.FlexButton4);
    clickOn(main, main.FlexButton5);
    clickOn(main, main.Image2);
    clickOn(main, main.Image1);
    forms::setFileDialogHook([&](const forms::FileDialogRequest&) { return c.browsed; });
    clickOn(main, main.FlexButton16);
    forms::setFileDialogHook({});
    clickOn(main, main.FlexButton2);
    EXPECT_EQ(main.FindPath.caption(), c.says);
    EXPECT_EQ(main.Label41.caption(), FixedTexts::CurrentFolder);
    EXPECT_EQ(main.ListView2.count(), 0);
  }
  const auto after = DiskStatistics::Read();
  EXPECT_EQ(after.totalScans, before.totalScans) << "no walk, no scan counted";
  shot(main, L"scan_nothing_walked");
}

TEST(DiskScrubWindows, FinishAfterAFullScanStartsThePrivacyCleaner) {
  ProgramFolder program;
  SettingsStore::DeleteSetting(L"zentravio", L"twk", L"typ");
  ScratchFolder seeded(L"diskscrub_full");
  seeded.touch(L"found.old");
  Wizard w;
  Form1& main = w.main;
  const auto before = DiskStatistics::Read();
  clickOn(main, main.Image2);
  clickOn(main, main.Image1);
  clickOn(main, main.FlexButton15);
  clickOn(main, main.FlexButton2);  // every fixed and removable drive: here, C:
  EXPECT_EQ(main.FlexButton2.caption(), FixedTexts::NewScan);
  EXPECT_EQ(number(DiskStatistics::Read().totalScans), number(before.totalScans) + 1) << "one walk for the drives";
  clickOn(main, main.FlexButton4);
  EXPECT_TRUE(rowsOf(main.ListView1, 1, 2).count(seeded / L"found.old"));
  clickOn(main, main.FlexButton5);
  EXPECT_EQ(main.tab(), Form1::StatusTab);
  EXPECT_EQ(SettingsStore::GetSetting(L"zentravio", L"twk", L"typ"), L"5");
  const std::wstring record = program.folder / L"started.txt";
  EXPECT_TRUE(runUntil([&] { return platform::files().exists(record); }, forms::doEvents, 8000));
  settle(300);
  EXPECT_EQ(mdlList::LoadList(record), std::vector<std::wstring>{L"privscrub.exe 5"});
  // A second Finish hands over nothing.
  main.Finish_Click();
  settle(1000);
  EXPECT_EQ(mdlList::LoadList(record).size(), 1u);
  SettingsStore::DeleteSetting(L"zentravio", L"twk", L"typ");
}

TEST(DiskScrubWindows, ExceptionsPauseAndResume) {
  ProgramFolder program;
  ScratchFolder seeded(L"diskscrub_pause");
  for (int i = 0; i < 40; ++i) seeded.touch(L"d" + std::to_wstring(i % 4) + L"\\f" + std::to_wstring(i) + L".old");
  Wizard w;
  Form1& main = w.main;
  // An exception typed on the Settings page keeps folder d3 out, and is saved.
  clickOn(main, main.FlexButton13);
  main.SSTab2.setSelectedTab(2);
  main.Text2.setText(L"\\D3\\");
  clickOn(main, main.FlexButton34);
  EXPECT_EQ(mdlList::LoadList(program.folder / L"exp.ini"), std::vector<std::wstring>{L"\\D3\\"});
  clickOn(main, main.FlexButton14);
  chooseCustomScan(main, seeded.path());

  // The start button pauses the walk, and resumes it.
  int pumps = 0, pausedPumps = 0;
  int rowsAtPause = -1;
  platform::setPumpHook([&] {
    forms::doEvents();
    ++pumps;
    if (pumps == 5) {
      clickOn(main, main.FlexButton2);
      EXPECT_EQ(main.FlexButton2.caption(), FixedTexts::Resume);
      EXPECT_EQ(main.FindPath.caption(), FixedTexts::ScanPaused);
      EXPECT_FALSE(main.AniGif1.visible());
      rowsAtPause = main.ListView2.count();
      // What was found is in both lists, the newest row selected and shown.
      EXPECT_EQ(main.ListView1.count(), rowsAtPause);
      if (rowsAtPause > 0) {
        for (forms::ListView* list : {&main.ListView2, &main.ListView1})
          EXPECT_TRUE(selectedAndShown(*list, rowsAtPause - 1)) << "at the pause";
      }
    } else if (main.scanRun().Paused()) {
      EXPECT_EQ(main.ListView2.count(), rowsAtPause) << "nothing is found while paused";
      if (++pausedPumps == 5) {
        clickOn(main, main.FlexButton2);
        EXPECT_EQ(main.FlexButton2.caption(), FixedTexts::Pause);
      }
    }
  });
  clickOn(main, main.FlexButton2);
  platform::setPumpHook({});
  EXPECT_EQ(pausedPumps, 5);
  EXPECT_EQ(main.ListView2.count(), 30) << "every file outside d3, the walk having gone on from where it paused";
  EXPECT_EQ(main.FlexButton2.caption(), FixedTexts::NewScan);
  // More rows than the lists show at once: each scrolled to its last.
  for (forms::ListView* list : {&main.ListView2, &main.ListView1})
    EXPECT_TRUE(selectedAndShown(*list, list->count() - 1))
        << "after the walk, " << (list == &main.ListView1 ? "results" : "found files") << ": selected "
        << list->selectedIndex() << ", top " << SendMessageW(list->hwnd(), LVM_GETTOPINDEX, 0, 0) << ", page "
        << SendMessageW(list->hwnd(), LVM_GETCOUNTPERPAGE, 0, 0);
  ASSERT_GT(main.ListView2.count(), SendMessageW(main.ListView2.hwnd(), LVM_GETCOUNTPERPAGE, 0, 0));
  shot(main, L"scan_rows_followed");
}

TEST(DiskScrubWindows, ClosingDuringAScanWaitsForTheWalk) {
  ProgramFolder program;
  ScratchFolder seeded(L"diskscrub_close");
  for (int i = 0; i < 50; ++i) seeded.touch(L"d" + std::to_wstring(i % 5) + L"\\f" + std::to_wstring(i) + L".old");
  // The close box, and Esc on the focused button, in the middle of a walk.
  for (bool escape : {false, true}) {
    Wizard w;
    Form1& main = w.main;
    chooseCustomScan(main, seeded.path());
    int pumps = 0;
    platform::setPumpHook([&] {
      forms::doEvents();
      if (++pumps != 10) return;
      EXPECT_TRUE(main.AniGif1.visible()) << "the wait panel shows during the walk";
      if (!escape) shot(main, L"scanning");
      if (escape)
        PostMessageW(main.FlexButton2.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
      else
        SendMessageW(main.hwnd(), WM_CLOSE, 0, 0);
    });
    clickOn(main, main.FlexButton2);
    platform::setPumpHook({});
    EXPECT_TRUE(main.hwnd()) << "the window stays while its walk is on the stack";
    EXPECT_LT(main.ListView2.count(), 50) << "the walk was stopped";
    settle();
    EXPECT_FALSE(main.hwnd()) << "and goes when it has returned (escape " << escape << ")";
  }
}

// As the stand-in privscrub.exe, this program records the hand-over setting
// it finds; otherwise it runs the tests.
int main(int argc, char** argv) {
  std::wstring self = ownPath();
  std::wstring name = self.substr(self.rfind(L'\\') + 1);
  if (_wcsicmp(name.c_str(), L"privscrub.exe") == 0 || _wcsicmp(name.c_str(), L"tweaker.exe") == 0) {
    std::wstring line = name + L" " + SettingsStore::GetSetting(L"zentravio", L"twk", L"typ");
    std::string bytes(line.begin(), line.end());
    bytes += "\r\n";
    platform::files().appendFile(self.substr(0, self.rfind(L'\\')) + L"\\started.txt",
                                 std::as_bytes(std::span(bytes.data(), bytes.size())));
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// A user pattern that matches every file is refused when it is typed and
// when usertype.ini holds it: the list shows and the scan uses only the
// narrower ones, and the file keeps what it held.
TEST(DiskScrubWindows, PatternsThatMatchEveryFileAreRefused) {
  ProgramFolder program;
  const std::wstring file = program.folder / L"usertype.ini";
  mdlList::SaveList(file, {L"*", L"*.old", L"*.*"});
  testing_support::MessageBoxes boxes(platform::kIdOk);
  Wizard w;
  Form1& main = w.main;
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find(file), std::wstring::npos);
  EXPECT_NE(boxes.shown[0].text.find(L"\n*: The pattern matches every file"), std::wstring::npos);
  EXPECT_NE(boxes.shown[0].text.find(L"\n*.*: The pattern matches every file"), std::wstring::npos);
  ASSERT_EQ(main.lc.listCount(), 1);
  EXPECT_EQ(main.lc.list(0), L"*.old");

  clickOn(main, main.FlexButton13);
  main.SSTab2.setSelectedTab(1);
  for (const wchar_t* typed : {L"?*", L"*.?*"}) {
    main.Text1.setText(typed);
    clickOn(main, main.FlexButton26);
    ASSERT_EQ(boxes.shown.size(), 2u) << narrow(typed);
    EXPECT_NE(boxes.shown[1].text.find(L"is not added. The pattern matches every file"), std::wstring::npos);
    boxes.shown.pop_back();
  }
  EXPECT_EQ(main.lc.listCount(), 1);
  main.Text1.setText(L"*.chk");
  clickOn(main, main.FlexButton26);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(mdlList::LoadList(file), (std::vector<std::wstring>{L"*.old", L"*.chk", L"*", L"*.*"}))
      << "the lines that are not used stay in the file";
  shot(main, L"settings_patterns");

  ScratchFolder seeded(L"diskscrub_everything");
  for (auto* f : {L"a.old", L"b.txt", L"c.chk", L"readme"}) seeded.touch(f);
  clickOn(main, main.FlexButton14);
  chooseCustomScan(main, seeded.path());
  for (int i = 0; i < main.lstvew.count(); ++i) main.lstvew.setChecked(i, false);
  main.lstvew.setChecked(0, true);  // "*.~*": the scan needs one built-in pattern
  clickOn(main, main.FlexButton2);
  EXPECT_EQ(rowsOf(main.ListView2, 0, 2), (std::set<std::wstring>{seeded / L"a.old", seeded / L"c.chk"}));
}
