// A whole scan run on the in-memory registry: every category's keys live
// under the real roots, so this runs natively only.

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <stdexcept>

#include "common/QString.h"
#include "platform/host.h"
#include "regscrub/core/ScanRun.h"
#include "regscrub/engine/GetWinInfo.h"
#include "regscrub/engine/ScanState.h"
#include "support/scratch.h"

using namespace scan;

namespace {

struct Recorder : ScanRun::View {
  std::vector<int> started;
  std::vector<std::pair<int, int>> ended;
  std::vector<ResultRow> rows;
  std::vector<std::int16_t> terminated;
  int completed = 0;
  std::function<void(const std::wstring&)> onItem;
  void categoryStarted(int c) override { started.push_back(c); }
  void categoryEnded(int c, int n) override { ended.emplace_back(c, n); }
  void itemExamined(const std::wstring& key, const std::wstring& value) override {
    if (onItem) onItem(key);
  }
  void rowFound(const ResultRow& row) override { rows.push_back(row); }
  void searchTerminated(std::int16_t code) override { terminated.push_back(code); }
  void scanCompleted() override { ++completed; }
};

const wchar_t kMachine[] =
    L"REGEDIT4\n"
    L"[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\n"
    L"\"Gone\"=\"{S}\\\\gone.exe /min\"\n"
    L"\"Fine\"=\"{S}\\\\tool.exe\"\n"
    L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDlls]\n"
    L"\"{S}\\\\gone.dll\"=dword:00000001\n"
    L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Old]\n"
    L"\"UninstallString\"=\"{S}\\\\old\\\\uninst.exe\"\n"
    L"[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.abc\\OpenWithList]\n"
    L"[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.txt\\OpenWithList]\n"
    L"\"a\"=\"notepad.exe\"\n"
    L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\old.exe]\n"
    L"@=\"{S}\\\\old\\\\old.exe\"\n"
    L"[HKEY_CLASSES_ROOT\\CLSID\\{1}\\InprocServer32]\n"
    L"@=\"{S}\\\\gone.dll\"\n"
    L"[HKEY_CURRENT_USER\\SOFTWARE\\Vendor]\n"
    L"\"Plugin\"=\"{S}\\\\vendor\\\\plugin.ocx\"\n"
    // A program named without its extension is there.
    L"\"Tool\"=\"{S}\\\\tool\"\n"
    // The deep scan leaves the system's own keys alone.
    L"[HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Tracing]\n"
    L"\"Log\"=\"{S}\\\\trace\\\\gone.dll\"\n"
    // A shared tool whose name and data both name a missing file: one row.
    L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\Gone]\n"
    L"\"{S}\\\\tools\\\\gone.exe\"=\"{S}\\\\tools\\\\gone.exe\"\n"
    // A shell folder that the deep scan walks again.
    L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders]\n"
    L"\"Docs\"=\"{S}\\\\gone\\\\docs\"\n";

class ScanRunHost : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::host::memoryRegistry().clear();
    dir = std::make_unique<testing_support::ScratchFolder>(L"scanrun");
    dir->touch(L"tool.exe");
    std::wstring text = QString::QReplace(kMachine, L"{S}", QString::QReplace(dir->path(), L"\\", L"\\\\"));
    ASSERT_TRUE(platform::host::memoryRegistry().loadText(text));
  }
  void TearDown() override { platform::host::memoryRegistry().clear(); }
  std::unique_ptr<testing_support::ScratchFolder> dir;
};

}  // namespace

