// privscrub.exe and webscrub.exe as installed in the program folder, started
// the way the disk cleaner and a user start them: the hand-over value "5"
// asks before the window appears and Yes removes seeded traces; webscrub
// starts with only its internet items ticked. Screenshots are saved.
//
// The programs run with TEMP and TMP of their own, so that the temporary
// folder they wipe is the test's and not that of other tests.

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SettingsStore.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/registry.h"
#include "privacy/core/HandOver.h"
#include "privacy/core/modClean.h"
#include "regscrub/remote_window_win32.h"
#include "support/scratch.h"
#include "support/screenshot_win32.h"

using namespace platform;

namespace {

// Starts the installed programs as separate processes and drives them from outside through their
// windows: it seeds traces and the hand-over setting, waits for a window or message box, answers
// it, and then looks at what is left. Running owns the process, so it is ended and its handles
// closed however a test leaves. CleanerPrograms prepares the temporary folder and the language
// setting, since the tests compare English captions and messages. Traces and the hand-over value
// must be in place before Running is constructed, because the program may act on them at once.
constexpr wchar_t kFolder[] = L"C:\\Program Files\\Zentravio";
constexpr wchar_t kTemp[] = L"C:\\zt-privacy-program-temp";

std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s.push_back(c < 128 ? static_cast<char>(c) : '?');
  return s;
}

// The program with an environment of its own: the test's TEMP and TMP.
struct Running {
  PROCESS_INFORMATION pi{};
  explicit Running(const wchar_t* program) {
    std::wstring exe = std::wstring(kFolder) + L"\\" + program + L".exe";
    std::wstring cmd = L"\"" + exe + L"\"";
    std::wstring env;
    // The block is a row of zero-ended strings closed by an empty one, so the loop stops at the
    // first entry without characters. Inherited TEMP and TMP entries are dropped in any letter
    // case, because the test's own are added below and a name must not occur twice.
    for (wchar_t* block = GetEnvironmentStringsW(), *p = block; *p; p += wcslen(p) + 1) {
      std::wstring entry = p;
      if (_wcsnicmp(p, L"TEMP=", 5) && _wcsnicmp(p, L"TMP=", 4)) env += entry + L'\0';
    }
    // The zeros are added as single characters, since one inside a literal would cut it short. The
    // last one is the empty entry that ends the block.
    env += L"TEMP=" + std::wstring(kTemp) + L'\0' + L"TMP=" + std::wstring(kTemp) + L'\0' + L'\0';
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    // The command line goes in as a writable buffer, which the wide CreateProcess requires, and
    // the flag is needed because the block holds wide characters. On failure the handles are left
    // null, which the destructor checks.
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT, env.data(),
                        kFolder, &si, &pi))
      pi = {};
  }
  ~Running() {
    if (!pi.hProcess) return;
    // A test that stops at a failed assertion can leave the program open, so one still running is
    // ended here; after a normal close the wait returns at once.
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  DWORD pid() const { return pi.dwProcessId; }
};

bool isForm(HWND h) { return remote::className(h) == L"ZentravioForm"; }

std::wstring shellFolder(int csidl) {
  // A failed lookup leaves the buffer empty, which the caller tests before it builds a path from
  // it. The flag creates a missing folder.
  wchar_t path[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

void putFile(const std::wstring& path, const std::string& text) {
  files().createDirectories(path.substr(0, path.rfind(L'\\')));
  ASSERT_TRUE(files().writeFile(path, std::as_bytes(std::span(text)))) << narrow(path);
}

void setValue(std::wstring_view key, std::wstring_view name, std::wstring_view text) {
  RegKey k;
  ASSERT_EQ(registry().createKey(kHkeyCurrentUser, key, *k.put()), kErrorSuccess);
  ASSERT_EQ(registry().setValue(k.get(), name, kRegSz, toRegString(text)), kErrorSuccess);
}

bool keyExists(std::wstring_view key) {
  RegKey k;
  return registry().openKey(kHkeyCurrentUser, key, RegAccess::Read, *k.put()) == kErrorSuccess;
}

bool hasValue(std::wstring_view key, std::wstring_view name) {
  RegKey k;
  RegValueData v;
  return registry().openKey(kHkeyCurrentUser, key, RegAccess::Read, *k.put()) == kErrorSuccess &&
         registry().queryValue(k.get(), name, v) == kErrorSuccess;
}

// The check boxes of a window: caption, shown, ticked.
struct Box {
  std::wstring caption;
  bool shown, ticked;
};
std::vector<Box> checkBoxes(HWND form) {
  std::vector<Box> out;
  for (HWND h : remote::children(form)) {
    if (remote::className(h) != L"Button") continue;
    LONG style = GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK;
    if (style != BS_3STATE && style != BS_CHECKBOX && style != BS_AUTOCHECKBOX && style != BS_AUTO3STATE) continue;
    // BM_GETCHECK has three answers; the grey one counts as not ticked here.
    out.push_back({remote::text(h), IsWindowVisible(h) != FALSE, SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED});
  }
  return out;
}

// Answers the message box of the process with `id` and returns its text.
std::wstring answer(DWORD pid, int id, const wchar_t* shot) {
  HWND box = remote::waitFor(pid, remote::isDialog, 20000);
  if (!box) return L"<no message box>";
  Sleep(200);
  testing_support::saveScreenshot(box, shot);
  std::wstring text = remote::messageText(box);
  // The identifier with a zero high word looks like a click on that button. The message is posted,
  // so this call does not wait for the box; the loop below does, for up to 100 x 20 ms = 2 s, so
  // that the next search does not find the same box again.
  PostMessageW(box, WM_COMMAND, id, 0);
  for (int i = 0; i < 100 && IsWindow(box); ++i) Sleep(20);
  return text;
}

class CleanerPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::removeTree(kTemp);
    files().createDirectories(kTemp);
    // The default "\x1" marks an absent setting, so TearDown can tell it from one stored as empty
    // text: the first is deleted again, the second written back.
    saved_ = SettingsStore::GetSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"\x1");
    SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"English.lng");
  }
  void TearDown() override {
    testing_support::removeTree(kTemp);
    // A test that stops early may leave "5" unread, and the next program would then open with a
    // question.
    HandOver::Clear();
    if (saved_ == L"\x1")
      SettingsStore::DeleteSetting(L"Zentravio", L"PC_Brizel2007", L"Lang");
    else
      SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", saved_);
  }
  std::wstring saved_;
};

}  // namespace

