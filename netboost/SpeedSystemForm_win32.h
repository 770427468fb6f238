#pragma once
// netboost's main window: seventeen system tweaks and seven network tweaks
// as check boxes, the connection-type presets, "Windows Default" and the
// Optimize button. Optimize first saves the values it will change, then
// writes them behind its progress window and says what came of it; closing
// the window afterwards (other than by its close glyph) offers a restart.

#include <array>
#include <string>

#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/FlexButtonControl.h"
#include "forms/Form.h"
#include "netboost/core/SpeedTables.h"
#include "regscrub/controls/GradientButton_win32.h"

class SpeedSystemForm : public forms::Form {
 public:
  SpeedSystemForm();

  forms::FlexButtonControl FlexButton1, FlexButton2;
  forms::GradientButtonControl OptSystemCB;
  forms::Label ResetCounterL;
  forms::Label Label1, Label2, Label5;
  forms::Line Line1;
  forms::CheckBox EndHungUPCheck, EnaUDMA66Check, OptNetConCheck, UnloadDllMemCheck, SpeedUpWinRefreshCheck,
      SpeedUpBrowsRemoteCheck, SpeedUpNetPagesCheck, SpeedUpShutDownCheck, SpeedUpMenuCheck, BootUPWinPrefetchCheck;
  forms::CheckBox Check1, Check2, Check3, Check4, Check6, Check7, Check8;
  forms::TextBox Text1, Text2;
  forms::Image Image1;
  forms::Label Label3;
  forms::ComboBox Combo1;
  forms::CheckBox Check9, Check10, Check11, Check12, Check13, Check14, Check15;
  forms::TextBox Text3;

  void ApplyCaptions();
  // The boxes as they stand, and back.
  SpeedTables::Settings Settings();
  void SetSettings(const SpeedTables::Settings& s);
  // Optimize: saves the old values, writes the plan, reports.
  void Optimize();
  void WindowsDefault();

  bool RestartFlag() const { return restartFlag_; }
  // The file that the last Optimize saved the old values into.
  const std::wstring& LastBackup() const { return lastBackup_; }

 protected:
  void onLoad() override;
  bool onQueryUnload() override;

 private:
  forms::CheckBox& box(SpeedTables::Box b) const { return *boxes_[b]; }
  void Combo1_Click();
  void networkBoxChanged();

  std::array<forms::CheckBox*, SpeedTables::kBoxCount> boxes_{};
  bool restartFlag_ = false;
  bool running_ = false;
  std::wstring lastBackup_;
};
