// The cleaner window of privscrub and webscrub in the test process: what
// the display shows against the window's own image on each page, the
// start-up ticks of both programs, and the rules that tick many boxes at
// once acting on the real check boxes.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "common/SettingsStore.h"
#include "forms/Form.h"
#include "platform/browser.h"
#include "privacy/core/HandOver.h"
#include "privacy/privscrub/AboutForm_win32.h"
#include "privacy/privscrub/CleanerForm_win32.h"
#include "support/boxes.h"
#include "support/captions_win32.h"
#include "support/click_win32.h"
#include "support/screen_check_win32.h"
#include "support/screenshot_win32.h"
#include "support/window_shot_win32.h"

using CleanerChecks::Box;

namespace {

constexpr wchar_t kFolder[] = L"C:\\Program Files\\Zentravio";

class CleanerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    HandOver::Clear();
    program.folder = kFolder;
    LangM::LoadLanguageFile(std::wstring(kFolder) + L"\\Lang\\English.lng", program.texts);
  }
  void open(CleanerForm& form) {
    form.load();
    form.show();
    window_test::runUntil([&] { return IsWindowVisible(form.hwnd()) != FALSE; }, [] { forms::doEvents(); });
    for (int i = 0; i < 10; ++i) forms::doEvents();
  }
  void closeForm(CleanerForm& form) {
    form.close();
    for (int i = 0; i < 5; ++i) forms::doEvents();
  }
  CleanerProgram program;
};

}  // namespace

TEST_F(CleanerWindow, PrivscrubPagesAndRules) {
  program.variant = CleanerVariant::Privacy;
  CleanerForm form(program);
  open(form);
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"privscrub_window_facts");
  testing_support::expectCaptionsFit(form.hwnd(), L"privscrub_window_facts");
  // Every item starts ticked, and select all says it now removes the
  // selection.
  for (int i = 0; i < CleanerChecks::kBoxCount; ++i) EXPECT_EQ(form.checks().value(static_cast<Box>(i)), 1);
  EXPECT_EQ(form.chkAll.caption(), L"Remove selection");
  EXPECT_EQ(form.chkRun.value(), 1);

  for (auto [button, name] : {std::pair{&form.Label3, L"privscrub_window_software"},
                              {&form.Label5, L"privscrub_window_windows"}, {&form.Label4, L"privscrub_window_internet"}}) {
    testing_support::clickOn(form, *button);
    forms::doEvents();
    EXPECT_TRUE(form.lcd.visible());
    EXPECT_TRUE(form.lcdck.visible());
    testing_support::expectScreenMatchesWindow(form.hwnd(), name);
    testing_support::expectCaptionsFit(form.hwnd(), name);
  }
  EXPECT_EQ(form.lcd.caption(), L"Internet cleaning");
  EXPECT_TRUE(form.Check2.visible());
  EXPECT_FALSE(form.chkRun.visible()) << "the Windows page is behind";

  // The Internet page's toggle unticks its five boxes, and the cached
  // addresses with the cache box.
  SendMessageW(form.lcdck.hwnd(), BM_CLICK, 0, 0);
  forms::doEvents();
  for (auto* box : {&form.chkCleanIeCache, &form.chkieurls, &form.NetScape1, &form.netscape2, &form.Check2})
    EXPECT_EQ(box->value(), 0);
  EXPECT_EQ(form.chkRun.value(), 1);

  // The clipboard box and its copy follow each other.
  testing_support::clickOn(form, form.Label5);
  SendMessageW(form.chkclipboard.hwnd(), BM_CLICK, 0, 0);
  forms::doEvents();
  EXPECT_EQ(form.chkclipboard.value(), 0);
  EXPECT_EQ(form.Check1.value(), 0);

  SendMessageW(form.chkAll.hwnd(), BM_CLICK, 0, 0);
  forms::doEvents();
  EXPECT_EQ(form.chkAll.caption(), L"Select all");
  for (int i = 0; i < CleanerChecks::kBoxCount; ++i) EXPECT_EQ(form.checks().value(static_cast<Box>(i)), 0);
  closeForm(form);
}

