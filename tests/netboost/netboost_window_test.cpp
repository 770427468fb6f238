// netboost's window in the test process on the prefix's registry: Optimize
// with a connection preset writes exactly the planned values (read back
// with reg.exe), the file it saved first puts the old state back when
// reg.exe imports it, and the restart is offered on closing, through a
// stand-in shell, only when the window is not closed by its own glyph.

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "forms/Form.h"
#include "netboost/NetBoost_win32.h"
#include "netboost/SpeedSystemForm_win32.h"
#include "netboost/core/SpeedTables.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "platform/shellextras.h"
#include "support/boxes.h"
#include "support/captions_win32.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace platform;
using namespace SpeedTables;

namespace {

constexpr wchar_t kFolder[] = L"C:\\Program Files\\Zentravio";

class StandInShell : public ShellExtras {
 public:
  bool emptyRecycleBin(WindowId) override { return true; }
  bool clearRecentDocuments() override { return true; }
  int restartPrompt(WindowId owner, bool forceClose) override {
    owners.push_back(owner);
    forced.push_back(forceClose);
    return 0;
  }
  std::vector<WindowId> owners;
  std::vector<bool> forced;
};

const std::vector<const wchar_t*> kKeys = {Keys::Control, Keys::Desktop, Keys::DiskClass, Keys::Tcpip,
                                           Keys::Explorer, Keys::Update, Keys::NameSpaceA, Keys::NameSpaceB,
                                           Keys::InternetSettings, Keys::Shutdown, Keys::Prefetch,
                                           Keys::MemoryManagement, Keys::FileSystem, Keys::PriorityControl};

std::wstring exportKey(const wchar_t* full) {
  RegHandle root;
  std::wstring path;
  splitRegPath(full, root, path);
  return exportTree(root, path);
}

// Runs reg.exe and gives back what it printed. It starts in the Windows
// folder, and a run that printed nothing and failed is tried again: under
// Wine a reg.exe now and then ends at once without doing anything.
std::string regExe(const std::wstring& args, DWORD* exitCode = nullptr) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  wchar_t windows[MAX_PATH] = L"C:\\windows";
  GetWindowsDirectoryW(windows, MAX_PATH);
  std::string printed;
  DWORD code = 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Under Wine the output can reach the file after the process has ended,
    // so every run writes a file of its own and the test waits for it.
    static int runs = 0;
    std::wstring out = std::wstring(temp) + L"netboost_reg_out" + std::to_wstring(++runs) + L".txt";
    SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
    HANDLE file = CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = file;
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"reg.exe " + args;
    code = 1;
    if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, windows, &si, &pi)) {
      WaitForSingleObject(pi.hProcess, 20000);
      GetExitCodeProcess(pi.hProcess, &code);
      CloseHandle(pi.hProcess);
      CloseHandle(pi.hThread);
    }
    CloseHandle(file);
    std::optional<std::vector<std::byte>> bytes;
    window_test::runUntil([&] { return (bytes = files().readFile(out)) && !bytes->empty(); }, [] {}, code == 0 ? 3000 : 1000);
    files().deleteFile(out);
    printed = bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string();
    if (code == 0 || !printed.empty()) break;
    Sleep(100);
  }
  if (exitCode) *exitCode = code;
  return printed;
}

// What reg.exe reports for a value: "absent", "REG_DWORD 0x..", "REG_SZ text".
std::string queried(const std::wstring& key, const std::wstring& name) {
  DWORD code = 0;
  std::string text = regExe(L"query \"" + key + L"\" /v \"" + name + L"\"", &code);
  if (code != 0) return "absent";
  std::string narrow = wideToAnsiLossy(name);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    auto at = line.find(narrow + "    REG_");
    if (at == std::string::npos) continue;
    std::string rest = line.substr(at + narrow.size());
    auto b = rest.find_first_not_of(' ');
    rest = rest.substr(b);
    auto gap = rest.find("    ");
    std::string type = rest.substr(0, gap);
    std::string data = gap == std::string::npos ? "" : rest.substr(rest.find_first_not_of(' ', gap));
    return type + " " + data;
  }
  return "unreadable: " + text;
}

// The final state that the plan leaves, value by value, as reg.exe says it.
std::map<std::pair<std::wstring, std::wstring>, std::string> expected(const std::vector<Write>& plan) {
  std::map<std::pair<std::wstring, std::wstring>, std::string> want;
  for (auto& w : plan) {
    if (w.What == Op::SetString) want[{w.Key, w.Name}] = "REG_SZ " + wideToAnsiLossy(w.Text);
    if (w.What == Op::DeleteValue) want[{w.Key, w.Name}] = "absent";
    if (w.What == Op::SetDword) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%x", w.Number);
      want[{w.Key, w.Name}] = std::string("REG_DWORD ") + hex;
    }
  }
  return want;
}

}  // namespace

