// memscrub's window in the test process: the CPU meter follows the load of
// a busy child process, Optimize Now on the Options tab runs a freeing run
// (with small blocks) and brings the stored threshold back, and Save keeps
// what the boxes show. Each compares the display with the window's image.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "common/SettingsStore.h"
#include "common/modLanguage.h"
#include "memscrub/MainForm_win32.h"
#include "memscrub/core/APIModule.h"
#include "memscrub/core/ModRegistry.h"
#include "memscrub/core/Module1.h"
#include "platform/registry.h"
#include "support/boxes.h"
#include "support/captions_win32.h"
#include "support/screen_check_win32.h"
#include "support/window_shot_win32.h"

using namespace window_test;

namespace {

constexpr wchar_t kInstalled[] = L"C:\\Program Files\\Zentravio";

void settle(DWORD ms = 100) { runUntil([] { return false; }, forms::doEvents, ms); }
bool waitFor(const std::function<bool()>& done, DWORD ms = 5000) { return runUntil(done, forms::doEvents, ms); }

void click(HWND window) { mouseClick(centreOnScreen(window), forms::doEvents); }

// This test program started again to keep one processor busy.
PROCESS_INFORMATION startBusyChild(int ms) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --spin " + std::to_wstring(ms);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  return pi;
}

std::optional<std::wstring> hklm(std::wstring_view key, std::wstring_view name) {
  return ModRegistry::ReadRegValue(platform::kHkeyLocalMachine, key, name);
}

class MemscrubWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::ProgramFolder = kInstalled;
    Module1::LanguageTable.assign(1000, L"");
    ASSERT_EQ(modLanguage::LoadLanguageFile(std::wstring(kInstalled) + L"\\Lang\\English.lng", Module1::LanguageTable), 0);
    savedRun = hklm(ModRegistry::kRunKey, ModRegistry::kRunValue);
    savedThreshold = SettingsStore::GetSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection,
                                               ModRegistry::kThresholdKey, L"\x1");
    mouseInput(MOUSEEVENTF_MOVE, POINT{5, 5});
  }
  void TearDown() override {
    if (savedRun) ModRegistry::SetRunAtStartup(*savedRun, platform::kHkeyLocalMachine);
    else ModRegistry::RemoveRunAtStartup(platform::kHkeyLocalMachine);
    if (savedThreshold == L"\x1")
      SettingsStore::DeleteSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection, ModRegistry::kThresholdKey);
    else
      SettingsStore::SaveSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection, ModRegistry::kThresholdKey,
                                 savedThreshold);
    ModRegistry::WriteRegValue(ModRegistry::kMinimisedKey, {}, ModRegistry::kMinimisedValue, L"0",
                               platform::kHkeyLocalMachine);
    settle(50);
  }
  void showForm(MainForm& form) {
    // Whatever starts a run (a button, the threshold, the timer), no window
    // of these tests commits more than a few megabytes of the machine's.
    form.blockBytes = 1000;
    form.show();
    form.ApplyCaptions();
    ASSERT_TRUE(waitFor([&] { return IsWindowVisible(form.hwnd()) != FALSE; }));
    // The first display step comes after eleven ticks.
    ASSERT_TRUE(waitFor([&] { return form.total() > 0; }, 4000));
  }

  std::optional<std::wstring> savedRun;
  std::wstring savedThreshold;
  // A run that ends at the machine's reserve says so in a box.
  testing_support::MessageBoxes boxes;
};

}  // namespace

