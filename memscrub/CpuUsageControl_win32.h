#pragma once
// The CPU meter: samples the processor load twice a second and shows it as
// a meter of thirteen segments, the number under it, and a scrolling graph
// of the last 100 samples on a grid.

#include <functional>
#include <string>

#include "forms/UserControl.h"
#include "memscrub/core/CpuUsage.h"

class CpuUsageControl : public forms::UserControl {
 public:
  static constexpr int kRefreshMs = 500;

  CpuUsageControl();

  void StartMonitor();
  void StopMonitor();
  // The last sample; -1 after a failed one.
  int PercentUsed() const { return current_; }
  bool Actived() const { return running_; }
  // Samples taken since the control was made.
  int samples() const { return samples_; }
  // The number under the meter, "37%".
  const std::wstring& UsageText() const { return usageText_; }
  const CpuUsage::History& History() const { return history_; }

  forms::Colour BarColor() const { return barColor_; }
  void setBarColor(forms::Colour c);
  // The meter's lit segments, the number and the curve.
  void setMeterColor(forms::Colour c);
  void setMeterFont(FontSpec font);

  std::function<void()> onChange, onStarted, onStopped;

 protected:
  void enabledChanged() override;
  void ucPaint(HDC dc) override;
  void ucTick() override;
  void ucCreated() override;

 private:
  void Tick();
  // Draws `v` and appends it to the history.
  void DrawUsage(int v);
  void setUsageText(int v);
  void paintMeter(HDC dc, SIZE size);
  void paintGraph(HDC dc, RECT area);

  CpuUsage::Sampler sampler_;
  CpuUsage::History history_;
  int current_ = 0;
  int samples_ = 0;
  int shown_ = 0;
  bool running_ = false;
  bool startWhenCreated_ = false;
  std::wstring usageText_ = L"0%";
  forms::Colour barColor_ = 0x808080;
  forms::Colour meterColor_ = 0x00FF00;
  FontSpec meterFont_{.name = L"Arial", .size = 9.75, .bold = true};
};