TEST(NetboostWindow, OptimizeWritesThePlanAndItsBackupPutsTheOldStateBack) {
  ASSERT_TRUE(files().exists(std::wstring(kFolder) + L"\\Lang\\English.lng"));
  NetBoost::SetProgramFolder(kFolder);
  // Every key of the tables is made, so that every write lands; the keys
  // that were missing go again at the end.
  std::vector<std::wstring> made;
  for (auto k : kKeys) {
    RegHandle root;
    std::wstring path;
    splitRegPath(k, root, path);
    RegKey key;
    if (registry().openKey(root, path, RegAccess::Read, *key.put()) != kErrorSuccess) {
      ASSERT_EQ(registry().createKey(root, path, *key.put()), kErrorSuccess) << wideToAnsiLossy(k);
      made.push_back(k);
    }
  }
  // A value of the user's that the run changes and the backup restores.
  {
    RegHandle root;
    std::wstring path;
    splitRegPath(Keys::Desktop, root, path);
    RegKey desk;
    registry().openKey(root, path, RegAccess::All, *desk.put());
    registry().setValue(desk.get(), L"MenuShowDelay", kRegSz, toRegString(L"333"));
  }
  std::map<std::wstring, std::wstring> before;
  for (auto k : kKeys) before[k] = exportKey(k);

  StandInShell shell;
  setShellExtras(&shell);
  testing_support::MessageBoxes boxes;
  std::vector<Write> plan;
  std::wstring backup;
  {
    SpeedSystemForm form;
    NetBoost::Start(form);
    ASSERT_TRUE(form.hwnd());
    EXPECT_EQ(form.OptSystemCB.caption(), NetBoost::Lang(670));
    form.Combo1.setListIndex(1);
    form.Combo1.onClick();  // Cable/DSL
    EXPECT_EQ(form.Text3.text(), L"256960");
    EXPECT_TRUE(form.Text3.visible());
    forms::doEvents();
    testing_support::saveScreenshot(form.hwnd(), L"netboost_main");
    testing_support::expectScreenMatchesWindow(form.hwnd(), L"netboost_main");
    testing_support::expectCaptionsFit(form.hwnd(), L"netboost_main");
    plan = Plan(form.Settings());
    // The progress window is photographed while the writes go on.
    static bool photographed = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR, DWORD) {
      HWND progress = FindWindowW(nullptr, L"Processing Please Wait.....");
      if (!photographed && progress && IsWindowVisible(progress))
        photographed = testing_support::saveScreenshot(progress, L"netboost_progress");
    });
    form.OptSystemCB.button().onClick();
    KillTimer(nullptr, timer);
    EXPECT_TRUE(photographed);
    backup = form.LastBackup();
    EXPECT_TRUE(form.RestartFlag());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_NE(boxes.shown.back().text.find(L"A system reboot is necessary"), std::wstring::npos);
    EXPECT_NE(boxes.shown.back().text.find(backup), std::wstring::npos) << "the message tells where the backup is";
    // Closing other than by the glyph offers the restart, owned by the window.
    HWND hwnd = form.hwnd();
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    window_test::runUntil([&] { return !form.hwnd(); }, forms::doEvents, 5000);
    ASSERT_EQ(shell.owners.size(), 1u);
    EXPECT_EQ(shell.owners[0], reinterpret_cast<WindowId>(hwnd));
    EXPECT_FALSE(shell.forced[0]) << "other programs are not forced to close";
  }
  ASSERT_TRUE(files().exists(backup));
  for (auto& [target, want] : expected(plan))
    EXPECT_EQ(queried(target.first, target.second), want)
        << wideToAnsiLossy(target.first) << " " << wideToAnsiLossy(target.second);
  DWORD found = 0;
  regExe(L"query \"" + std::wstring(Keys::NameSpaceA) + L"\"", &found);
  EXPECT_NE(found, 0u) << "the remote-computer name space keys are gone";

  // reg.exe imports the saved file: every key is as it was.
  DWORD code = 1;
  regExe(L"import \"" + backup + L"\"", &code);
  EXPECT_EQ(code, 0u);
  for (auto k : kKeys) EXPECT_EQ(exportKey(k), before[k]) << wideToAnsiLossy(k);

  // The close glyph ends the program without the offer.
  {
    SpeedSystemForm form;
    NetBoost::Start(form);
    form.OptSystemCB.button().onClick();
    regExe(L"import \"" + form.LastBackup() + L"\"");
    files().deleteFile(form.LastBackup());
    form.FlexButton1.onClick();
    window_test::runUntil([&] { return !form.hwnd(); }, forms::doEvents, 5000);
    EXPECT_EQ(shell.owners.size(), 1u);
  }
  setShellExtras(nullptr);
  files().deleteFile(backup);
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    RegHandle root;
    std::wstring path;
    splitRegPath(*it, root, path);
    deleteTree(root, path);
  }
}

