/*
 * Applies a list of registry writes from a timer, a few per tick, so that the window can repaint
 * between batches, and gathers the results in outcome_. done_ counts the writes already applied;
 * the timer and the unload path both go on from it, so no write runs twice.
 */
#include "netboost/ProcessingForm_win32.h"

#include "forms/Window.h"

using namespace forms;

namespace {
// Writes per tick: a run of some seventy writes shows its progress for
// about a second.
constexpr std::size_t kStepsPerTick = 4;
}  // namespace

ProcessingForm::ProcessingForm(std::vector<SpeedTables::Write> plan) : plan_(std::move(plan)) {
  Caption = L"Processing Please Wait.....";
  BorderStyle = Border::Dialog;
  ShowInTaskbar = false;
  MinButton = false;
  fitClientArea(*this, 4800, 1440, false);
  add(ProgressBar1, {.Left = 120, .Top = 480, .Width = 4575, .Height = 375, .Min = 0, .Max = 100});
  add(Label1, {.Left = 120, .Top = 960, .Width = 4575, .Height = 375, .Caption = L"Processing Please Wait.....",
               .Font = FontSpec{.name = L"Arial", .size = 9.75, .bold = true}, .Alignment = 2});
  add(Timer1, {.Interval = 60});
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

void ProcessingForm::runSteps(std::size_t count) {
  for (std::size_t n = 0; n < count && done_ < plan_.size(); ++n, ++done_)
    Optimizer::Count(outcome_, plan_[done_], Optimizer::Apply(plan_[done_]));
  // An empty plan shows a full bar, which also avoids dividing by zero. With 70 writes the first
  // tick gives 4 * 100 / 70 = 5.
  ProgressBar1.setValue(plan_.empty() ? 100 : static_cast<int>(done_ * 100 / plan_.size()));
}

void ProcessingForm::Timer1_Timer() {
  if (done_ >= plan_.size()) {
    Timer1.setEnabled(false);
    close();
    return;
  }
  runSteps(kStepsPerTick);
}

bool ProcessingForm::onQueryUnload() {
  // A plan is never left half done.
  Timer1.setEnabled(false);
  runSteps(plan_.size());
  return true;
}