TEST_F(CleanerPrograms, HandOverFiveAsksFirstAndYesRemovesSeededTraces) {
  // Traces in the registry, the temporary folder and the cookies folder.
  setValue(modClean::kRunMRUKey, L"a", L"regedit\\1");
  setValue(modClean::kTypedURLsKey, L"url1", L"http://seen.example/");
  // File2 is missing, so a clean that stopped at the first gap would leave File3. Max is not a
  // recent file and has to survive.
  setValue(modClean::kPaintList.key, L"File1", L"C:\\secret.bmp");
  setValue(modClean::kPaintList.key, L"File3", L"C:\\other.bmp");
  setValue(modClean::kPaintList.key, L"Max", L"4");
  const std::wstring tempFile = std::wstring(kTemp) + L"\\trace.tmp";
  const std::wstring tempSub = std::wstring(kTemp) + L"\\sub\\inner.tmp";
  putFile(tempFile, "temporary trace");
  putFile(tempSub, "deeper trace");
  // The program's own TEMP and TMP do not redirect this folder: it is the current user's cookies
  // folder.
  const std::wstring cookies = shellFolder(CSIDL_COOKIES);
  ASSERT_FALSE(cookies.empty());
  const std::wstring cookie = cookies + L"\\zt@tracker.example.txt";
  putFile(cookie, "id=12345");
  SettingsStore::SaveSetting(HandOver::kApp, HandOver::kSection, HandOver::kKey, L"5");

  Running run(L"privscrub");
  ASSERT_TRUE(run.pi.hProcess) << "privscrub.exe is not installed";
  HWND question = remote::waitFor(run.pid(), remote::isDialog, 20000);
  ASSERT_TRUE(question) << "no question before the window";
  EXPECT_FALSE(remote::waitFor(run.pid(), isForm, 0)) << "the window is not shown yet";
  EXPECT_EQ(answer(run.pid(), IDYES, L"privscrub_1_question"),
            L"The checked traces will be removed for good. Do you want to go on?");
  const std::wstring closing = answer(run.pid(), IDOK, L"privscrub_2_closing");
  // rfind limited to position 0 compares the beginning alone, as the message goes on with the
  // report.
  EXPECT_EQ(closing.rfind(L"The checked traces have been processed.", 0), 0u) << narrow(closing);
  EXPECT_NE(closing.find(L"Cleaned:"), std::wstring::npos) << narrow(closing);
  RecordProperty("closing_message", narrow(closing));

  HWND main = remote::waitFor(run.pid(), isForm, 10000);
  ASSERT_TRUE(main);
  Sleep(300);
  testing_support::saveScreenshot(main, L"privscrub_3_after_clean");
  // Every item box is disabled after the clean.
  int enabledItems = 0;
  // The select-all box, captioned "Remove selection" here, is skipped by its caption, and boxes on
  // hidden pages are not counted.
  for (HWND h : remote::children(main))
    if (remote::className(h) == L"Button" && (GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK) == BS_3STATE &&
        IsWindowVisible(h) && IsWindowEnabled(h) && remote::text(h) != L"Remove selection")
      ++enabledItems;
  EXPECT_EQ(enabledItems, 0);

  EXPECT_FALSE(keyExists(modClean::kRunMRUKey));
  EXPECT_FALSE(keyExists(modClean::kTypedURLsKey));
  EXPECT_FALSE(hasValue(modClean::kPaintList.key, L"File1"));
  EXPECT_FALSE(hasValue(modClean::kPaintList.key, L"File3"));
  EXPECT_TRUE(hasValue(modClean::kPaintList.key, L"Max"));
  EXPECT_FALSE(files().exists(tempFile));
  EXPECT_FALSE(files().exists(tempSub));
  EXPECT_TRUE(files().isDirectory(kTemp)) << "the temporary folder itself stays";
  EXPECT_FALSE(files().exists(cookie));
  EXPECT_EQ(SettingsStore::GetSetting(HandOver::kApp, HandOver::kSection, HandOver::kKey, L"-"), L"")
      << "the hand-over value is cleared when read";

  // The page buttons show their pages.
  for (auto [caption, shot] : {std::pair{L"Software", L"privscrub_4_software"}, {L"Windows", L"privscrub_5_windows"},
                               {L"Internet", L"privscrub_6_internet"}}) {
    HWND button = remote::button(main, caption);
    ASSERT_TRUE(button) << narrow(caption);
    SendMessageW(button, BM_CLICK, 0, 0);
    Sleep(200);
    testing_support::saveScreenshot(main, shot);
  }
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 10000), WAIT_OBJECT_0);
  // The clean leaves the key with Max in it, so the seeded remains are deleted here.
  deleteTree(kHkeyCurrentUser, modClean::kPaintList.key);
}

