// sysprobe's window in the test process, on the prefix's own machine: the
// tabs fill from the real facts, the hardware tree lists the devices that
// the system's wmic tool lists, the public address is read from a page that
// the test serves on 127.0.0.1, and both reports are saved through the
// common dialog hook. Every view is compared with what the display shows.

#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "common/LanguageChoice.h"
#include "common/SettingsStore.h"
#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/shellextras.h"
#include "sysprobe/SysprobeForm_win32.h"
#include "sysprobe/core/PublicAddress.h"
#include "support/scratch.h"
#include "support/process_output_win32.h"
#include "support/boxes.h"
#include "support/captions_win32.h"
#include "support/screen_check_win32.h"
#include "support/screenshot_win32.h"
#include "support/window_shot_win32.h"

namespace {

constexpr wchar_t kFolder[] = L"C:\\Program Files\\Zentravio";

// One small HTTP server on 127.0.0.1 that answers every request with `body`
// and counts the requests. With `trickleMs` it sends the body one byte at
// a time with that pause between bytes, as a page that hardly comes.
class PageServer {
 public:
  explicit PageServer(std::string body, int trickleMs = 0) : body_(std::move(body)), trickleMs_(trickleMs) {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    int size = sizeof at;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
    port_ = ntohs(at.sin_port);
    listen(listener_, 4);
    thread_ = std::thread([this] { serve(); });
  }
  ~PageServer() {
    stop_ = true;
    closesocket(listener_);
    thread_.join();
    WSACleanup();
  }
  std::wstring url() const {
    return L"http://127.0.0.1:" + std::to_wstring(port_) + L"/resources/tools/getpublicip.shtml";
  }
  int requests() const { return requests_; }
  // Bytes of the body sent so far, and all of them.
  std::size_t sent() const { return sent_; }
  std::size_t total() const { return body_.size(); }

 private:
  void serve() {
    while (true) {
      SOCKET s = accept(listener_, nullptr, nullptr);
      if (s == INVALID_SOCKET) return;
      std::string request;
      char buffer[1024];
      int got;
      while (request.find("\r\n\r\n") == std::string::npos && (got = recv(s, buffer, sizeof buffer, 0)) > 0)
        request.append(buffer, got);
      ++requests_;
      std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                         std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n";
      if (trickleMs_ == 0) {
        std::string reply = head + body_;
        send(s, reply.data(), static_cast<int>(reply.size()), 0);
        sent_ = body_.size();
      } else {
        send(s, head.data(), static_cast<int>(head.size()), 0);
        for (std::size_t i = 0; i < body_.size() && !stop_; ++i) {
          if (send(s, body_.data() + i, 1, 0) != 1) break;
          ++sent_;
          std::this_thread::sleep_for(std::chrono::milliseconds(trickleMs_));
        }
      }
      shutdown(s, SD_SEND);
      closesocket(s);
    }
  }
  std::string body_;
  int trickleMs_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> sent_{0};
  SOCKET listener_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// What the system's wmic tool writes for the captions of a class.
std::string wmicRaw(std::wstring_view className, std::wstring_view property) {
  return testing_support::processOutput(L"wmic.exe path " + std::wstring(className) + L" get " + std::wstring(property));
}

// One property of every instance of a class as the system's wmic tool
// gives it, in its order; nullopt when the tool does not know the property.
std::optional<std::vector<std::wstring>> wmicList(std::wstring_view className, std::wstring_view property) {
  std::string out = wmicRaw(className, property);
  // A header line, then one caption a line: UTF-16 with a byte-order mark,
  // or ANSI text when the tool writes to a pipe.
  std::wstring text;
  if (out.size() >= 2 && static_cast<unsigned char>(out[0]) == 0xFF && static_cast<unsigned char>(out[1]) == 0xFE) {
    text.resize(out.size() / 2 - 1);
    std::memcpy(text.data(), out.data() + 2, text.size() * 2);
  } else {
    text = platform::ansiToWide(out);
  }
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == L'\r' || line.back() == L' ')) line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  if (lines.empty() || lines[0] != property) return std::nullopt;
  lines.erase(lines.begin());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::wstring nodeText(HWND tree, HTREEITEM item) {
  wchar_t buffer[512] = {};
  TVITEMW tv{};
  tv.mask = TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = buffer;
  tv.cchTextMax = 512;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return buffer;
}

std::vector<HTREEITEM> children(HWND tree, HTREEITEM parent) {
  std::vector<HTREEITEM> items;
  auto item = reinterpret_cast<HTREEITEM>(
      SendMessageW(tree, TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT, reinterpret_cast<LPARAM>(parent)));
  for (; item; item = reinterpret_cast<HTREEITEM>(
                   SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
    items.push_back(item);
  return items;
}

std::string readFile(const std::wstring& path) {
  auto bytes = platform::files().readFile(path);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string("<missing>");
}

class SysprobeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    program.folder = kFolder;
    SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"English.lng");
  }
  void TearDown() override {
    forms::setFileDialogHook({});
    SettingsStore::DeleteSetting(kAddressPageSetting[0], kAddressPageSetting[1], kAddressPageSetting[2]);
  }
  // Shows the window as the start procedure does; the timed hardware scan
  // is left to the tests that want it.
  void open(SysprobeForm& form) {
    form.load();
    form.Timer4.setEnabled(false);
    form.show();
    window_test::runUntil([&] { return IsWindowVisible(form.hwnd()) != FALSE; }, [] { forms::doEvents(); });
    form.LoadLanguage();
    for (int i = 0; i < 10; ++i) forms::doEvents();
  }
  void check(SysprobeForm& form, const wchar_t* name) {
    for (int i = 0; i < 10; ++i) forms::doEvents();
    testing_support::saveScreenshot(form.hwnd(), name);
    testing_support::expectScreenMatchesWindow(form.hwnd(), name);
    testing_support::expectCaptionsFit(form.hwnd(), name);
  }
  void select(SysprobeForm& form, int tab) { form.SSTab1.setSelectedTab(tab); }
  SysprobeProgram program;
};

}  // namespace

