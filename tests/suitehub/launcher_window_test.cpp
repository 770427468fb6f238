// The launcher's windows in the test process: the notification-area menu
// (its captions, each tool it starts, Open and Exit), the about box and the
// language window, driven with real clicks where a user would click. The
// tools are stand-ins that record their start.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "common/LanguageChoice.h"
#include "common/PlaySoundsM.h"
#include "common/SettingsStore.h"
#include "common/modLanguage.h"
#include "forms/Dialogs.h"
#include "platform/shell.h"
#include "standin_win32.h"
#include "suitehub/AboutForm_win32.h"
#include "suitehub/LangForm_win32.h"
#include "suitehub/Launcher_win32.h"
#include "suitehub/core/Main_ModuleM.h"
#include "support/boxes.h"
#include "support/captions_win32.h"
#include "support/screen_check_win32.h"
#include "support/modal_win32.h"
#include "support/window_shot_win32.h"

using namespace window_test;
using Main_ModuleM::LanguageTable;

namespace {

void settle(DWORD ms = 100) { runUntil([] { return false; }, forms::doEvents, ms); }
bool waitFor(const std::function<bool()>& done, DWORD ms = 5000) { return runUntil(done, forms::doEvents, ms); }

// A real left click at a point of the screen, or the middle of a window.
void clickAt(POINT screen) { mouseClick(screen, forms::doEvents); }
void click(HWND window) { clickAt(centreOnScreen(window)); }

// A key as the keyboard gives it to the focused window (or to `fallback`
// when no window has the focus): down, then up, and what it makes happen.
void pressKey(UINT key, HWND fallback = nullptr) {
  HWND target = GetFocus() ? GetFocus() : fallback;
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
  settle(100);
}

// A shell that records what it is asked to open instead of opening it.
struct RecordingShell : platform::Shell {
  std::vector<std::wstring> opened, events;
  bool open(const platform::ShellRequest& r) override {
    opened.push_back(r.operation + L"|" + r.file + L"|" + r.parameters);
    events.push_back(L"open " + opened.back());
    return true;
  }
  bool playSound(std::wstring_view path) override {
    events.push_back(L"sound " + std::wstring(path));
    return true;
  }
  bool shutdownWindows() override { return false; }
};

std::wstring languageSetting() {
  return SettingsStore::GetSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"<none>");
}

class LauncherWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    Main_ModuleM::SetProductConstants();
    Main_ModuleM::ProgramFolder = folder.path();
    PlaySoundsM::InitSoundPaths(folder.path());
    LanguageTable.assign(1000, L"");
    ASSERT_EQ(Main_ModuleM::LoadLanguage(L"English.lng", {}), 0) << "the installed English.lng";
    savedLanguage = languageSetting();
    mouseInput(MOUSEEVENTF_MOVE, POINT{5, 5});
    launcher.show();
    ASSERT_TRUE(waitFor([&] { return IsWindowVisible(launcher.hwnd()) != FALSE; }));
  }
  void TearDown() override {
    forms::PopupMenu::setHook({});
    platform::setShell(nullptr);
    if (savedLanguage == L"<none>")
      SettingsStore::DeleteSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey);
    else
      SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, savedLanguage);
    settle(50);
  }
  // The tray menu as the shell's right-button release opens it, answered
  // by choosing the item whose caption is `choice`; returns the captions.
  std::vector<std::wstring> trayMenu(const std::wstring& choice) {
    std::vector<std::wstring> seen;
    forms::PopupMenu::setHook([&](const std::vector<std::wstring>& texts) {
      seen = texts;
      for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == choice) return static_cast<int>(i + 1);
      return 0;
    });
    PostMessageW(launcher.SysTray.hwnd(), forms::NotifyIcon::kCallbackMessage, 1, WM_RBUTTONUP);
    waitFor([&] { return !seen.empty(); }, 3000);
    forms::PopupMenu::setHook({});
    return seen;
  }

  standin::ProgramFolder folder{{L"sysprobe.exe"}};
  Launcher launcher;
  std::wstring savedLanguage;
};

}  // namespace