TEST_F(ScanRunHost, CompleteRunFindsEveryBrokenEntry) {
  Recorder view;
  ScanRun run(view, {}, L"C:\\WINDOWS");
  EXPECT_EQ(run.run(), ScanRun::Outcome::Completed);
  EXPECT_EQ(view.started, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}));
  EXPECT_EQ(view.completed, 1);
  std::vector<std::pair<int, std::wstring>> found;
  for (auto& r : view.rows) found.emplace_back(r.category, r.valueName.empty() ? r.key : r.valueName);
  const std::vector<std::pair<int, std::wstring>> expected = {
      {1, L"Gone"},
      {2, dir->path() + L"\\gone.dll"},
      {4, L"UninstallString"},
      {5, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.abc\\OpenWithList"},
      {8, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\old.exe"},  // default value: empty name
      {10, dir->path() + L"\\tools\\gone.exe"},
      {11, L"Docs"},
      {12, L"CLSID\\{1}\\InprocServer32"},
      {14, L"Plugin"},
  };
  EXPECT_EQ(found, expected);
  EXPECT_EQ(view.rows.back().risk, Risk::High);  // .ocx
  EXPECT_EQ(run.rowsInCategory(1), 1);
  EXPECT_GT(run.itemsExamined(), 10);
  EXPECT_EQ(CurrentScanCategory, 0);
}

TEST_F(ScanRunHost, StopInCategoryThreeSkipsTheRest) {
  ASSERT_TRUE(platform::host::memoryRegistry().loadText(
      L"REGEDIT4\n[HKEY_CLASSES_ROOT\\Installer\\Products\\A]\n\"x\"=\"C:\\\\nothing\"\n"));
  Recorder view;
  ScanRun run(view, {}, L"C:\\WINDOWS");
  view.onItem = [&](const std::wstring& key) {
    if (key.find(L"Installer\\Products") != std::wstring::npos) run.stop();
  };
  EXPECT_EQ(run.run(), ScanRun::Outcome::Stopped);
  EXPECT_EQ(view.started, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(view.completed, 0);
  ASSERT_FALSE(view.terminated.empty());
  EXPECT_EQ(view.terminated.front(), 1);
  EXPECT_EQ(run.currentCategory(), 0);
  EXPECT_EQ(CurrentScanCategory, 0);
}

// A failure inside the walk ends the run as a stop does: no later search
// or category runs, and the view hears the failure's code.
TEST_F(ScanRunHost, FailureInsideTheWalkEndsTheRun) {
  Recorder view;
  ScanRun run(view, {}, L"C:\\WINDOWS");
  bool thrown = false;
  view.onItem = [&](const std::wstring& key) {
    if (!thrown && key.find(L"SharedDlls") != std::wstring::npos) {
      thrown = true;
      throw std::runtime_error("handler failed");
    }
  };
  EXPECT_EQ(run.run(), ScanRun::Outcome::Stopped);
  EXPECT_TRUE(thrown);
  EXPECT_EQ(view.started, (std::vector<int>{1, 2}));
  EXPECT_EQ(view.completed, 0);
  ASSERT_FALSE(view.terminated.empty());
  EXPECT_NE(view.terminated.front(), 1);
  EXPECT_EQ(CurrentScanCategory, 0);
}

TEST_F(ScanRunHost, StopInTheLastSearchIsNoCompleteScan) {
  ASSERT_TRUE(platform::host::memoryRegistry().loadText(
      L"REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SideBySide\\PatchedComponents\\"
      L"A]\n\"x\"=\"y\"\n"));
  Recorder view;
  ScanRun run(view, {}, L"C:\\WINDOWS");
  view.onItem = [&](const std::wstring& key) {
    if (key.find(L"PatchedComponents") != std::wstring::npos) run.stop();
  };
  EXPECT_EQ(run.run(), ScanRun::Outcome::Stopped);
  EXPECT_EQ(view.completed, 0);
  EXPECT_EQ(view.started.back(), 14);
}

TEST_F(ScanRunHost, IgnoreListSilencesItsHits) {
  Recorder view;
  ScanRun run(view, {L"GONE", L"PLUGIN"}, L"C:\\WINDOWS");
  run.run();
  for (auto& r : view.rows) {
    EXPECT_EQ(r.valueName.find(L"Gone"), std::wstring::npos);
    EXPECT_NE(r.valueName, L"Plugin");
  }
  // Left: the uninstall entry, the file extension, the application path,
  // the shell folder and the COM server; the shared DLL's name holds
  // "gone" too.
  EXPECT_EQ(view.rows.size(), 5u);
}

// One value, one row: a class key reached through HKEY_CLASSES_ROOT and
// again through the machine's classes (the in-memory registry holds the
// two copies that the alias shows), values of two keys whose path and name
// run together the same way, and an excluded key reached through the
// machine's classes.
TEST_F(ScanRunHost, OneValueOneRowWhateverPathReachesIt) {
  const wchar_t kMore[] =
      L"REGEDIT4\n"
      L"[HKEY_CLASSES_ROOT\\CLSID\\{2}\\InprocServer32]\n"
      L"@=\"{S}\\\\gone2.dll\"\n"
      L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{2}\\InprocServer32]\n"
      L"@=\"{S}\\\\gone2.dll\"\n"
      L"[HKEY_CURRENT_USER\\SOFTWARE\\Vendor\\Recent]\n"
      L"\"File1\"=\"{S}\\\\a\\\\gone.txt\"\n"
      L"[HKEY_CURRENT_USER\\SOFTWARE\\Vendor\\RecentF]\n"
      L"\"ile1\"=\"{S}\\\\b\\\\gone.txt\"\n"
      L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.zz]\n"
      L"\"Prog\"=\"{S}\\\\gone.exe\"\n";
  std::wstring text = QString::QReplace(kMore, L"{S}", QString::QReplace(dir->path(), L"\\", L"\\\\"));
  ASSERT_TRUE(platform::host::memoryRegistry().loadText(text));
  Recorder view;
  ScanRun run(view, {}, L"C:\\WINDOWS");
  run.run();
  struct Case {
    const wchar_t* key;
    std::size_t rows;
  } cases[] = {
      {L"CLSID\\{2}\\InprocServer32", 1},
      {L"SOFTWARE\\Vendor\\Recent", 1},
      {L"SOFTWARE\\Vendor\\RecentF", 1},
      {L"Explorer\\FileExts\\.zz", 0},
  };
  for (auto& c : cases) {
    std::size_t n = 0;
    for (auto& r : view.rows) n += r.key.ends_with(c.key) ? 1 : 0;
    EXPECT_EQ(n, c.rows) << std::string(c.key, c.key + wcslen(c.key));
  }
}