TEST_F(SysprobeWindow, ProfileAfterTheLanguageLoadsAndItsReport) {
  SysprobeForm form(program);
  open(form);
  // The profile list was built again in the loaded language.
  ASSERT_EQ(form.List1.listCount(), 63);
  EXPECT_EQ(form.List1.list(0).rfind(program.texts[913], 0), 0u) << form.List1.list(0);
  EXPECT_NE(form.List1.list(0).find(L" " + program.texts[912]), std::wstring::npos);
  EXPECT_EQ(form.captionLabels[SysprobeForm::RamFree].caption(), program.texts[906]);
  EXPECT_EQ(form.Label20.caption(), program.texts[947] + L":");
  check(form, L"sysprobe_1_profile");
  // The tabs took their texts from the language file after the window was
  // shown; the strip right of the last tab shows plain background on the
  // screen, no outline of a tab as it was before.
  {
    const auto strip = testing_support::grab(form.SSTab1.hwnd());
    RECT last{};
    SendMessageW(form.SSTab1.hwnd(), TCM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&last));
    ASSERT_LT(last.right + 4, strip.width - 2);
    const std::uint32_t background = strip.at(strip.width - 2, last.top + 2) & 0xFFFFFF;
    int marks = 0;
    for (int y = last.top; y < last.bottom - 2; ++y)
      for (int x = last.right + 4; x < strip.width - 1; ++x) marks += (strip.at(x, y) & 0xFFFFFF) != background;
    EXPECT_EQ(marks, 0) << "pixels right of the last tab (from x " << last.right + 4 << ")";
  }

  testing_support::ScratchFolder folder(L"sysprobe_reports");
  const std::wstring path = folder.path() + L"\\profile.txt";
  std::vector<forms::FileDialogRequest> asked;
  forms::setFileDialogHook([&](const forms::FileDialogRequest& r) -> std::optional<std::wstring> {
    asked.push_back(r);
    return path;
  });
  form.FlexButton1.onClick();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, forms::FileDialogRequest::Save);
  EXPECT_EQ(asked[0].title, L"Make Log File...");
  EXPECT_EQ(asked[0].defaultExtension, L"txt");
  std::string report = readFile(path);
  std::string expected;
  for (int i = 0; i < 63; ++i) {
    auto line = form.List1.list(i);
    expected += std::string(line.begin(), line.end()) + "\r\n";
  }
  EXPECT_EQ(report, expected);
  EXPECT_EQ(form.Text2.text(), form.List1.list(62));

  // The dialog offers the last name again; cancelling writes nothing.
  forms::setFileDialogHook([&](const forms::FileDialogRequest& r) -> std::optional<std::wstring> {
    asked.push_back(r);
    return std::nullopt;
  });
  form.FlexButton2.onClick();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].fileName, path);
  EXPECT_EQ(readFile(path), expected);

  // A file that cannot be written is named in a message.
  const std::wstring nowhere = folder.path() + L"\\missing folder\\profile.txt";
  forms::setFileDialogHook([&](const forms::FileDialogRequest&) -> std::optional<std::wstring> { return nowhere; });
  testing_support::MessageBoxes boxes;
  form.FlexButton1.onClick();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].text.find(nowhere), std::wstring::npos);
}