namespace {

bool closeTo(std::uint32_t a, std::uint32_t b, int tolerance = 40) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  return true;
}

// What the screen shows of a drawn button: the face's colour just under
// its top edge and just over its bottom edge, in the middle, and how many
// of its pixels have the caption's colour.
struct Face {
  std::uint32_t top, bottom;
  int captionPixels;
};
Face faceOf(forms::Control& button, std::uint32_t captionColour) {
  testing_support::Shot shot = testing_support::grab(button.hwnd());
  Face f{shot.at(shot.width / 2, 3), shot.at(shot.width / 2, shot.height - 4), 0};
  for (auto p : shot.pixels) f.captionPixels += closeTo(p, captionColour, 30);
  return f;
}

// A key as the keyboard gives it to the focused window: down, then up.
void pressKey(UINT key) {
  HWND target = GetFocus();
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, 0xC0000001);
  for (int i = 0; i < 10; ++i) forms::doEvents();
}

}  // namespace

// The XP buttons are drawn as the window was designed: the page buttons
// white on a dark grey to black gradient, privscrub's Start Clean dark red
// and bold, webscrub's white on a grey to black one; each answers Enter
// and Space when it has the focus, which a dotted rectangle shows.
TEST_F(CleanerWindow, XPButtonsAreDrawnInTheirColoursAndAnswerTheKeyboard) {
  program.variant = CleanerVariant::Privacy;
  {
    CleanerForm form(program);
    open(form);
    for (auto* page : {&form.Label3, &form.Label5, &form.Label4}) {
      Face f = faceOf(*page, 0xFFFFFF);
      EXPECT_TRUE(closeTo(f.top, 0x404040)) << std::hex << f.top;
      EXPECT_TRUE(closeTo(f.bottom, 0x000000)) << std::hex << f.bottom;
      EXPECT_GT(f.captionPixels, 20) << "white caption";
    }
    Face start = faceOf(form.Label12, 192);
    EXPECT_GT(start.captionPixels, 40) << "dark red caption";
    EXPECT_TRUE(closeTo(start.top, 0xFFFFFF)) << std::hex << start.top;

    SetForegroundWindow(form.hwnd());
    form.Label5.setFocus();
    pressKey(VK_RETURN);
    EXPECT_EQ(form.lcd.caption().rfind(L"Windows", 0), 0u) << "Enter showed the Windows page";
    form.Label4.setFocus();
    pressKey(VK_SPACE);
    EXPECT_EQ(form.lcd.caption().rfind(L"Internet", 0), 0u) << "Space showed the Internet page";
    EXPECT_EQ(GetFocus(), form.Label4.hwnd());
    testing_support::saveScreenshot(form.hwnd(), L"privscrub_window_keyboard");
    testing_support::expectScreenMatchesWindow(form.hwnd(), L"privscrub_window_keyboard");
    closeForm(form);
  }
  program.variant = CleanerVariant::Web;
  CleanerForm form(program);
  open(form);
  Face start = faceOf(form.XPButton3, 0xFFFFFF);
  EXPECT_TRUE(closeTo(start.top, 0x808080)) << std::hex << start.top;
  EXPECT_TRUE(closeTo(start.bottom, 0x000000)) << std::hex << start.bottom;
  EXPECT_GT(start.captionPixels, 20) << "white caption";
  SetForegroundWindow(form.hwnd());
  form.XPButton3.setFocus();
  testing_support::MessageBoxes no(platform::kIdNo);
  pressKey(VK_RETURN);
  pressKey(VK_SPACE);
  ASSERT_EQ(no.shown.size(), 2u) << "Enter and Space each asked before a clean";
  EXPECT_EQ(no.shown[0].title, L"Bitte best\u00E4tigen\u2026");
  closeForm(form);
}

