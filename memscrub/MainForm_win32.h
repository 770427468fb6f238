#pragma once
// memscrub's one window: free memory and the processor load on the first
// tab, the freeing options and display options on the second, and the
// freeing run with its three starts (the Optimize Now buttons, free memory
// below a threshold, a timed interval).

#include <array>
#include <cstdint>

#include "forms/Controls.h"
#include "forms/CommonControls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "memscrub/CpuUsageControl_win32.h"
#include "memscrub/core/Freeing.h"

class MainForm : public forms::Form {
 public:
  MainForm();

  forms::FlexButtonControl FlexButton4;  // close
  forms::FlexButtonControl FlexButton5;  // minimise
  forms::TabStrip SSTab1;
  // Tab 0, "Current Ram".
  forms::Frame XPFrame1;
  forms::ProgressBar p, g;
  forms::Label l1;
  forms::FlexButtonControl XPButton1;
  forms::Label Label12, Label13;
  forms::ProgressBar ProgBarXP1, ProgBarXP2;
  forms::Frame XPFrame2;
  CpuUsageControl CpuUsageControl1;
  // Tab 1, " Options".
  forms::Frame XPFrame3;
  std::array<forms::CheckBox, 2> CheckOptionRAM;
  forms::ComboBox TimeCombo;
  std::array<forms::OptionButton, 5> OptionRAMPercent;
  forms::Label Label14, Label15, Label10, Label11;
  forms::FlexButtonControl FlexButton2;
  forms::Frame XPFrame4;
  forms::CheckBox Check1, Check2;
  forms::FlexButtonControl FlexButton1;  // Save
  // Tab 2, "Current Processes".
  forms::FlexButtonControl FlexButton3;
  // Takes the focus when a run starts.
  forms::Button DummyButton;

  forms::Timer GlobalTimer, Timer2, Timer3, Timer1;

  // The figures of the last display step, in MB.
  std::int64_t total() const { return total_; }
  std::int64_t free() const { return free_; }
  int level = 20;
  float threshold() const { return threshold_; }
  bool running() const { return running_; }
  // Runs done so far, and blocks made by the last one.
  int runs() const { return runs_; }
  std::int64_t lastRunBlocks() const { return lastRunBlocks_; }
  // The size of one block of a freeing run; a test makes it small.
  std::size_t blockBytes = Freeing::kBlockBytes;
  // The free share of the last display step, as the threshold test reads it.
  const Freeing::TimedTrigger& timed() const { return timed_; }

  void ApplyCaptions();
  void RefreshMemoryDisplay();
  void OptimizeMemory(std::int64_t n);
  void showTab(int tab);

 protected:
  void onLoad() override;
  void onUnload() override;

 private:
  void GlobalTimer_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  void ManualRun(bool switchTab);
  void StartRun(std::int64_t target);
  void CheckOptionRAM_Click(int index);
  void OptionRAMPercent_Click(int index);
  void TimeCombo_Click();
  void FlexButton1_Click();
  int selectedOption() const;

  std::int64_t total_ = 0, free_ = 0, used_ = 0;
  float threshold_ = 0.1f;
  int tickCount_ = 0;
  int barStyle_ = 0;
  int freePercent_ = 0;  // the last free percentage shown
  bool running_ = false;
  bool unloaded_ = false;  // the window has closed: a run in progress stops
  int runs_ = 0;
  std::int64_t lastRunBlocks_ = 0;
  std::wstring lastRunSummary_;  // of a run that ended before its target
  Freeing::AutoTrigger auto_;
  Freeing::TimedTrigger timed_;
};