// The meter starts at 0 % from its baseline and then shows the measured
// load, which changes while a child keeps a processor busy; the texts come
// from the language file.
TEST_F(MemscrubWindow, CpuMeterFollowsABusyChild) {
  MainForm form;
  std::set<std::wstring> shown;
  form.CpuUsageControl1.onChange = [&] { shown.insert(form.CpuUsageControl1.UsageText()); };
  PROCESS_INFORMATION child = startBusyChild(5000);
  ASSERT_TRUE(child.hProcess);
  showForm(form);
  EXPECT_EQ(form.XPFrame2.caption(), L"CPU monitor");
  EXPECT_EQ(form.XPButton1.caption(), L"Optimize Now");
  EXPECT_TRUE(form.XPButton1.enabled());
  EXPECT_NE(form.l1.caption().find(L"Frei "), std::wstring::npos) << "the memory summary";
  EXPECT_TRUE(form.CpuUsageControl1.Actived());

  // The meter starts at 0 % and takes a sample every half second.
  const int before = form.CpuUsageControl1.samples();
  settle(2000);
  EXPECT_GE(form.CpuUsageControl1.samples() - before, 3);
  EXPECT_GE(shown.size(), 1u) << "the meter's number changed from 0 %";
  const int last = form.CpuUsageControl1.PercentUsed();
  EXPECT_GT(last, 0) << "a busy processor shows as load";
  EXPECT_LE(last, 100);
  EXPECT_EQ(form.CpuUsageControl1.UsageText(), std::to_wstring(last) + L"%");
  int nonZero = 0;
  for (int i = 90; i < CpuUsage::kHistory; ++i) nonZero += form.CpuUsageControl1.History().at(i) > 0;
  EXPECT_GE(nonZero, 3) << "the graph holds the recent samples";

  testing_support::expectScreenMatchesWindow(form.hwnd(), L"memscrub_cpu");
  // The meter on screen: thirteen strips two pixels high with a black row
  // between them, from the top down to row 43, and black below them down
  // to the number.
  const auto meter = testing_support::grab(form.CpuUsageControl1.hwnd());
  auto black = [&](int x, int y) { return (meter.at(x, y) & 0xFFFFFF) == 0; };
  for (int k = 0; k < CpuUsage::kSegments; ++k) {
    const RECT strip = CpuUsageControl::segmentStrip(k);
    EXPECT_EQ(strip.bottom - strip.top, 2) << k;
    EXPECT_EQ(strip.right - strip.left, 51) << k;
    for (int x : {5, 30, 55}) {
      EXPECT_FALSE(black(x, 5 + 3 * k)) << "segment " << k << " at " << x;
      EXPECT_FALSE(black(x, 6 + 3 * k)) << "segment " << k << " at " << x;
      EXPECT_TRUE(black(x, 7 + 3 * k)) << "the gap under segment " << k << " at " << x;
    }
  }
  for (int y = 44; y < 54; ++y) EXPECT_TRUE(black(30, y)) << "below the meter, row " << y;
  testing_support::expectCaptionsFit(form.hwnd(), L"memscrub_cpu");
  testing_support::saveScreenshot(form.hwnd(), L"memscrub_cpu");
  TerminateProcess(child.hProcess, 0);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  form.close();
  settle();
}

// The meter's parts: a resize by the host comes back to the parts' size,
// real mouse input reaches the host as the part under the pointer saw it
// (the graph in its 0 to 100 units), clicks and double clicks count, and
// the pointer follows MousePointer and MouseIcon.
TEST_F(MemscrubWindow, CpuMeterKeepsItsSizeAndPassesTheMouseOn) {
  MainForm form;
  showForm(form);
  CpuUsageControl& meter = form.CpuUsageControl1;
  EXPECT_EQ(CpuUsageControl::SystemName(), L"Windows NT");

  meter.move(meter.left(), meter.top(), 9000, 3000);
  EXPECT_EQ(meter.width(), 4605);
  EXPECT_EQ(meter.height(), 1095);
  RECT client;
  GetClientRect(meter.hwnd(), &client);
  EXPECT_EQ(client.right, 307);
  EXPECT_EQ(client.bottom, 73);

  using Part = CpuUsageControl::Part;
  std::vector<CpuUsageControl::MouseArgs> downs, ups;
  int clicks = 0, doubleClicks = 0;
  meter.onMouseDown = [&](const CpuUsageControl::MouseArgs& a) { downs.push_back(a); };
  meter.onMouseUp = [&](const CpuUsageControl::MouseArgs& a) { ups.push_back(a); };
  meter.onClick = [&] { ++clicks; };
  meter.onDblClick = [&] { ++doubleClicks; };
  RECT onScreen;
  GetWindowRect(meter.hwnd(), &onScreen);
  auto at = [&](int x, int y) { return POINT{onScreen.left + x, onScreen.top + y}; };
  struct Case {
    int x, y;
    Part part;
    float X, Y;
  } cases[] = {
      {10, 10, Part::Meter, 10, 10},
      {10, 65, Part::Number, 10, 9},                               // the number starts 17 pixels from the bottom
      {64 + 120, 36, Part::Graph, 120 * 100.0f / 241, 36 * 100.0f / 73},
      {65, 20, Part::Graph, 100.0f / 241, 20 * 100.0f / 73},      // the graph lies over the meter
  };
  for (const auto& c : cases) {
    downs.clear();
    ups.clear();
    mouseClick(at(c.x, c.y), forms::doEvents);
    settle(600);  // the next press is no double click
    ASSERT_EQ(downs.size(), 1u) << c.x << "," << c.y;
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].part, c.part) << c.x << "," << c.y;
    EXPECT_EQ(downs[0].Button, 1);
    EXPECT_NEAR(downs[0].X, c.X, 0.01) << c.x << "," << c.y;
    EXPECT_NEAR(downs[0].Y, c.Y, 0.01) << c.x << "," << c.y;
    EXPECT_EQ(ups[0].part, c.part);
  }
  EXPECT_EQ(clicks, 4);
  mouseClick(at(150, 30), forms::doEvents);
  mouseClick(at(150, 30), forms::doEvents);
  settle(50);
  EXPECT_EQ(doubleClicks, 1);

  // The pointer: the system's cross, then a picture of our own.
  meter.setMousePointer(2);
  mouseInput(MOUSEEVENTF_MOVE, at(100, 20));
  settle(100);
  mouseInput(MOUSEEVENTF_MOVE, at(120, 30));
  settle(100);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
  auto icon = std::make_shared<PictureData>();
  icon->type = PictureData::Icon;
  icon->width = icon->height = 32;
  icon->pixels.assign(32 * 32, 0x00FF0000);
  meter.setMouseIcon(icon);
  meter.setMousePointer(forms::kPointerCustom);
  mouseInput(MOUSEEVENTF_MOVE, at(100, 20));
  settle(100);
  HCURSOR custom = GetCursor();
  EXPECT_NE(custom, nullptr);
  EXPECT_NE(custom, LoadCursorW(nullptr, IDC_CROSS));
  EXPECT_NE(custom, LoadCursorW(nullptr, IDC_ARROW));
  mouseInput(MOUSEEVENTF_MOVE, POINT{5, 5});
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"memscrub_cpu_parts");
  form.close();
  settle();
}