TEST_F(SysprobeWindow, SystemInfoWithThePublicAddressFromALocalPage) {
  PageServer server("<html><script>var ip = '203.0.113.7';</script></html>");
  SettingsStore::SaveSetting(kAddressPageSetting[0], kAddressPageSetting[1], kAddressPageSetting[2], server.url());
  SysprobeForm form(program);
  open(form);
  EXPECT_EQ(form.valueLabels[SysprobeForm::WanAddress].caption(), L"Zentravio Vantori " + program.texts[941]);
  select(form, 1);
  auto& wan = form.valueLabels[SysprobeForm::WanAddress];
  EXPECT_TRUE(window_test::runUntil([&] { return wan.caption() == L"203.0.113.7"; }, [] { forms::doEvents(); }, 15000))
      << "the address shows when it comes";
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(form.valueLabels[SysprobeForm::SystemDrive].caption(), L"C:");
  EXPECT_EQ(form.valueLabels[SysprobeForm::Windows].caption().rfind(L"Windows NT ", 0), 0u);
  EXPECT_NE(form.valueLabels[SysprobeForm::PagingTotal].caption().find(L" Kbyte"), std::wstring::npos);
  // The memory figures follow within a second.
  window_test::runUntil([&] { return !form.valueLabels[SysprobeForm::Ram].caption().empty(); },
                        [] { forms::doEvents(); }, 3000);
  EXPECT_NE(form.valueLabels[SysprobeForm::Ram].caption().find(L" KB"), std::wstring::npos);
  check(form, L"sysprobe_2_system_info");

  // A second visit fetches the page anew, not from a cache.
  select(form, 0);
  select(form, 1);
  EXPECT_TRUE(window_test::runUntil([&] { return !form.AddressPending(); }, [] { forms::doEvents(); }, 15000));
  EXPECT_EQ(server.requests(), 2);
  EXPECT_EQ(wan.caption(), L"203.0.113.7");

  testing_support::ScratchFolder folder(L"sysprobe_info");
  const std::wstring path = folder.path() + L"\\info.txt";
  forms::setFileDialogHook([&](const forms::FileDialogRequest&) -> std::optional<std::wstring> { return path; });
  form.FlexButton2.onClick();
  std::string report = readFile(path);
  int lines = 0;
  for (std::size_t at = 0; (at = report.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, 14);
  EXPECT_NE(report.find("203.0.113.7\r\n"), std::string::npos);
}

TEST_F(SysprobeWindow, APageWithoutAnAddressGivesTheFailureText) {
  PageServer server("<html>var ip = '<script>alert(1)</script>';</html>");
  SettingsStore::SaveSetting(kAddressPageSetting[0], kAddressPageSetting[1], kAddressPageSetting[2], server.url());
  SysprobeForm form(program);
  open(form);
  select(form, 1);
  EXPECT_TRUE(window_test::runUntil([&] { return !form.AddressPending(); }, [] { forms::doEvents(); }, 15000));
  EXPECT_EQ(form.valueLabels[SysprobeForm::WanAddress].caption(), L"Zentravio Vantori " + program.texts[941]);
}

// A page that sends a byte now and then never holds the window: the tab
// shows at once, and the fetch gives up at its deadline, long before the
// page would have ended.
TEST_F(SysprobeWindow, ATricklingAddressPageNeverHoldsTheWindow) {
  PageServer server("<html><script>var ip = '203.0.113.7';</script></html>" + std::string(40, ' '), 500);
  SettingsStore::SaveSetting(kAddressPageSetting[0], kAddressPageSetting[1], kAddressPageSetting[2], server.url());
  SysprobeForm form(program);
  open(form);
  select(form, 1);
  EXPECT_TRUE(form.AddressPending());
  EXPECT_LT(server.sent(), server.total()) << "the tab did not wait for the page";
  EXPECT_EQ(form.valueLabels[SysprobeForm::WanAddress].caption(), L"...");
  check(form, L"sysprobe_address_pending");
  ASSERT_TRUE(window_test::runUntil([&] { return !form.AddressPending(); }, [] { forms::doEvents(); }, 40000));
  EXPECT_EQ(form.valueLabels[SysprobeForm::WanAddress].caption(), L"Zentravio Vantori " + program.texts[941]);
  EXPECT_LT(server.sent(), server.total()) << "the fetch gave up before the page ended";
}

// A language file that is missing: the failed load says so, and the
// window keeps its own texts instead of blank tabs and buttons.
TEST_F(SysprobeWindow, AMissingLanguageFileLeavesTheWindowItsOwnTexts) {
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"Missing.lng");
  testing_support::MessageBoxes boxes;
  SysprobeForm form(program);
  open(form);
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"English.lng");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, LanguageChoice::FailureFallback(L"Missing.lng"));
  EXPECT_EQ(form.Command1.caption(), L"Refresh List");
  EXPECT_EQ(form.terminateprocess.caption(), L"Terminate Selected");
  EXPECT_EQ(form.FlexButton1.caption(), L"Save Log File of Computer Profile");
  EXPECT_EQ(form.captionLabels[SysprobeForm::Processor].caption(), L"Processor :");
  EXPECT_EQ(form.Label20.caption(), L"Ger\u00e4t");
  check(form, L"sysprobe_no_language");
}