TEST_F(CleanerWindow, WebscrubShowsItsInternetPageOnly) {
  program.variant = CleanerVariant::Web;
  CleanerForm form(program);
  open(form);
  testing_support::saveScreenshot(form.hwnd(), L"webscrub_window");
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"webscrub_window");
  testing_support::expectCaptionsFit(form.hwnd(), L"webscrub_window");
  EXPECT_FALSE(form.Label3.visible());
  EXPECT_TRUE(form.XPButton3.visible());
  EXPECT_EQ(form.chkAll.value(), 0);
  const std::vector<Box> internet{Box::NetScape1, Box::netscape2, Box::chkieurls, Box::chkCleanIeCache};
  EXPECT_EQ(form.checks().tickedItems(), internet);
  EXPECT_EQ(form.Check2.value(), 1);
  closeForm(form);
}

// webscrub shows its Internet page alone: select all ticks and unticks
// the items there, never the recycle bin, temporary folder, clipboard or
// recent-file lists of the pages it hides.
TEST_F(CleanerWindow, WebscrubSelectAllReachesOnlyWhatItShows) {
  program.variant = CleanerVariant::Web;
  CleanerForm form(program);
  open(form);
  const std::vector<Box> internet{Box::NetScape1, Box::netscape2, Box::chkieurls, Box::chkCleanIeCache};
  SendMessageW(form.NetScape1.hwnd(), BM_CLICK, 0, 0);
  SendMessageW(form.chkAll.hwnd(), BM_CLICK, 0, 0);
  forms::doEvents();
  EXPECT_EQ(form.chkAll.caption(), L"Remove selection");
  // Its larger type still shows the longer caption whole.
  testing_support::saveScreenshot(form.hwnd(), L"webscrub_window_all");
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"webscrub_window_all");
  testing_support::expectCaptionsFit(form.hwnd(), L"webscrub_window_all");
  EXPECT_EQ(form.checks().tickedItems(), internet);
  EXPECT_EQ(form.Check2.value(), 1);
  SendMessageW(form.chkAll.hwnd(), BM_CLICK, 0, 0);
  forms::doEvents();
  EXPECT_TRUE(form.checks().tickedItems().empty());
  EXPECT_EQ(form.Check2.value(), 0);
  closeForm(form);
}

// Without a language file (missing, unreadable) both windows keep their
// own texts, and privscrub's question before a clean still says what it
// asks.
TEST_F(CleanerWindow, WithoutALanguageFileTheWindowKeepsItsOwnTexts) {
  program.texts = LangM::RangeTable(401, 500);
  for (auto variant : {CleanerVariant::Privacy, CleanerVariant::Web}) {
    const bool web = variant == CleanerVariant::Web;
    SCOPED_TRACE(web ? "webscrub" : "privscrub");
    program.variant = variant;
    CleanerForm form(program);
    open(form);
    const wchar_t* shot = web ? L"webscrub_no_language" : L"privscrub_no_language";
    if (!web) {
      testing_support::clickOn(form, form.Label3);
      forms::doEvents();
    }
    testing_support::expectScreenMatchesWindow(form.hwnd(), shot);
    testing_support::expectCaptionsFit(form.hwnd(), shot);
    EXPECT_EQ((web ? form.XPButton3 : form.Label12).caption(), L"Start Clean");
    EXPECT_EQ(form.chkWzip1.caption(), L"Recent files in File Menu");
    EXPECT_EQ(form.Label3.caption(), L"Software");
    EXPECT_EQ(form.XPFrame6.caption(), L"Internet Explorer");
    EXPECT_EQ(form.About.caption(), L"About");
    EXPECT_EQ(form.XPButton2.caption(), L"Exit");
    {
      testing_support::MessageBoxes boxes(platform::kIdNo);
      form.StartClean();
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_FALSE(boxes.shown[0].text.empty());
      EXPECT_FALSE(boxes.shown[0].title.empty());
      // It names each ticked item, one a line, and No is its default.
      const std::wstring& text = boxes.shown[0].text;
      std::size_t lines = 0;
      for (auto at = text.find(L"\n- "); at != std::wstring::npos; at = text.find(L"\n- ", at + 1)) ++lines;
      EXPECT_EQ(lines, form.checks().tickedItems().size());
      EXPECT_GT(lines, 0u);
      if (web) {
        EXPECT_NE(text.find(L"\n- Internet Explorer: "), std::wstring::npos);
      }
      EXPECT_TRUE(boxes.shown[0].style & platform::kMbDefButton2);
    }
    closeForm(form);
  }
}