TEST_F(CleanerPrograms, NoHandOverJustOpensAndNoCleansNothing) {
  setValue(modClean::kRunMRUKey, L"a", L"notepad\\1");
  SettingsStore::SaveSetting(HandOver::kApp, HandOver::kSection, HandOver::kKey, L"1");
  Running run(L"privscrub");
  HWND main = remote::waitFor(run.pid(), isForm, 20000);
  ASSERT_TRUE(main);
  EXPECT_FALSE(remote::waitFor(run.pid(), remote::isDialog, 0));
  Sleep(300);
  testing_support::saveScreenshot(main, L"privscrub_0_start");
  // Every item starts ticked.
  for (auto& b : checkBoxes(main))
    if (b.shown) {
      EXPECT_TRUE(b.ticked) << narrow(b.caption);
    }
  HWND start = remote::button(main, L"Start Clean");
  ASSERT_TRUE(start);
  remote::press(start);
  EXPECT_EQ(answer(run.pid(), IDNO, L"privscrub_7_declined"),
            L"The checked traces will be removed for good. Do you want to go on?");
  // Time for a wrongly started clean to show itself: without the pause the key could still be
  // there by luck.
  Sleep(300);
  EXPECT_TRUE(keyExists(modClean::kRunMRUKey)) << "No removes nothing";
  EXPECT_FALSE(remote::waitFor(run.pid(), remote::isDialog, 300)) << "no closing message after No";
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 10000), WAIT_OBJECT_0);
  deleteTree(kHkeyCurrentUser, modClean::kRunMRUKey);
}

TEST_F(CleanerPrograms, WebscrubStartsWithOnlyItsInternetItems) {
  HandOver::Clear();
  Running run(L"webscrub");
  HWND main = remote::waitFor(run.pid(), isForm, 20000);
  ASSERT_TRUE(main) << "webscrub.exe did not show its window";
  Sleep(300);
  testing_support::saveScreenshot(main, L"webscrub_start");
  EXPECT_EQ(remote::text(main), L"PC-Brizel Browser Cleaner");
  int shownTicked = 0, hiddenTicked = 0;
  for (auto& b : checkBoxes(main)) {
    // Select all is checked apart from the items: it starts unticked although the five boxes shown
    // are ticked.
    if (b.caption == L"Select all") {
      EXPECT_FALSE(b.ticked);
      continue;
    }
    if (b.caption.empty()) continue;  // the hidden page toggle
    if (b.shown) {
      EXPECT_TRUE(b.ticked) << narrow(b.caption);
      shownTicked += b.ticked;
    } else {
      // A ticked box that the user cannot see would clean something unannounced, so hidden ones
      // are counted as well.
      hiddenTicked += b.ticked;
    }
  }
  EXPECT_EQ(shownTicked, 5) << "typed addresses, cache, Netscape twice, Firefox";
  EXPECT_EQ(hiddenTicked, 0);
  EXPECT_FALSE(remote::button(main, L"Software")) << "no page switching";
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 10000), WAIT_OBJECT_0);
}

TEST_F(CleanerPrograms, TweakerStartsAndCloses) {
  Running run(L"tweaker");
  ASSERT_TRUE(run.pi.hProcess) << "tweaker.exe is not installed";
  // The caption is part of the search, so the wait goes on until the caption has been set, and a
  // form with another caption is passed over.
  HWND main = remote::waitFor(
      run.pid(), [](HWND h) { return isForm(h) && remote::text(h).rfind(L"Zentravio tweaker - ", 0) == 0; }, 20000);
  ASSERT_TRUE(main) << "no tweaker window with the version in its caption";
  EXPECT_FALSE(remote::waitFor(run.pid(), remote::isDialog, 0)) << "no message at start";
  Sleep(300);
  testing_support::saveScreenshot(main, L"tweaker_program");
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(run.pi.hProcess, 10000), WAIT_OBJECT_0);
}