TEST_F(SysprobeWindow, DrivesAndProcesses) {
  SysprobeForm form(program);
  open(form);
  select(form, 2);
  ASSERT_GE(form.lvwHD.count(), 3);
  EXPECT_NE(form.lvwHD.itemText(0).find(L"(C:)"), std::wstring::npos);
  const int rows = form.lvwHD.count();
  EXPECT_EQ(form.lvwHD.itemText(rows - 2), std::wstring(17, L'-'));
  EXPECT_EQ(form.lvwHD.itemText(rows - 1, 1), std::to_wstring(rows - 2) + L" Lokale Festplatten");
  check(form, L"sysprobe_3_drives");

  select(form, 3);
  const int processes = form.LvW.count();
  ASSERT_GT(processes, 0);
  EXPECT_EQ(form.Processeslbl.caption(), std::to_wstring(processes));
  bool self = false;
  for (int i = 0; i < processes; ++i)
    self |= form.LvW.itemText(i, 1) == std::to_wstring(GetCurrentProcessId());
  EXPECT_TRUE(self);
  check(form, L"sysprobe_4_processes");
}

// Terminate Selected ends the chosen process only after Yes.
TEST_F(SysprobeWindow, TerminateSelectedAsksFirst) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION child{};
  std::wstring command = L"C:\\windows\\notepad.exe";
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &child));
  WaitForInputIdle(child.hProcess, 5000);
  SysprobeForm form(program);
  open(form);
  select(form, 3);
  auto rowOfChild = [&] {
    for (int i = 0; i < form.LvW.count(); ++i)
      if (form.LvW.itemText(i, 1) == std::to_wstring(child.dwProcessId)) return i;
    return -1;
  };
  int row = rowOfChild();
  ASSERT_GE(row, 0);
  {
    testing_support::MessageBoxes boxes(platform::kIdNo);
    form.LvW.setSelectedIndex(row);
    form.terminateprocess.onClick();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].style, platform::kMbYesNo | platform::kMbIconWarning | platform::kMbDefButton2);
  }
  EXPECT_EQ(WaitForSingleObject(child.hProcess, 300), WAIT_TIMEOUT) << "No leaves the process running";
  {
    testing_support::MessageBoxes boxes(platform::kIdYes);
    form.LvW.setSelectedIndex(row);
    form.terminateprocess.onClick();
    ASSERT_EQ(boxes.shown.size(), 1u);
  }
  EXPECT_EQ(WaitForSingleObject(child.hProcess, 5000), WAIT_OBJECT_0) << "Yes ends it";
  EXPECT_LT(rowOfChild(), 0) << "the list was made again";
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);

  // A process that ended after the list was made: Yes says so in words.
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &child));
  WaitForInputIdle(child.hProcess, 5000);
  form.Command1.onClick();
  row = rowOfChild();
  ASSERT_GE(row, 0);
  TerminateProcess(child.hProcess, 0);
  WaitForSingleObject(child.hProcess, 5000);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  testing_support::MessageBoxes boxes(platform::kIdYes);
  form.LvW.setSelectedIndex(row);
  form.terminateprocess.onClick();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_NE(boxes.shown[1].text.find(platform::kProcessGone), std::wstring::npos);
  EXPECT_NE(boxes.shown[1].text.find(L"notepad.exe"), std::wstring::npos);
}

