// tweaker's window in the test process, on the prefix's registry: a fresh
// start shows every policy unticked; ticking boxes and Apply writes those
// policy values only (read back with the system's reg tool), after saving
// the old ones in a file that the closing message names, offers the restart
// once through a recording stand-in, and a second start shows the boxes
// ticked; Apply with nothing changed writes nothing, so a grey policy and a
// binary one stay as they are.

#include <windows.h>

#include <gtest/gtest.h>

#include "forms/Form.h"
#include "platform/regfile.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/shellextras.h"
#include "privacy/core/PolicyTable.h"
#include "privacy/privscrub/AboutForm_win32.h"
#include "privacy/tweaker/TweakerForm_win32.h"
#include "platform/files.h"
#include "privacy/core/modRegistryS.h"
#include "support/boxes.h"
#include "support/modal_win32.h"
#include "support/process_output_win32.h"
#include "support/captions_win32.h"
#include "support/screen_check_win32.h"
#include "support/screenshot_win32.h"
#include "support/window_shot_win32.h"

using namespace platform;
using PolicyTable::kPolicies;

namespace {

// The program folder, the language file and the expected backup path are all built from this one
// constant, so the path searched for in the closing message matches the folder given to the
// program.
constexpr wchar_t kFolder[] = L"C:\\Program Files\\Zentravio";

// Stands in for the system's shell calls while a test runs. restartPrompt only notes its arguments
// and returns 0, so no restart dialog can halt the test, and the other two report success without
// doing anything.
struct RecordingExtras : ShellExtras {
  bool emptyRecycleBin(WindowId) override { return true; }
  bool clearRecentDocuments() override { return true; }
  int restartPrompt(WindowId owner, bool forceClose) override {
    prompts.push_back({owner, forceClose});
    return 0;
  }
  // One entry per call, in call order: the owner window and whether other programs would be forced
  // to close.
  std::vector<std::pair<WindowId, bool>> prompts;
};

// The output of the system's reg tool.
std::string regQuery(const std::wstring& key, const std::wstring& value) {
  // A separate process reads the value, so the check does not lean on the registry code under
  // test. The quotes keep names with spaces, such as Connection Settings, in one argument.
  return testing_support::processOutput(L"reg.exe query \"" + key + L"\" /v \"" + value + L"\"", 10000);
}

// Whole trees are deleted, so the Internet Explorer entry also covers its Control Panel subkey,
// where the tests look for Proxy and Connection Settings. A policy added under a key outside this
// list would survive from one test to the next and break the check for a fresh start.
void removePolicies() {
  for (auto k : {L"Software\\Policies\\Microsoft\\Windows\\Network Connections",
                 L"Software\\Policies\\Microsoft\\Windows\\System",
                 L"Software\\Policies\\Microsoft\\Windows NT\\Printers\\Wizard",
                 L"Software\\Policies\\Microsoft\\Internet Explorer",
                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer",
                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Network",
                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Uninstall"})
    deleteTree(kHkeyCurrentUser, k);
}

// The comparison is exact, case included, and the first match wins. An unknown name gives
// kPolicies.size(), which is one past the last entry and must not be used as an index.
std::size_t indexOf(std::wstring_view valueName) {
  for (std::size_t i = 0; i < kPolicies.size(); ++i)
    if (kPolicies[i].valueName == valueName) return i;
  return kPolicies.size();
}

class TweakerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    removePolicies();
    setShellExtras(&extras);
    program.folder = kFolder;
    LangM::LoadLanguageFile(std::wstring(kFolder) + L"\\Lang\\English.lng", program.texts);
  }
  void TearDown() override {
    // The pointer refers to a member of this fixture, so it is withdrawn here, before the fixture
    // is destroyed.
    setShellExtras(nullptr);
    removePolicies();
  }
  // Loads before showing, then handles messages until Windows reports the window as visible. The
  // ten further rounds let messages queued by the showing be handled before a test takes pictures
  // or reads controls.
  void open(TweakerForm& form) {
    form.load();
    form.show();
    window_test::runUntil([&] { return IsWindowVisible(form.hwnd()) != FALSE; }, [] { forms::doEvents(); });
    for (int i = 0; i < 10; ++i) forms::doEvents();
  }
  // gtest builds a new fixture for each test, so the recorded prompts start empty and the counts
  // in the tests are exact.
  RecordingExtras extras;
  TweakerProgram program;
  testing_support::MessageBoxes boxes;
};

}  // namespace

