/*
 * Builds the window, refreshes the memory figures about once a second and carries out freeing
 * runs. The constructor places the controls and connects their handlers; its timers stay off until
 * onLoad, a run or an option turns them on. Runs from the buttons and the timed interval go
 * through ManualRun, those from low memory through RefreshMemoryDisplay, and both reach
 * OptimizeMemory by way of StartRun. A run blocks its caller but pumps messages between blocks, so
 * timers and clicks arrive inside it; running_ keeps a second run out and unloaded_ ends the
 * first.
 */
#include "memscrub/MainForm_win32.h"

#include "memscrub/core/APIModule.h"
#include "memscrub/core/ModRegistry.h"
#include "memscrub/core/Module1.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "suitehub/imaging/PictureFile.h"

using namespace forms;
using Module1::LanguageTable;

namespace {

// The window's skin draws the tab pages' panel; controls of a page are
// placed from its top-left corner, in pixels of the design.
constexpr int kPageLeft = 240, kPageTop = 1680;
Props at(int x, int y, int w, int h, Props p = {}) {
  p.Left = x * 15, p.Top = y * 15, p.Width = w * 15, p.Height = h * 15;
  return p;
}
// At 15 twips to the pixel, onPage(8, 8, ...) gives Left 120 + 240 = 360 and Top 120 + 1680 =
// 1800. Controls added to a frame use at() alone, without the page's offset.
Props onPage(int x, int y, int w, int h, Props p = {}) {
  p = at(x, y, w, h, std::move(p));
  p.Left += kPageLeft, p.Top += kPageTop;
  return p;
}

const FontSpec kTahoma{.name = L"Tahoma", .size = 8.25};
const FontSpec kTahomaBold{.name = L"Tahoma", .size = 8.25, .bold = true};
constexpr Colour kPageColour = 0xF7EFE6;  // the panel that the skin draws

// The memory bar's looks: plenty free, little free.
constexpr Colour kBarPlenty = 0x48A02E, kBarLow = 0x1C8AF0;

}  // namespace