// Optimize Now on the Options tab: the window goes to the first tab, the run
// commits its target (one block a megabyte, here made small), the before and
// after figures fill in, and the threshold option is the stored one again.
TEST_F(MemscrubWindow, OptimizeNowRunsTheTargetAndRestoresTheThreshold) {
  SettingsStore::SaveSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection, ModRegistry::kThresholdKey, L"2");
  MainForm form;
  form.blockBytes = 1000;
  showForm(form);
  EXPECT_TRUE(form.OptionRAMPercent[2].value()) << "threshold freeing starts at the stored 30 %";
  EXPECT_FLOAT_EQ(form.threshold(), 0.3f);
  EXPECT_EQ(form.TimeCombo.listIndex(), 2) << "every 30 minutes";

  form.showTab(1);
  settle(200);
  click(form.OptionRAMPercent[4].hwnd());
  ASSERT_TRUE(waitFor([&] { return form.OptionRAMPercent[4].value(); }, 2000));
  EXPECT_FLOAT_EQ(form.threshold(), 0.5f);
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"memscrub_options");
  testing_support::expectCaptionsFit(form.hwnd(), L"memscrub_options");
  testing_support::saveScreenshot(form.hwnd(), L"memscrub_options");

  const std::int64_t target = APIModule::GetFreeTarget(form.total() - form.free(), form.free(), form.level);
  click(form.FlexButton2.hwnd());
  ASSERT_TRUE(waitFor([&] { return form.runs() == 1; }, 20000));
  EXPECT_EQ(form.SSTab1.selectedTab(), 0);
  EXPECT_NEAR(static_cast<double>(form.lastRunBlocks()), static_cast<double>(target), target * 0.1 + 50);
  EXPECT_FALSE(form.g.visible());
  EXPECT_FALSE(form.Label10.caption().empty());
  EXPECT_TRUE(form.OptionRAMPercent[2].value()) << "the stored choice comes back";
  EXPECT_FALSE(form.OptionRAMPercent[4].value());
  EXPECT_FLOAT_EQ(form.threshold(), 0.3f);
  EXPECT_EQ(form.CheckOptionRAM[1].value(), 1);
  ASSERT_TRUE(waitFor([&] { return !form.Label11.caption().empty(); }, 5000)) << "the after figure";
  EXPECT_EQ(form.ProgBarXP2.value(), std::stoi(form.Label11.caption()));
  form.close();
  settle();
}

// The memory figures are the system's own: the total and the available
// memory that GlobalMemoryStatusEx reports, in megabytes of 1,000,000 bytes,
// on the bar and in the summary line.
TEST_F(MemscrubWindow, MemoryFiguresAreTheSystems) {
  MainForm form;
  showForm(form);
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_EQ(form.total(), APIModule::Megabytes(status.ullTotalPhys));
  // Free memory moves between the two readings; other programs run too.
  EXPECT_NEAR(static_cast<double>(form.free()), static_cast<double>(APIModule::Megabytes(status.ullAvailPhys)), 1000.0);
  EXPECT_EQ(form.l1.caption(), APIModule::MemorySummary(APIModule::FreePercent(form.free(), form.total()), form.free(),
                                                         form.total()));
  EXPECT_EQ(form.p.value(), static_cast<int>(form.free()));
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"memscrub_memory");
  form.close();
  settle();
}