TEST_F(TweakerWindow, ApplyWritesEveryPolicyAndASecondStartShowsThem) {
  // Looked up by value name, so the test does not depend on the order of the policy table.
  const std::size_t cmd = indexOf(L"DisableCMD"), uninstall = indexOf(L"NoAddRemovePrograms"),
                    connection = indexOf(L"Connection Settings");
  {
    // The enclosing block ends this form's life before the registry is read and before the second
    // window opens.
    TweakerForm form(program);
    open(form);
    testing_support::saveScreenshot(form.hwnd(), L"tweaker_1_internet_pages");
    testing_support::expectScreenMatchesWindow(form.hwnd(), L"tweaker_1_internet_pages");
    testing_support::expectCaptionsFit(form.hwnd(), L"tweaker_1_internet_pages");
    for (std::size_t i = 0; i < kPolicies.size(); ++i)
      EXPECT_EQ(form.policyBox(i).value(), 0) << std::string(kPolicies[i].valueName.begin(), kPolicies[i].valueName.end());
    EXPECT_FALSE(form.windowsPagesShown()) << "the Internet Explorer pages are in front at start";
    // The handler is called directly, so the test needs neither mouse input nor the keyboard
    // focus.
    form.FlexButton1.onClick();  // the page button
    forms::doEvents();
    EXPECT_TRUE(form.windowsPagesShown());
    form.SSTab1.setSelectedTab(2);
    forms::doEvents();
    testing_support::saveScreenshot(form.hwnd(), L"tweaker_2_windows_pages");
    testing_support::expectScreenMatchesWindow(form.hwnd(), L"tweaker_2_windows_pages");
    testing_support::expectCaptionsFit(form.hwnd(), L"tweaker_2_windows_pages");

    // These three lie under different policy keys, so a fault in the path of one of them cannot
    // hide behind the others.
    for (std::size_t i : {cmd, uninstall, connection}) form.policyBox(i).setValue(1);
    form.OkBtn_Click();
    // ASSERT and not EXPECT, because the next lines read the first prompt and must not run on an
    // empty list.
    ASSERT_EQ(extras.prompts.size(), 1u) << "a change offers the restart";
    EXPECT_EQ(extras.prompts[0].first, reinterpret_cast<WindowId>(form.hwnd()));
    EXPECT_FALSE(extras.prompts[0].second) << "other programs are not forced to close";
    // The closing message names the file that holds the values as they were.
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::wstring& said = boxes.shown[0].text;
    const auto at = said.find(std::wstring(kFolder) + L"\\TweakBackups\\tweaker (");
    ASSERT_NE(at, std::wstring::npos) << std::string(said.begin(), said.end());
    // Everything from the folder to the end of the text is taken as the file name, so the message
    // has to end with the path. A full stop or a further sentence after it would make the check
    // for the file fail.
    const std::wstring backup = said.substr(at);
    EXPECT_TRUE(files().exists(backup));
    EXPECT_NE(said.find(L"3 settings were written"), std::wstring::npos);
    // After a successful Apply the form has to take the written values as its new starting point.
    // If it still compared with the state at loading, the three boxes would count as changed again
    // and a second prompt would appear.
    form.OkBtn_Click();
    EXPECT_EQ(extras.prompts.size(), 1u) << "no change, no restart prompt";
    files().deleteFile(backup);
    form.close();
    forms::doEvents();
  }
  // The system's reg tool sees what Apply wrote.
  EXPECT_NE(regQuery(L"HKCU\\Software\\Policies\\Microsoft\\Windows\\System", L"DisableCMD").find("REG_DWORD    0x1"),
            std::string::npos);
  EXPECT_NE(regQuery(L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Uninstall", L"NoAddRemovePrograms")
                .find("REG_DWORD    0x1"),
            std::string::npos);
  EXPECT_NE(regQuery(L"HKCU\\Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel", L"Connection Settings")
                .find("REG_DWORD    0x1"),
            std::string::npos);
  // Boxes that nobody touched create nothing.
  for (std::size_t i = 0; i < kPolicies.size(); ++i) {
    if (i == cmd || i == uninstall || i == connection) continue;
    RegKey k;
    RegValueData v;
    // The key is opened first and the query runs only if that succeeded. A key that exists without
    // the value is fine: Apply created the System key for DisableCMD, and other policies may share
    // it.
    const bool there =
        registry().openKey(kHkeyCurrentUser, PolicyTable::KeyPath(kPolicies[i]), RegAccess::Read, *k.put()) ==
            kErrorSuccess &&
        registry().queryValue(k.get(), kPolicies[i].valueName, v) == kErrorSuccess;
    EXPECT_FALSE(there) << std::string(kPolicies[i].valueName.begin(), kPolicies[i].valueName.end());
  }
  {
    TweakerForm second(program);
    open(second);
    for (std::size_t i = 0; i < kPolicies.size(); ++i) {
      // Every box is compared, so a policy that shows as ticked without having been set is found
      // as well as one of the three that is missing.
      const bool ticked = i == cmd || i == uninstall || i == connection;
      EXPECT_EQ(second.policyBox(i).value(), ticked ? 1 : 0);
    }
    second.close();
    forms::doEvents();
  }
}

TEST_F(TweakerWindow, ApplyWithNothingChangedWritesNothing) {
  const std::size_t proxy = indexOf(L"Proxy"), cmd = indexOf(L"DisableCMD");
  // State 2 is the grey one, neither ticked nor clear. It has to be in the registry before the
  // form loads, as the form is expected to show it.
  ASSERT_TRUE(PolicyTable::WriteState(kPolicies[proxy], 2));
  // A policy in force that another tool stored as four binary bytes.
  ASSERT_TRUE(modRegistryS::WriteTyped(kHkeyCurrentUser, PolicyTable::KeyPath(kPolicies[cmd]), L"DisableCMD", kRegBinary,
                                       toRegDword(1)));
  TweakerForm form(program);
  open(form);
  EXPECT_EQ(form.policyBox(proxy).value(), 2);
  EXPECT_EQ(form.policyBox(cmd).value(), 1) << "the binary policy shows in force";
  form.OkBtn_Click();
  EXPECT_NE(regQuery(L"HKCU\\Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel", L"Proxy")
                .find("REG_DWORD    0x2"),
            std::string::npos);
  // The number 1 is stored with its lowest byte first, which reg prints as 01000000. Had Apply
  // written the ticked box again, the value would read REG_DWORD 0x1, as it does after a real
  // change in the test above.
  EXPECT_NE(regQuery(L"HKCU\\Software\\Policies\\Microsoft\\Windows\\System", L"DisableCMD").find("REG_BINARY    01000000"),
            std::string::npos);
  // NoDesktop stands for the policies that were not set. When the value is missing, reg's output
  // holds no REG_DWORD, so the search has to come back empty.
  EXPECT_EQ(regQuery(L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", L"NoDesktop")
                .find("REG_DWORD"),
            std::string::npos)
      << "no value is created";
  // Apply still shows one message when there is nothing to write; it just names no backup folder.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text.find(L"TweakBackups"), std::wstring::npos) << "no backup without a change";
  EXPECT_TRUE(extras.prompts.empty()) << "nothing changed";
  form.close();
  forms::doEvents();
}

// Without a language file every box, button, tab and frame keeps its
// design text instead of standing there blank.
TEST_F(TweakerWindow, WithoutALanguageFileTheWindowKeepsItsOwnTexts) {
  // Replaces the texts SetUp has read, and has to come before the form is built because the form
  // gets its texts through program.
  program.texts = LangM::RangeTable(200, 300);
  TweakerForm form(program);
  open(form);
  form.FlexButton1.onClick();
  forms::doEvents();
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"tweaker_no_language");
  testing_support::expectCaptionsFit(form.hwnd(), L"tweaker_no_language");
  EXPECT_EQ(form.OkBtn.caption(), L"APPLY");
  EXPECT_EQ(form.FlexButton1.caption(), L"Windows");
  EXPECT_EQ(form.FlexButton2.caption(), L"Internet Explorer");
  // The fallback for each box is the caption in the policy table, so a changed caption there needs
  // no change here.
  for (std::size_t i = 0; i < kPolicies.size(); ++i) EXPECT_EQ(form.policyBox(i).caption(), kPolicies[i].caption);
  EXPECT_EQ(form.lblOwner.caption(), L"Owner");
  // Only the last four characters are compared, the length of "sec."; what stands before them is
  // left open.
  EXPECT_EQ(form.lblSecs.caption().substr(form.lblSecs.caption().size() - 4), L"sec.");
  form.close();
  forms::doEvents();
}

// tweaker's about box: the fixed version line, the mail address as text,
// no Ok button; it belongs to no window, yet the window behind it takes no
// input until the title bar's close button has closed it.
TEST_F(TweakerWindow, AboutBoxHasNoOwnerAndNoOkButton) {
  TweakerForm form(program);
  open(form);
  // Proves that the checks in the lambda ran. If no box opened they would be skipped without a
  // word, and an ASSERT inside the lambda leaves only the lambda.
  bool seen = false;
  // Has to be arranged before the click, because the click handler does not return until the about
  // box is closed. The lambda therefore does both jobs: it checks the box and then closes it.
  window_test::whenModal([&] {
    AboutForm* about = window_test::shownForm<AboutForm>();
    ASSERT_TRUE(about) << "no about box";
    seen = true;
    for (int i = 0; i < 10; ++i) forms::doEvents();
    testing_support::saveScreenshot(about->hwnd(), L"tweaker_about");
    testing_support::expectScreenMatchesWindow(about->hwnd(), L"tweaker_about");
    testing_support::expectCaptionsFit(about->hwnd(), L"tweaker_about");
    EXPECT_EQ(about->variant(), AboutVariant::Tweaker);
    EXPECT_EQ(about->VersionCaptionL.caption(), L"Version :");
    EXPECT_EQ(about->VersionL.caption(), L"1.0,   Build 100606");
    EXPECT_FALSE(about->SiteEmailL.onClick) << "the mail address is plain text";
    EXPECT_EQ(about->NoticeL.caption().find(L"removes"), std::wstring::npos) << "tweaker cleans nothing";
    // A control without a window handle was never created on the screen, which is a stronger check
    // than finding it hidden.
    EXPECT_EQ(about->FlexButton1.hwnd(), nullptr) << "no Ok button";
    EXPECT_EQ(GetWindow(about->hwnd(), GW_OWNER), nullptr);
    // Windows does not tie the two windows together here, as the box has no owner, so the form
    // behind has to be disabled expressly and enabled again afterwards.
    EXPECT_FALSE(IsWindowEnabled(form.hwnd()));
    // SC_CLOSE is the command the title bar's close button sends. It comes last because the box
    // must not be used once it has closed.
    SendMessageW(about->hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  ASSERT_TRUE(form.Label8.onClick);
  form.Label8.onClick();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(IsWindowEnabled(form.hwnd()));
  form.close();
  forms::doEvents();
}

TEST(AboutLinks, OnlyWebAddressesAreOpened) {
  struct RecordingShell : Shell {
    // Notes the requested file and reports success, so no browser or program is started whatever
    // address gets through.
    bool open(const ShellRequest& r) override {
      opened.push_back(r.file);
      return true;
    }
    bool playSound(std::wstring_view) override { return true; }
    bool shutdownWindows() override { return false; }
    std::vector<std::wstring> opened;
  } shell;
  // The shell is a local object, so it has to be withdrawn before the test returns. The checks in
  // between are EXPECTs, which do not leave the test early and so cannot skip that step.
  setShell(&shell);
  EXPECT_TRUE(OpenWebAddress(L"https://www.zentravio.example/"));
  EXPECT_TRUE(OpenWebAddress(L"HTTP://www.zentravio.example/"));
  for (auto* address : {L"file:///C:/Windows/system32/calc.exe", L"C:\\Windows\\notepad.exe", L"javascript:alert(1)", L""})
    EXPECT_FALSE(OpenWebAddress(address));
  setShell(nullptr);
  // Exactly the two web addresses arrive, in order and spelt as given. The capital HTTP shows that
  // the scheme is accepted without regard to case but not rewritten, and a refused address that
  // still reached the shell would appear here.
  EXPECT_EQ(shell.opened, (std::vector<std::wstring>{L"https://www.zentravio.example/", L"HTTP://www.zentravio.example/"}));
}