// A tile plays the click sound and then shows its category's hot-spots,
// again when clicked again; a hot-spot plays the start sound and then opens
// its tool from the folder, by file name, without parameters.
TEST_F(LauncherWindows, TilesAndHotSpotsPlayTheirSoundsFirst) {
  standin::copyFolderFiles(std::wstring(standin::kInstalled) + L"\\Sounds", folder / L"Sounds");
  RecordingShell shell;
  platform::setShell(&shell);
  for (int row = 1; row <= LaunchTable::kRows; ++row) EXPECT_FALSE(launcher.hotSpot(row).visible()) << row;

  for (int round = 0; round < 2; ++round) {
    click(launcher.Image1.hwnd());
    ASSERT_TRUE(waitFor([&] { return shell.events.size() == static_cast<std::size_t>(round + 1); }));
    settle(GetDoubleClickTime() + 50);
  }
  EXPECT_EQ(launcher.Text1(), L"1");
  for (int row = 1; row <= LaunchTable::kRows; ++row) EXPECT_EQ(launcher.hotSpot(row).visible(), row > 1) << row;
  testing_support::expectScreenMatchesWindow(launcher.hwnd(), L"suitehub_launcher_cleaning");
  testing_support::expectCaptionsFit(launcher.hwnd(), L"suitehub_launcher_cleaning");

  RECT spot = launcher.hotSpot(3).pixelRect();
  POINT p{(spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2};
  ClientToScreen(launcher.hwnd(), &p);
  clickAt(p);
  ASSERT_TRUE(waitFor([&] { return shell.events.size() == 4; }));
  EXPECT_EQ(shell.events, (std::vector<std::wstring>{L"sound " + folder / L"Sounds\\Click.wav",
                                                     L"sound " + folder / L"Sounds\\Click.wav",
                                                     L"sound " + folder / L"Sounds\\FormLoad.wav",
                                                     L"open |" + folder / L"regscrub.exe" + L"|"}));
}

TEST_F(LauncherWindows, TrayMenuStartsTheToolsRestoresAndExits) {
  launcher.minimize();
  ASSERT_TRUE(waitFor([&] { return !IsWindowVisible(launcher.hwnd()); }));
  ASSERT_TRUE(launcher.SysTray.TrayIcon.shown());

  // The right button going down opens nothing; its release opens the menu.
  bool opened = false;
  forms::PopupMenu::setHook([&](const std::vector<std::wstring>&) { return opened = true, 0; });
  PostMessageW(launcher.SysTray.hwnd(), forms::NotifyIcon::kCallbackMessage, 1, WM_RBUTTONDOWN);
  settle(200);
  EXPECT_FALSE(opened);

  const std::vector<std::wstring> captions{
      L"Open PC Brizel", L"", L"Cleaning Tools", L"Disk Cleaner", L"Registry Cleaner", L"Internet Traces Cleaner",
      L"", L"Tuning Tools", L"Start-up Manager", L"Process Viewer", L"Uninstaller", L"Memory Optimiser", L"",
      L"Tweaking Tools", L"Network Booster", L"Windows Tweaker", L"System Information", L"", L"Privacy Tools",
      L"Privacy Cleaner", L"File Shredder", L"", L"", L"Exit"};
  // Each tool item starts its program from the folder (System Information's
  // is missing: nothing starts and nothing is said).
  testing_support::MessageBoxes boxes;
  for (int c = 0; c < LaunchTable::kCategories; ++c)
    for (const auto& tool : LaunchTable::kTrayMenu[c].tools) {
      if (!tool.entry) continue;
      SCOPED_TRACE(testing::Message() << "entry " << tool.entry);
      int had = folder.starts(tool.file);
      EXPECT_EQ(trayMenu(LanguageTable[tool.entry]), captions);
      if (tool.file != L"sysprobe.exe") {
        EXPECT_TRUE(waitFor([&] { return folder.starts(tool.file) == had + 1; }));
      }
    }
  settle(300);
  EXPECT_EQ(folder.allStarts(),
            L"startmgr.exe x1\nnetboost.exe x1\ndiskscrub.exe x1\nproclist.exe x1\ntweaker.exe x1\n"
            L"privscrub.exe x1\nregscrub.exe x1\nUninstaller.exe x1\nfileshred.exe x1\nwebscrub.exe x1\n"
            L"memscrub.exe x1\n");
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(IsWindowVisible(launcher.hwnd())) << "a tool item restored the launcher";

  trayMenu(L"Open PC Brizel");
  EXPECT_TRUE(waitFor([&] { return IsWindowVisible(launcher.hwnd()) && !IsIconic(launcher.hwnd()); }));
  trayMenu(L"Exit");
  EXPECT_TRUE(waitFor([&] { return !launcher.loaded(); })) << "Exit did not end the launcher";
}

TEST_F(LauncherWindows, AboutBoxShowsItsTextsOpensItsLinksAndCloses) {
  RecordingShell shell;
  platform::setShell(&shell);
  bool checked = false;
  whenModal([&] {
    AboutForm* about = shownForm<AboutForm>();
    ASSERT_TRUE(about) << "no about box";
    checked = true;
    EXPECT_EQ(about->VersionL.caption(), L"Version: 4.0");
    EXPECT_EQ(about->BuildL.caption(), L"Build: 150908F");
    EXPECT_EQ(about->SiteURLL.caption(), Main_ModuleM::SiteAddress);
    EXPECT_EQ(about->SiteEmailL.caption(), L"support@zentravio.example");
    EXPECT_NE(about->Label2.caption().find(Main_ModuleM::RightsNotice()), std::wstring::npos);
    RECT r;
    GetClientRect(about->hwnd(), &r);
    EXPECT_EQ(std::pair(r.right, r.bottom), std::pair(350L, 271L));
    testing_support::expectScreenMatchesWindow(about->hwnd(), L"suitehub_about");
    testing_support::expectCaptionsFit(about->hwnd(), L"suitehub_about");
    testing_support::saveScreenshot(about->hwnd(), L"suitehub_about");
    for (forms::Label* link : {&about->SiteURLL, &about->SiteEmailL}) {
      RECT place = link->pixelRect();
      POINT p{place.left + 5, place.top + 5};
      ClientToScreen(about->hwnd(), &p);
      clickAt(p);
      settle(GetDoubleClickTime() + 50);
    }
    EXPECT_EQ(shell.opened, (std::vector<std::wstring>{L"|http://www.zentravio.example/pcbrizel|",
                                                       L"|mailto:support@zentravio.example|"}));
    click(about->ThemeButton1.hwnd());
  });
  click(launcher.AboutLCB.hwnd());
  ASSERT_TRUE(waitFor([&] { return checked && !shownForm<AboutForm>(); }, 10000)) << "the about box stayed open";
  // The launcher reacts again.
  click(launcher.Image2.hwnd());
  EXPECT_TRUE(waitFor([&] { return launcher.Text1() == L"3"; }));
}

// The launcher without a mouse: Tab walks the tiles, the header buttons and
// the tool boxes that the category shows; Enter clicks the focused tile or
// box, Space a box too, and the about box closes with Escape or Enter.
TEST_F(LauncherWindows, KeyboardReachesTilesButtonsAndToolBoxes) {
  RecordingShell shell;
  platform::setShell(&shell);
  SetForegroundWindow(launcher.hwnd());
  launcher.Image1.setFocus();
  settle();
  ASSERT_EQ(GetFocus(), launcher.Image1.hwnd());
  pressKey(VK_RETURN);
  EXPECT_EQ(launcher.Text1(), L"1") << "Enter on a tile chose its category";

  // Category 1 shows the boxes of rows 2 to 4.
  const std::vector<HWND> expected{launcher.Image9.hwnd(),       launcher.Image2.hwnd(),  launcher.Image3.hwnd(),
                                   launcher.SettingsLCB.hwnd(),  launcher.HelpLCB.hwnd(), launcher.AboutLCB.hwnd(),
                                   launcher.ThemeButton2.hwnd(), launcher.ThemeButton1.hwnd(),
                                   launcher.Image5.hwnd(),       launcher.Image4.hwnd(),  launcher.Image7.hwnd(),
                                   launcher.Image1.hwnd()};
  std::vector<HWND> order;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    pressKey(VK_TAB);
    order.push_back(GetFocus());
  }
  EXPECT_EQ(order, expected);

  // A focused box shows a dotted rectangle; Enter starts its tool, and
  // Space the next one's.
  launcher.Image4.setFocus();
  settle(200);
  testing_support::saveScreenshot(launcher.hwnd(), L"suitehub_launcher_keyboard");
  testing_support::expectScreenMatchesWindow(launcher.hwnd(), L"suitehub_launcher_keyboard");
  pressKey(VK_RETURN);
  launcher.Image7.setFocus();
  pressKey(VK_SPACE);
  EXPECT_TRUE(waitFor([&] { return shell.opened.size() == 2; }));
  EXPECT_EQ(shell.opened, (std::vector<std::wstring>{L"|" + folder / L"regscrub.exe" + L"|",
                                                     L"|" + folder / L"webscrub.exe" + L"|"}));

  // The about box from its button, closed by Escape and then by Enter.
  for (UINT closing : {VK_ESCAPE, VK_RETURN}) {
    bool seen = false;
    whenModal([&] {
      AboutForm* about = shownForm<AboutForm>();
      ASSERT_TRUE(about) << "no about box";
      seen = true;
      pressKey(closing, about->hwnd());
    });
    launcher.AboutLCB.setFocus();
    pressKey(VK_RETURN);
    ASSERT_TRUE(waitFor([&] { return seen && !shownForm<AboutForm>(); }, 10000))
        << "the about box stayed open after key " << closing;
  }
}