// Closing the window while a run is in progress ends the run there and
// releases its blocks, instead of going on without a window.
TEST_F(MemscrubWindow, ClosingTheWindowEndsARunningRun) {
  MainForm form;
  form.blockBytes = 1000;
  showForm(form);
  const std::int64_t target = APIModule::GetFreeTarget(form.total() - form.free(), form.free(), form.level);
  ASSERT_GT(target, 200);
  static MainForm* closing = nullptr;
  closing = &form;
  UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
    if (closing && closing->running() && closing->lastRunBlocks() >= 100) {
      closing->close();
      closing = nullptr;
      KillTimer(nullptr, id);
    }
  });
  form.showTab(1);
  settle(100);
  testing_support::expectScreenMatchesWindow(form.hwnd(), L"memscrub_before_closing_run");
  click(form.FlexButton2.hwnd());
  ASSERT_TRUE(waitFor([&] { return form.runs() == 1; }, 20000));
  KillTimer(nullptr, timer);
  EXPECT_EQ(closing, nullptr) << "the window was closed during the run";
  EXPECT_FALSE(form.running());
  EXPECT_LT(form.lastRunBlocks(), target) << "the run went on after its window closed";
  EXPECT_TRUE(waitFor([&] { return !form.hwnd(); }, 3000));
}

// The stored threshold choice is the one shown at start, so a Save made for
// the other options keeps it; a choice that names no option starts at 10 %.
TEST_F(MemscrubWindow, StartShowsTheStoredThresholdAndSaveKeepsIt) {
  struct Case {
    const wchar_t* stored;  // nullptr: none stored
    int shown;
  } cases[] = {{L"2", 2}, {L"4", 4}, {L"0", 0}, {L"9", 0}, {L"-1", 0}, {L"abc", 0}, {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? testing::PrintToString(std::wstring(c.stored)) : std::string("none"));
    if (c.stored)
      SettingsStore::SaveSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection, ModRegistry::kThresholdKey,
                                 c.stored);
    else
      SettingsStore::DeleteSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection,
                                   ModRegistry::kThresholdKey);
    MainForm form;
    form.blockBytes = 1000;
    form.show();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(form.OptionRAMPercent[static_cast<std::size_t>(i)].value(), i == c.shown) << i;
    EXPECT_FLOAT_EQ(form.threshold(), APIModule::kThresholds[static_cast<std::size_t>(c.shown)]);
    form.showTab(1);
    settle(100);
    if (c.stored && c.shown == 2) testing_support::expectScreenMatchesWindow(form.hwnd(), L"memscrub_stored_threshold");
    click(form.FlexButton1.hwnd());
    settle(100);
    EXPECT_EQ(SettingsStore::GetSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection,
                                        ModRegistry::kThresholdKey),
              std::to_wstring(c.shown));
    form.close();
    settle(50);
  }
}

// Save writes the quoted start-up command; a new window shows the boxes as
// stored, so saving again keeps the value.
TEST_F(MemscrubWindow, SaveKeepsWhatTheBoxesShow) {
  {
    MainForm form;
    showForm(form);
    form.showTab(1);
    settle(100);
    form.Check2.setValue(1);
    click(form.FlexButton1.hwnd());
    ASSERT_TRUE(waitFor([&] { return hklm(ModRegistry::kRunKey, ModRegistry::kRunValue).has_value(); }, 3000));
    EXPECT_EQ(*hklm(ModRegistry::kRunKey, ModRegistry::kRunValue),
              L"\"" + std::wstring(kInstalled) + L"\\memscrub.exe\"");
    EXPECT_EQ(hklm(ModRegistry::kStartupKey, ModRegistry::kStartupValue), L"1");
    form.close();
    settle();
  }
  MainForm again;
  showForm(again);
  EXPECT_EQ(again.Check2.value(), 1);
  EXPECT_EQ(again.Check1.value(), 0);
  again.showTab(1);
  settle(100);
  click(again.FlexButton1.hwnd());
  settle(300);
  EXPECT_TRUE(hklm(ModRegistry::kRunKey, ModRegistry::kRunValue).has_value());
  again.close();
  settle();
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--spin") == 0) {
    DWORD end = GetTickCount() + static_cast<DWORD>(std::atoi(argv[2]));
    volatile unsigned long long x = 0;
    while (GetTickCount() < end) x = x + 1;
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