// privscrub's box shows the version and build that its start set, with
// both addresses as links; webscrub's shows its release's fixed version
// line and only the web address is a link. Both close with Ok.
TEST_F(CleanerWindow, AboutBoxOfEachProgram) {
  program.site = L"https://www.zentravio.example/";
  program.mail = L"support@zentravio.example";
  program.version = L"2.5";
  program.build = L"230507";
  struct Case {
    CleanerVariant variant;
    const wchar_t* shot;
    const wchar_t *versionCaption, *version, *build;
    bool mailLink;
  } cases[] = {
      {CleanerVariant::Privacy, L"privscrub_about", L"", L"Version: 2.5", L"Build: 230507", true},
      {CleanerVariant::Web, L"webscrub_about", L"Version :", L"2.0,   Build 280806", L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant == CleanerVariant::Web ? "webscrub" : "privscrub");
    program.variant = c.variant;
    AboutForm about(program);
    about.load();
    about.show();
    window_test::runUntil([&] { return IsWindowVisible(about.hwnd()) != FALSE; }, [] { forms::doEvents(); });
    for (int i = 0; i < 10; ++i) forms::doEvents();
    testing_support::saveScreenshot(about.hwnd(), c.shot);
    testing_support::expectScreenMatchesWindow(about.hwnd(), c.shot);
    testing_support::expectCaptionsFit(about.hwnd(), c.shot);
    EXPECT_EQ(about.VersionCaptionL.caption(), c.versionCaption);
    EXPECT_EQ(about.VersionL.caption(), c.version);
    EXPECT_EQ(about.BuildL.caption(), c.build);
    EXPECT_EQ(about.SiteURLL.caption(), L"https://www.zentravio.example/");
    EXPECT_EQ(about.SiteEmailL.caption(), L"support@zentravio.example");
    EXPECT_TRUE(about.SiteURLL.onClick);
    EXPECT_EQ(static_cast<bool>(about.SiteEmailL.onClick), c.mailLink);
    ASSERT_NE(about.FlexButton1.hwnd(), nullptr);
    SendMessageW(about.FlexButton1.hwnd(), BM_CLICK, 0, 0);
    window_test::runUntil([&] { return about.hwnd() == nullptr; }, [] { forms::doEvents(); });
    EXPECT_EQ(about.hwnd(), nullptr) << "Ok closes the box";
  }
}

namespace {
// A cache of the test's own: what it lists, and what it was asked to remove.
struct StandInCache : platform::UrlCache {
  StandInCache() { platform::setUrlCache(this); }
  ~StandInCache() override { platform::setUrlCache(nullptr); }
  long list(std::vector<platform::UrlCacheEntry>& out) override {
    out.clear();
    for (auto& url : urls) out.push_back({url, L""});
    return platform::kSOk;
  }
  long remove(std::wstring_view url) override {
    removed.emplace_back(url);
    return platform::kSOk;
  }
  std::vector<std::wstring> urls, removed;
};
}  // namespace

// A cached address is removed as the cache gave it, never as the list
// control hands its row back: a row of 1,100 characters must not become
// the other row that its first 1,023 characters spell.
TEST_F(CleanerWindow, CachedAddressesAreRemovedAsTheCacheGaveThem) {
  StandInCache cache;
  const std::wstring whole = L"http://tracker.example/" + std::wstring(1100, L'x');
  const std::wstring cut = whole.substr(0, 1023);
  cache.urls = {cut, whole};
  program.variant = CleanerVariant::Web;
  CleanerForm form(program);
  open(form);
  ASSERT_EQ(form.lstIeHistory.count(), 2);
  form.lstIeHistory.setChecked(0, false);
  form.lstIeHistory.setChecked(1, true);
  forms::doEvents();
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"webscrub_long_address");
  {
    testing_support::MessageBoxes boxes(platform::kIdYes);
    form.StartClean();
    ASSERT_EQ(boxes.shown.size(), 2u);  // the question and the closing message
  }
  EXPECT_EQ(cache.removed, std::vector<std::wstring>{whole});
  closeForm(form);
}