TEST_F(LauncherWindows, LanguageWindowPreviewsSavesAndRefusesABrokenFile) {
  // A second language, a broken one and a hidden one beside English.
  std::string test = "000 ";
  for (wchar_t c : modLanguage::LanguageFileHeader) test += static_cast<char>(c);
  test += "\r\n600 Putzen\r\n611 Oeffnen\r\n628 Beenden\r\n998 Sprache waehlen\r\n999 von Zentravio\r\n";
  auto write = [&](const wchar_t* name, const std::string& bytes) {
    HANDLE h = CreateFileW((folder / (std::wstring(L"Lang\\") + name)).c_str(), GENERIC_WRITE, 0, nullptr,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD n = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(h);
  };
  write(L"Deutsch.lng", test);
  write(L"Broken.lng", "000 not the header\r\n");
  write(L"Secret.lng", test);
  SetFileAttributesW((folder / L"Lang\\Secret.lng").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SettingsStore::SaveSetting(LanguageChoice::kApp, LanguageChoice::kSection, LanguageChoice::kKey, L"English.lng");

  // Pick Deutsch: the launcher, the tray menu and the window change at once;
  // Save keeps it.
  bool done = false;
  whenModal([&] {
    LangForm* lang = shownForm<LangForm>();
    ASSERT_TRUE(lang) << "no language window";
    std::vector<std::wstring> listed;
    for (int i = 0; i < lang->File1.listCount(); ++i) listed.push_back(lang->File1.list(i));
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"Broken.lng", L"Deutsch.lng", L"English.lng"}));
    EXPECT_EQ(lang->Label1.caption(), LanguageTable[998]);
    testing_support::expectScreenMatchesWindow(lang->hwnd(), L"suitehub_language");
    for (auto& m : testing_support::captionsThatDoNotFit(lang->hwnd(), L"language window")) ADD_FAILURE() << m;
    testing_support::saveScreenshot(lang->hwnd(), L"suitehub_language");
    RECT item;
    SendMessageW(lang->File1.hwnd(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    POINT p{item.left + 10, (item.top + item.bottom) / 2};
    ClientToScreen(lang->File1.hwnd(), &p);
    clickAt(p);
    settle(200);
    EXPECT_EQ(launcher.Image1.button().caption(), L"Putzen");
    EXPECT_EQ(launcher.SysTray.OpenPCBrizeMC.caption(), L"Oeffnen");
    EXPECT_EQ(lang->Label1.caption(), L"Sprache waehlen");
    EXPECT_EQ(lang->Label2.caption(), L"von Zentravio");
    EXPECT_EQ(languageSetting(), L"English.lng") << "a preview saved the choice";
    settle(GetDoubleClickTime());
    click(lang->SaveLangCB.hwnd());
    done = true;
  });
  click(launcher.SettingsLCB.hwnd());
  ASSERT_TRUE(waitFor([&] { return done && !shownForm<LangForm>(); }, 10000)) << "the language window stayed open";
  EXPECT_EQ(languageSetting(), L"Deutsch.lng");

  // A broken file: the failure message, and the setting stays.
  testing_support::MessageBoxes boxes;
  done = false;
  whenModal([&] {
    LangForm* lang = shownForm<LangForm>();
    ASSERT_TRUE(lang);
    lang->File1.setListIndex(0);
    click(lang->SaveLangCB.hwnd());
    done = true;
  });
  click(launcher.SettingsLCB.hwnd());
  ASSERT_TRUE(waitFor([&] { return done && !shownForm<LangForm>(); }, 10000));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, L"Failed to load the new language.");
  EXPECT_EQ(boxes.shown[0].style, platform::kMbOk | platform::kMbIconError);
  EXPECT_EQ(languageSetting(), L"Deutsch.lng");

  // Save with no file chosen: nothing was loaded, so nothing failed; the
  // emptied setting lets the next start fall back to the default file.
  boxes.shown.clear();
  done = false;
  whenModal([&] {
    LangForm* lang = shownForm<LangForm>();
    ASSERT_TRUE(lang);
    lang->File1.setListIndex(-1);
    click(lang->SaveLangCB.hwnd());
    done = true;
  });
  click(launcher.SettingsLCB.hwnd());
  ASSERT_TRUE(waitFor([&] { return done && !shownForm<LangForm>(); }, 10000));
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text;
  EXPECT_EQ(languageSetting(), L"");
}

int main(int argc, char** argv) {
  // Copies of this program under the tools' names stand in for the tools.
  if (standin::RecordIfStandIn()) return 0;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