// Emptying the recycle bins asks first, says what it does, and No is the
// default; No empties nothing.
TEST_F(SysprobeWindow, EmptyingTheRecycleBinsAsksFirst) {
  struct CountingExtras : platform::ShellExtras {
    bool emptyRecycleBin(platform::WindowId) override {
      ++emptied;
      return true;
    }
    bool clearRecentDocuments() override { return true; }
    int restartPrompt(platform::WindowId, bool) override { return 0; }
    int emptied = 0;
  } extras;
  platform::setShellExtras(&extras);
  SysprobeForm form(program);
  open(form);
  {
    testing_support::MessageBoxes boxes(platform::kIdNo);
    form.Command2.onClick();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find(L"recycle bins"), std::wstring::npos);
    EXPECT_EQ(boxes.shown[0].style & platform::kMbDefButton2, platform::kMbDefButton2);
  }
  EXPECT_EQ(extras.emptied, 0);
  {
    testing_support::MessageBoxes boxes(platform::kIdYes);
    form.Command2.onClick();
  }
  EXPECT_EQ(extras.emptied, 1);
  platform::setShellExtras(nullptr);
}

// Where a control's window lies in the form's client area, in pixels.
RECT placeOf(HWND window, HWND form) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool contains(const RECT& outer, const RECT& inner) {
  RECT both;
  return IntersectRect(&both, &outer, &inner) && EqualRect(&both, &inner);
}