namespace {

// Whether an edit box shows its whole text inside its margins.
bool showsWholeText(forms::TextBox& box) {
  HWND edit = box.hwnd();
  RECT client;
  GetClientRect(edit, &client);
  const DWORD margins = static_cast<DWORD>(SendMessageW(edit, EM_GETMARGINS, 0, 0));
  const int room = client.right - LOWORD(margins) - HIWORD(margins) - 2;
  const std::wstring text = box.text();
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SIZE need{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &need);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return need.cx <= room;
}

}  // namespace

// Numbers that other tools leave in the registry can be longer than what
// the boxes let the user type: a ten-digit value shows whole, unsigned, in
// each number box, and each box stays inside its group.
TEST(NetboostWindow, LongStoredNumbersShowWhole) {
  NetBoost::SetProgramFolder(kFolder);
  struct Stored {
    const wchar_t* key;
    const wchar_t* name;
    std::uint32_t value;
  } stored[] = {{Keys::MemoryManagement, L"IOPageLockLimit", 4294967295u},
                {Keys::MemoryManagement, L"SecondLevelDataCache", 3000000000u},
                {Keys::Tcpip, L"GlobalMaxTcpWindowSize", 1073741823u}};
  std::vector<std::pair<const Stored*, std::optional<RegValueData>>> old;
  std::vector<std::wstring> made;
  for (const Stored& s : stored) {
    RegHandle root;
    std::wstring path;
    splitRegPath(s.key, root, path);
    RegKey key;
    if (registry().openKey(root, path, RegAccess::All, *key.put()) != kErrorSuccess) {
      ASSERT_EQ(registry().createKey(root, path, *key.put()), kErrorSuccess);
      made.push_back(s.key);
    }
    RegValueData v;
    old.emplace_back(&s, registry().queryValue(key.get(), s.name, v) == kErrorSuccess ? std::optional(v) : std::nullopt);
    ASSERT_EQ(registry().setValue(key.get(), s.name, kRegDword, toRegDword(s.value)), kErrorSuccess);
  }
  {
    SpeedSystemForm form;
    NetBoost::Start(form);
    ASSERT_TRUE(form.hwnd());
    forms::doEvents();
    EXPECT_EQ(form.Text1.text(), L"4294967295");
    EXPECT_EQ(form.Text2.text(), L"3000000000");
    EXPECT_EQ(form.Text3.text(), L"1073741823");
    for (forms::TextBox* box : {&form.Text1, &form.Text2, &form.Text3}) {
      EXPECT_TRUE(box->visible());
      EXPECT_TRUE(showsWholeText(*box)) << wideToAnsiLossy(box->text());
    }
    // The system boxes' number boxes end before the line between the groups,
    // the network one inside the white panel.
    EXPECT_LE(form.Text1.left() + form.Text1.width(), form.Line1.left());
    EXPECT_LE(form.Text2.left() + form.Text2.width(), form.Line1.left());
    EXPECT_LE(form.Text3.left() + form.Text3.width(), 240 + 9375);
    testing_support::saveScreenshot(form.hwnd(), L"netboost_long_numbers");
    testing_support::expectScreenMatchesWindow(form.hwnd(), L"netboost_long_numbers");
    testing_support::expectCaptionsFit(form.hwnd(), L"netboost_long_numbers");
    form.FlexButton1.onClick();
    window_test::runUntil([&] { return !form.hwnd(); }, forms::doEvents, 5000);
  }
  for (auto& [s, v] : old) {
    RegHandle root;
    std::wstring path;
    splitRegPath(s->key, root, path);
    RegKey key;
    registry().openKey(root, path, RegAccess::All, *key.put());
    if (v) registry().setValue(key.get(), s->name, v->type, v->data);
    else registry().deleteValue(key.get(), s->name);
  }
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    RegHandle root;
    std::wstring path;
    splitRegPath(*it, root, path);
    deleteTree(root, path);
  }
}
