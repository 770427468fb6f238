#pragma once
// The CPU meter: samples the processor load twice a second and shows it as
// a meter of thirteen segments, the number under it, and a scrolling graph
// of the last 100 samples on a grid.

#include <functional>
#include <string>

#include "forms/MousePointer.h"
#include "forms/UserControl.h"
#include "memscrub/core/CpuUsage.h"

class CpuUsageControl : public forms::UserControl {
 public:
  static constexpr int kRefreshMs = 500;
  // The inner parts, in twips: the meter with the number under it, and the
  // graph beside it (the two overlap by two pixels). The control is always
  // as wide as both and as high as the meter.
  static constexpr int kMeterWidth = 990, kMeterHeight = 1095, kGraphLeft = 960, kGraphWidth = 3615;
  static constexpr int kNumberWidth = 930, kNumberHeight = 255;
  // The part under the mouse, whose own coordinates a mouse event carries:
  // the meter and the number in pixels (the number's from its own top
  // left), the graph in its units of 0 to 100 each way.
  enum class Part { None, Meter, Number, Graph };
  struct MouseArgs {
    int Button = 0;  // 1 left, 2 right, 4 middle (a mask while moving)
    int Shift = 0;   // 1 shift, 2 control, 4 alt
    float X = 0, Y = 0;
    Part part = Part::None;
  };

  CpuUsageControl();

  void StartMonitor();
  void StopMonitor();
  // "Windows NT" on the NT family, else "Windows 9x".
  static std::wstring SystemName();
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

  // The pointer over the control (forms/MousePointer.h numbers; 99 shows
  // MouseIcon).
  int MousePointer() const { return pointer_.mousePointer(); }
  void setMousePointer(int pointer) { pointer_.setMousePointer(pointer); }
  const Picture& MouseIcon() const { return pointer_.mouseIcon(); }
  void setMouseIcon(Picture icon) { pointer_.setMouseIcon(std::move(icon)); }

  // Where meter segment k (0 the top one) lies in the control, in pixels.
  static RECT segmentStrip(int k);

  // Which part a point of the control (pixels) falls on, and the point in
  // that part's own coordinates.
  MouseArgs partAt(int x, int y) const;

  // onClick (the control's click) and onDblClick come from the three
  // parts; the mouse events carry the part's own coordinates.
  std::function<void()> onChange, onStarted, onStopped, onDblClick;
  std::function<void(const MouseArgs&)> onMouseDown, onMouseMove, onMouseUp;

 protected:
  void enabledChanged() override;
  void ucPaint(HDC dc) override;
  void ucTick() override;
  void ucCreated() override;
  void ucResize() override;
  void ucClick() override;
  void ucDblClick() override;
  void ucMouseDown(int button, int shift, int x, int y) override;
  void ucMouseMove(int button, int shift, int x, int y) override;
  void ucMouseUp(int button, int shift, int x, int y) override;
  HCURSOR ucCursor() override { return pointer_.cursor(); }

 private:
  void Tick();
  // Draws `v` and appends it to the history.
  void DrawUsage(int v);
  void setUsageText(int v);
  void paintMeter(HDC dc, SIZE size);
  void paintGraph(HDC dc, RECT area);
  void raiseMouse(const std::function<void(const MouseArgs&)>& event, int button, int shift, int x, int y);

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
  forms::PointerChoice pointer_;
  // Where the last left press fell: a click counts on a part only.
  bool pressOnPart_ = false;
};