MainForm::MainForm() {
  Caption = L"Memvane";
  Width = 9765;
  Height = 7530;
  BorderStyle = Border::None;
  BackColor = kPageColour;
  DragByBody = true;
  TopMost = true;

  add(FlexButton5, {.Left = 9120, .Top = 45, .Width = 240, .Height = 255, .Caption = L"-", .Font = kTahomaBold,
                    .ToolTipText = L"Minimize", .Style = 3});
  add(FlexButton4, {.Left = 9360, .Top = 45, .Width = 240, .Height = 255, .Caption = L"X", .Font = kTahomaBold,
                    .ToolTipText = L"Close", .Style = 3});
  add(SSTab1, {.Left = 240, .Top = 1320, .Width = 9255, .Height = 375, .Font = kTahoma});
  SSTab1.addTab(L"Current Ram");
  SSTab1.addTab(L" Options");
  SSTab1.addTab(L"Current Processes");

  // Tab 0.
  add(XPFrame1, onPage(8, 8, 602, 104, {.Caption = L"RAM monitor", .BackColor = kPageColour, .Font = kTahomaBold}));
  XPFrame1.add(p, at(12, 24, 440, 20, {.Max = 100}));
  // Takes the same place as p and stays hidden until a run, when OptimizeMemory shows it as the
  // run's progress.
  XPFrame1.add(g, at(12, 24, 440, 20, {.Visible = false, .Max = 100}));
  XPFrame1.add(l1, at(12, 54, 446, 32, {.Caption = L"", .BackColor = kPageColour, .Font = kTahoma}));
  XPFrame1.add(XPButton1, at(466, 20, 124, 28, {.Caption = L"Optimize Now", .Enabled = false, .Font = kTahomaBold,
                                                .Style = 3}));
  add(Label12, onPage(20, 122, 200, 16, {.Caption = L"Free Ram Before optimize ", .Font = kTahoma,
                                          .BackTransparent = true}));
  add(ProgBarXP1, onPage(226, 120, 384, 18, {.Max = 100}));
  add(Label13, onPage(20, 148, 200, 16, {.Caption = L"Free Ram After optimize ", .Font = kTahoma,
                                          .BackTransparent = true}));
  add(ProgBarXP2, onPage(226, 146, 384, 18, {.Max = 100}));
  add(XPFrame2, onPage(8, 176, 602, 112, {.Caption = L"CPU monitor", .BackColor = kPageColour, .Font = kTahomaBold}));
  XPFrame2.add(CpuUsageControl1, {.Left = 180, .Top = 345, .Width = 4605, .Height = 1095, .BackColor = 0});
  CpuUsageControl1.setBarColor(0x6C6C6C);
  CpuUsageControl1.setMeterColor(0x80FF80);
  CpuUsageControl1.setMeterFont(kTahomaBold);

  // Tab 1.
  add(XPFrame3, onPage(8, 8, 602, 170, {.Caption = L"Options", .BackColor = kPageColour, .Font = kTahomaBold}));
  XPFrame3.add(CheckOptionRAM[0], at(12, 24, 200, 20, {.Caption = L"at timed intervals", .BackColor = kPageColour,
                                                      .Font = kTahoma}));
  XPFrame3.add(TimeCombo, at(220, 22, 170, 200, {.Font = kTahoma, .Style = 2}));
  XPFrame3.add(CheckOptionRAM[1], at(12, 52, 320, 20, {.Caption = L"when free RAM drops below certain level",
                                                      .BackColor = kPageColour, .Font = kTahoma}));
  for (int i = 0; i < 5; ++i)
    XPFrame3.add(OptionRAMPercent[static_cast<std::size_t>(i)],
                 at(32 + 72 * i, 78, 64, 20, {.Caption = std::to_wstring(10 * (i + 1)) + L"%",
                                              .BackColor = kPageColour, .Font = kTahoma}));
  XPFrame3.add(Label14, at(12, 114, 170, 16, {.Caption = L"Free Ram before optimize:", .BackColor = kPageColour,
                                             .Font = kTahoma}));
  XPFrame3.add(Label10, at(186, 114, 60, 16, {.Caption = L"", .BackColor = kPageColour, .Font = kTahomaBold}));
  XPFrame3.add(Label15, at(12, 138, 170, 16, {.Caption = L"Free Ram after optimize:", .BackColor = kPageColour,
                                             .Font = kTahoma}));
  XPFrame3.add(Label11, at(186, 138, 60, 16, {.Caption = L"", .BackColor = kPageColour, .Font = kTahomaBold}));
  XPFrame3.add(FlexButton2, at(466, 124, 124, 28, {.Caption = L"Optimize Now", .Font = kTahomaBold, .Style = 3}));
  add(XPFrame4, onPage(8, 186, 602, 102, {.Caption = L"Display Options", .BackColor = kPageColour,
                                          .Font = kTahomaBold}));
  XPFrame4.add(Check1, at(12, 26, 320, 20, {.Caption = L"Start Minimize in System tray", .BackColor = kPageColour,
                                          .Font = kTahoma}));
  XPFrame4.add(Check2, at(12, 56, 320, 20, {.Caption = L"Load on windows Starup", .BackColor = kPageColour,
                                          .Font = kTahoma}));
  XPFrame4.add(FlexButton1, at(466, 40, 124, 28, {.Caption = L"Save", .Font = kTahomaBold, .Style = 3}));

  // Tab 2.
  add(FlexButton3, onPage(16, 16, 200, 28, {.Caption = L"Get Current Processes", .Font = kTahomaBold, .Style = 3}));
  add(DummyButton, {.Left = -3000, .Top = -3000, .Width = 300, .Height = 300});

  add(GlobalTimer, {.Interval = 100, .Enabled = false});
  add(Timer2, {.Interval = 1000, .Enabled = false});
  add(Timer3, {.Interval = 2500, .Enabled = false});
  add(Timer1, {.Interval = 3000, .Enabled = false});

  FlexButton4.onClick = [this] { close(); };
  FlexButton5.onClick = [this] { minimize(); };
  SSTab1.onChange = [this] { showTab(SSTab1.selectedTab()); };
  // Acts on the release of the inner button and asks enabled() itself, so a release before the
  // first memory figures have arrived starts nothing.
  XPButton1.button().onMouseUp = [this](int&, int&, float&, float&) {
    if (XPButton1.enabled()) ManualRun(false);
  };
  FlexButton2.onClick = [this] { ManualRun(true); };
  FlexButton1.onClick = [this] { FlexButton1_Click(); };
  for (int i = 0; i < 2; ++i) CheckOptionRAM[static_cast<std::size_t>(i)].onChange = [this, i] { CheckOptionRAM_Click(i); };
  for (int i = 0; i < 5; ++i) OptionRAMPercent[static_cast<std::size_t>(i)].onClick = [this, i] { OptionRAMPercent_Click(i); };
  TimeCombo.onChange = [this] { TimeCombo_Click(); };
  GlobalTimer.onTimer = [this] { GlobalTimer_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
  Timer3.onTimer = [this] { Timer3_Timer(); };
  Timer1.onTimer = [this] {
    Timer1.setEnabled(false);
    minimize();
  };
}

void MainForm::onLoad() {
  unloaded_ = false;
  setPicture(PictureFile::Load(Module1::ProgramFolder + L"\\memscrub.png"));
  ApplyCaptions();
  CpuUsageControl1.StartMonitor();

  // Threshold freeing on, at the stored choice (10 % when none is stored
  // or it names no option), so that the next Save keeps it; the level of
  // every run.
  CheckOptionRAM[1].setValue(0);
  // Passing through 0 makes this 1 a change whatever the box held before, and the change loads the
  // stored option in CheckOptionRAM_Click.
  CheckOptionRAM[1].setValue(1);
  if (selectedOption() < 0) {
    OptionRAMPercent[0].setValue(true);
    OptionRAMPercent_Click(0);
  }
  level = APIModule::kDefaultLevel;
  for (auto& interval : APIModule::kIntervals) TimeCombo.addItem(interval.text);
  TimeCombo.setListIndex(APIModule::kDefaultInterval);
  TimeCombo_Click();

  // The display options as they are stored, so that Save keeps them.
  auto stored = ModRegistry::LoadDisplayOptions();
  Check1.setValue(stored.startMinimised ? 1 : 0);
  Check2.setValue(stored.loadAtStartup ? 1 : 0);
  // Started minimised, the window stays on the task bar to come back from.
  if (stored.startMinimised) Timer1.setEnabled(true);

  GlobalTimer.setEnabled(true);
  showTab(0);
}

void MainForm::onUnload() {
  // A close during a run arrives from that run's own message pump, so OptimizeMemory and its
  // caller are still on the stack and go on after this returns; the flag tells them that the
  // window is gone.
  unloaded_ = true;
  GlobalTimer.setEnabled(false);
  CpuUsageControl1.StopMonitor();
}

void MainForm::ApplyCaptions() {
  XPFrame1.setCaption(LanguageTable[740]);
  XPButton1.setCaption(LanguageTable[741]);
  Label12.setCaption(LanguageTable[742]);
  Label13.setCaption(LanguageTable[743]);
  XPFrame2.setCaption(LanguageTable[744]);
}

void MainForm::showTab(int tab) {
  // setSelectedTab may raise onChange, which calls showTab again; the test ends that after one
  // round, as the tab then agrees.
  if (SSTab1.selectedTab() != tab) SSTab1.setSelectedTab(tab);
  const std::vector<Control*> pages[3] = {
      {&XPFrame1, &p, &l1, &XPButton1, &Label12, &Label13, &ProgBarXP1, &ProgBarXP2, &XPFrame2, &CpuUsageControl1},
      {&XPFrame3, &CheckOptionRAM[0], &CheckOptionRAM[1], &TimeCombo, &Label14, &Label15, &Label10, &Label11,
       &FlexButton2, &XPFrame4, &Check1, &Check2, &FlexButton1},
      {&FlexButton3}};
  for (auto* c : pages[2]) c->setVisible(tab == 2);
  for (auto* c : pages[1]) c->setVisible(tab == 1);
  for (auto& o : OptionRAMPercent) o.setVisible(tab == 1);
  for (auto* c : pages[0]) c->setVisible(tab == 0);
  // g depends on the run as well as the tab, so coming back to the first tab in mid-run shows the
  // progress again.
  g.setVisible(tab == 0 && running_);
}

void MainForm::GlobalTimer_Timer() {
  // Ten ticks only count and the eleventh refreshes, so at 100 ms a tick the figures renew about
  // every 1.1 seconds.
  if (tickCount_ < 10) {
    ++tickCount_;
    return;
  }
  tickCount_ = 0;
  RefreshMemoryDisplay();
}

void MainForm::RefreshMemoryDisplay() {
  auto figures = APIModule::GetMemoryStatus();
  // Without usable figures everything stays as it was. XPButton1 is thus enabled only once a total
  // above 0 is known, and the share below never divides by zero.
  if (!figures || figures->total <= 0) return;
  total_ = figures->total;
  free_ = figures->free;
  used_ = total_ - free_;
  // The bar counts megabytes; a machine with more than 2^31 of them is
  // shown in a coarser unit.
  int shift = 0;
  while ((total_ >> shift) > 0x7FFFFFFF) ++shift;
  // Total and free are shifted alike, so the bar keeps its proportion: a total of 2^32 needs a
  // shift of 2 and gives a range of 2^30.
  p.setRange(0, static_cast<int>(total_ >> shift));
  p.setValue(static_cast<int>(free_ >> shift));
  freePercent_ = APIModule::FreePercent(free_, total_);
  l1.setCaption(APIModule::MemorySummary(freePercent_, free_, total_));
  XPButton1.setEnabled(true);
  int style = APIModule::BarStyle(free_, total_, barStyle_);
  if (style != barStyle_) {
    barStyle_ = style;
    p.setBarColour(style == 1 ? kBarPlenty : kBarLow);
    p.setState(style == 1 ? 1 : 3);
  }
  const float share = static_cast<float>(free_) / static_cast<float>(total_);
  // This refresh also runs inside a run, through its message pump, so the trigger is told of
  // running_. A manual run has the box switched off meanwhile.
  if (CheckOptionRAM[1].value() == 1 &&
      auto_.due(share, threshold_, running_, platform::system().tickCount())) {
    ProgBarXP1.setValue(freePercent_);
    Label10.setCaption(std::to_wstring(freePercent_));
    StartRun(APIModule::GetFreeTarget(used_, free_, level));
    // Off and on again restarts the 2.5 seconds, so the figures for after the run are read that
    // long after the latest run ended.
    Timer3.setEnabled(false);
    Timer3.setEnabled(true);
  }
}

// Runs started by hand report their end to auto_ too, not just those that the threshold started. A
// direct call of OptimizeMemory does not.
void MainForm::StartRun(std::int64_t target) {
  OptimizeMemory(target);
  auto_.runEnded(platform::system().tickCount());
}

void MainForm::OptimizeMemory(std::int64_t n) {
  if (running_) return;
  // Set before the first message is pumped: a timer or button handled during the run sees it and
  // starts no second one.
  running_ = true;
  lastRunBlocks_ = 0;
  // The bar shows the share made in thousandths: a long run redraws it only
  // when that share moves.
  constexpr int kSteps = 1000;
  g.setRange(0, kSteps);
  g.setValue(0);
  g.setVisible(SSTab1.selectedTab() == 0);
  int step = 0;
  // Messages run between blocks, so the display and the timers go on.
  // Closing the window ends the run and so releases its blocks.
  const Freeing::RunResult run = Freeing::FreeMemory(
      n, blockBytes,
      [this, n, &step](std::int64_t made) {
        lastRunBlocks_ = made;
        // Multiplied before dividing, to keep the thousandths: with n = 4000 the result is 0 up to
        // block 3, 1 at block 4 and 500 at block 2000.
        int now = static_cast<int>(made * kSteps / n);
        if (now != step) g.setValue(step = now);
        platform::pump();
      },
      [this] { return unloaded_; });
  g.setValue(0);
  g.setVisible(false);
  running_ = false;
  ++runs_;
  lastRunBlocks_ = run.made;
  // A whole run beeps; one that ended early keeps what it has to say for
  // the user who started it.
  lastRunSummary_ = Freeing::Summary(run, n, blockBytes);
  if (run.end == Freeing::RunEnd::Whole) MessageBeep(MB_OK);
}

// Returns only when the run is over and the user has closed any message about it. The free
// percentage of the last refresh is put on both tabs first, before the run can change it.
void MainForm::ManualRun(bool switchTab) {
  if (running_) return;
  if (switchTab) showTab(0);
  ProgBarXP1.setValue(freePercent_);
  Label10.setCaption(std::to_wstring(freePercent_));
  DummyButton.setFocus();
  // Threshold freeing rests while the run lasts.
  const bool thresholdWasOn = CheckOptionRAM[1].value() == 1;
  // The change handler clears the option buttons here and, when the box comes back on, selects the
  // stored option and its threshold again. threshold_ itself stays while the box is off.
  if (thresholdWasOn) CheckOptionRAM[1].setValue(0);
  StartRun(APIModule::GetFreeTarget(used_, free_, level));
  Timer3.setEnabled(false);
  Timer3.setEnabled(true);
  if (thresholdWasOn) CheckOptionRAM[1].setValue(1);
  if (!lastRunSummary_.empty() && !unloaded_)
    platform::messageBox(lastRunSummary_, L"", platform::kMbOk | platform::kMbIconInformation);
}

// Runs once for a finished run. In 2.5 seconds the display has refreshed about twice, so
// freePercent_ is by then a figure from after the run.
void MainForm::Timer3_Timer() {
  ProgBarXP2.setValue(freePercent_);
  Label11.setCaption(std::to_wstring(freePercent_));
  Timer3.setEnabled(false);
}

void MainForm::CheckOptionRAM_Click(int index) {
  if (index == 0) {
    if (CheckOptionRAM[0].value() == 1) {
      Timer2.setEnabled(true);
    } else {
      Timer2.setEnabled(false);
      timed_.reset();
    }
    return;
  }
  if (CheckOptionRAM[1].value() == 1) {
    // The stored choice comes back; one outside 0 to 4 selects nothing and
    // leaves the threshold as it was.
    int option = ModRegistry::StoredThresholdOption();
    if (option >= 0 && option < 5) {
      OptionRAMPercent[static_cast<std::size_t>(option)].setValue(true);
      OptionRAMPercent_Click(option);
    }
  } else {
    for (auto& o : OptionRAMPercent) o.setValue(false);
  }
}

// index must be 0 to 4, as the buttons and both direct calls give it; it is not checked here. The
// new threshold holds from the next refresh, but goes to the registry only with Save.
void MainForm::OptionRAMPercent_Click(int index) {
  threshold_ = APIModule::kThresholds[static_cast<std::size_t>(index)];
}

void MainForm::TimeCombo_Click() {
  int i = TimeCombo.listIndex();
  if (i >= 0 && i < static_cast<int>(APIModule::kIntervals.size()))
    timed_.setInterval(APIModule::kIntervals[static_cast<std::size_t>(i)].seconds);
}

// Timed freeing counts whole seconds; a run started at the interval switches
// to the first tab, and the count starts again when it has ended.
void MainForm::Timer2_Timer() {
  if (CheckOptionRAM[0].value() != 1) {
    Timer2.setEnabled(false);
    return;
  }
  // Asked once a tick, and told whether a run is in progress; until it answers true, the tick ends
  // here.
  if (!timed_.secondPassed(running_)) return;
  ManualRun(true);
  timed_.runDone();
}

// With none selected it gives -1, which onLoad turns into the first option and FlexButton1_Click
// passes on to SaveOptions as it is. Switching the threshold box off leads to this, since it
// clears all five.
int MainForm::selectedOption() const {
  for (int i = 0; i < 5; ++i)
    if (OptionRAMPercent[static_cast<std::size_t>(i)].value()) return i;
  return -1;
}

void MainForm::FlexButton1_Click() {
  // The two display options and the threshold option are handed over; the timed interval and its
  // box are not. The result lists the names that could not be written, and an empty list ends
  // without a message.
  const auto failed = ModRegistry::SaveOptions(Check1.value(), Check2.value(), selectedOption(),
                                               ModRegistry::RunCommand(Module1::ProgramFolder, Module1::kProgramName));
  if (failed.empty()) return;
  // A refused write (no rights for the machine's keys) is named, so the
  // user does not take the options for saved.
  std::wstring text = L"These settings could not be saved:";
  for (auto& name : failed) text += L"\r\n" + name;
  platform::messageBox(text, L"", platform::kMbOk | platform::kMbIconError);
}
