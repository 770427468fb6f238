#pragma once
// netboost's progress window: it carries out an Optimize plan a few writes
// at a time, its bar following the writes, and closes when the last one is
// done. Closing it early still finishes the plan.

#include <vector>

#include "forms/Controls.h"
#include "forms/Drawn.h"
#include "forms/Form.h"
#include "forms/Timer.h"
#include "netboost/core/Optimizer.h"

class ProcessingForm : public forms::Form {
 public:
  explicit ProcessingForm(std::vector<SpeedTables::Write> plan);

  forms::ProgressBar ProgressBar1;
  forms::Label Label1;
  forms::Timer Timer1;

  const Optimizer::Outcome& Outcome() const { return outcome_; }

 protected:
  bool onQueryUnload() override;

 private:
  void Timer1_Timer();
  void runSteps(std::size_t count);

  std::vector<SpeedTables::Write> plan_;
  std::size_t done_ = 0;
  Optimizer::Outcome outcome_;
};