TEST_F(SysprobeWindow, HardwareTreeListsWhatWmicLists) {
  SysprobeForm form(program);
  open(form);
  // The language sets the frame's caption; the wait panel's label and the
  // second device label keep the texts they were designed with.
  EXPECT_EQ(form.fraProperties.caption(), program.texts[891]);
  EXPECT_EQ(form.Label20.caption(), program.texts[947] + L":");
  EXPECT_EQ(form.Label19.caption(), L"Ger\u00e4t");
  EXPECT_EQ(form.Label18.caption(), L"Bitte warten Sie auf die Erkennung der Hardware...");
  EXPECT_FALSE(IsWindowVisible(form.picWait.hwnd()));
  form.Timer4.setEnabled(true);  // the scan that the window runs at start
  window_test::runUntil([&] { return form.SSTab1.selectedTab() == 4; }, [] { forms::doEvents(); }, 60000);
  ASSERT_EQ(form.SSTab1.selectedTab(), 4);
  HWND tree = form.trvComputer.hwnd();
  auto roots = children(tree, nullptr);
  ASSERT_EQ(roots.size(), 1u);
  auto classes = children(tree, roots[0]);
  ASSERT_EQ(classes.size(), kDeviceClassCount);
  int compared = 0;
  HTREEITEM device = nullptr;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    std::wstring name = std::wstring(kDeviceClasses[i]);
    EXPECT_EQ(nodeText(tree, classes[i]), name.substr(6));
    auto devices = children(tree, classes[i]);
    if (devices.empty()) continue;
    // Wine's service leaves out the Caption of some classes; the tree then
    // shows the Name, and where both are missing there is nothing to compare.
    auto listed = wmicList(name, L"Caption");
    if (!listed) listed = wmicList(name, L"Name");
    if (!listed) continue;
    std::vector<std::wstring> shown;
    for (auto d : devices) shown.push_back(nodeText(tree, d));
    EXPECT_EQ(shown, *listed) << std::string(name.begin(), name.end());
    ++compared;
    if (!device && name == L"Win32_Processor") device = devices[0];
  }
  EXPECT_GE(compared, 2);
  // The device's caption and properties lie inside the frame, below its
  // caption; the tree lies beside it.
  const RECT frame = form.fraProperties.pixelRect();
  for (HWND inside : {form.txtDevice.hwnd(), form.lsvProperties.hwnd()}) {
    RECT r = placeOf(inside, form.hwnd());
    EXPECT_TRUE(contains(frame, r)) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    EXPECT_GT(r.top, frame.top + 10);
  }
  EXPECT_LT(placeOf(tree, form.hwnd()).right, frame.left);
  check(form, L"sysprobe_5_hardware");

  ASSERT_NE(device, nullptr);
  form.trvComputer_NodeClick(device);
  EXPECT_EQ(form.txtDevice.text(), nodeText(tree, device));
  ASSERT_GT(form.lsvProperties.count(), 0);
  bool caption = false;
  for (int i = 0; i < form.lsvProperties.count(); ++i)
    caption |= form.lsvProperties.itemText(i) == L"Caption" && form.lsvProperties.itemText(i, 1) == nodeText(tree, device);
  EXPECT_TRUE(caption);
  // The headers as the list control itself holds them.
  HWND header = ListView_GetHeader(form.lsvProperties.hwnd());
  ASSERT_EQ(Header_GetItemCount(header), 2);
  for (auto [column, text] : {std::pair{0, L"Schl\u00fcssel"}, {1, L"Wert"}}) {
    wchar_t shown[64] = {};
    LVCOLUMNW c{.mask = LVCF_TEXT, .pszText = shown, .cchTextMax = 64};
    ASSERT_TRUE(ListView_GetColumn(form.lsvProperties.hwnd(), column, &c));
    EXPECT_STREQ(shown, text);
  }
  check(form, L"sysprobe_6_device");
  // The computer and the class nodes show nothing.
  form.trvComputer_NodeClick(classes[0]);
  EXPECT_EQ(form.txtDevice.text(), nodeText(tree, device));

  // A scan from the button: while it runs, the wait panel lies 2500 twips
  // into the tab control, above the tree and the frame's list, with the tree
  // disabled, and the display shows it so. Then the panel goes and the tree
  // is filled again.
  bool during = false;
  form.later([&] {
    during = true;
    HWND panel = form.picWait.hwnd();
    EXPECT_TRUE(IsWindowVisible(panel));
    EXPECT_EQ(GetWindow(form.hwnd(), GW_CHILD), panel) << "the panel is not above the page's controls";
    RECT r = placeOf(panel, form.hwnd());
    EXPECT_EQ(r.left, std::lround((240 + 2500) / 15.0));
    EXPECT_EQ(r.top, std::lround((1200 + 2500) / 15.0));
    EXPECT_TRUE(contains(r, placeOf(form.prbDetecting.hwnd(), form.hwnd())));
    EXPECT_FALSE(IsWindowEnabled(tree));
    // What lies beneath may repaint meanwhile (a window passing over the
    // form, a list refilled by its timer); the panel stays whole on screen.
    for (HWND beneath : {tree, form.lsvProperties.hwnd()})
      RedrawWindow(beneath, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    check(form, L"sysprobe_7_wait_panel");
    // The panel alone, where a fault would be too small a share of the
    // whole window to count.
    testing_support::expectScreenMatchesWindow(panel, L"sysprobe_7_wait_panel_alone");
  });
  form.cmdRefresh.onClick();
  EXPECT_TRUE(during);
  EXPECT_FALSE(IsWindowVisible(form.picWait.hwnd()));
  EXPECT_TRUE(IsWindowEnabled(tree));
  EXPECT_EQ(children(tree, nullptr).size(), 1u);
  check(form, L"sysprobe_8_after_scan");
}
