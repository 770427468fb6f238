/*
 * Samples the processor load on a timer and paints it as a segment meter, a percentage and a curve
 * inside one window. StartMonitor needs that window, so a start asked for earlier is remembered
 * and made once the window exists. A good sample goes into the history for the curve and into
 * shown_ for the meter and number, and the window is invalidated; painting only reads that state.
 * A failed sample, StopMonitor or disabling the control stops the ticks until StartMonitor runs
 * again. Mouse points are first mapped to a part, and points on no part raise no event.
 */
#include "memscrub/CpuUsageControl_win32.h"

#include <algorithm>

#include "common/Twips.h"
#include "platform/winfacts.h"

using namespace forms;

namespace {

// The inner parts in pixels (the class holds them in twips).
constexpr int kMeterWidthPx = CpuUsageControl::kMeterWidth / Twips::kTwipsPerPixel;
constexpr int kMeterHeightPx = CpuUsageControl::kMeterHeight / Twips::kTwipsPerPixel;
constexpr int kGraphLeftPx = CpuUsageControl::kGraphLeft / Twips::kTwipsPerPixel;
constexpr int kGraphWidthPx = CpuUsageControl::kGraphWidth / Twips::kTwipsPerPixel;
constexpr int kNumberWidthPx = CpuUsageControl::kNumberWidth / Twips::kTwipsPerPixel;
constexpr int kNumberHeightPx = CpuUsageControl::kNumberHeight / Twips::kTwipsPerPixel;

class Pen {
 public:
  Pen(HDC dc, COLORREF c) : dc_(dc), pen_(CreatePen(PS_SOLID, 1, c)), old_(SelectObject(dc, pen_)) {}
  ~Pen() {
    // The old pen goes back first, because GDI must not delete a pen that is still selected into a
    // device context.
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

}  // namespace

// Segment k is a strip 51 pixels wide and 2 high, 3 pixels below the one
// above it, whatever the control's height.
RECT CpuUsageControl::segmentStrip(int k) { return RECT{5, 5 + 3 * k, 56, 7 + 3 * k}; }

namespace {

void line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

}  // namespace

CpuUsageControl::CpuUsageControl() { history_.clear(); }

std::wstring CpuUsageControl::SystemName() {
  return platform::windowsVersion().platformId == platform::kPlatformNt ? L"Windows NT" : L"Windows 9x";
}

// Whatever size the host gives, the control takes the size of its parts
// again.
void CpuUsageControl::ucResize() {
  // This makes 66 + 241 = 307 pixels by 73. The graph itself ends at 64 + 241 = 305, so the last
  // two columns belong to no part.
  const int width = kMeterWidthPx + kGraphWidthPx, height = kMeterHeightPx;
  if (Twips::toPixels(width_) == width && Twips::toPixels(height_) == height) return;
  move(left_, top_, Twips::fromPixels(width), Twips::fromPixels(height));
}

CpuUsageControl::MouseArgs CpuUsageControl::partAt(int x, int y) const {
  MouseArgs at;
  if (y < 0 || y >= kMeterHeightPx || x < 0) return at;
  // The graph lies over the meter where the two overlap.
  if (x >= kGraphLeftPx && x < kGraphLeftPx + kGraphWidthPx) {
    at.part = Part::Graph;
    at.X = (x - kGraphLeftPx) * 100.0f / kGraphWidthPx;
    at.Y = y * 100.0f / kMeterHeightPx;
  } else if (x < kMeterWidthPx) {
    // The number takes the bottom 17 of 73 rows, from row 56: point (10, 60) is on it with Y = 4,
    // while (10, 50) is on the meter with Y = 50.
    const int numberTop = kMeterHeightPx - kNumberHeightPx;
    const bool onNumber = x < kNumberWidthPx && y >= numberTop;
    at.part = onNumber ? Part::Number : Part::Meter;
    at.X = static_cast<float>(x);
    at.Y = static_cast<float>(onNumber ? y - numberTop : y);
  }
  return at;
}

void CpuUsageControl::raiseMouse(const std::function<void(const MouseArgs&)>& event, int button, int shift, int x,
                                 int y) {
  MouseArgs at = partAt(x, y);
  if (at.part == Part::None || !event) return;
  at.Button = button;
  at.Shift = shift;
  event(at);
}

void CpuUsageControl::ucMouseDown(int button, int shift, int x, int y) {
  // Only a left press updates the flag, so a right press leaves it alone. A click is judged by
  // where the press fell, not by where the button came up.
  if (button == 1) pressOnPart_ = partAt(x, y).part != Part::None;
  raiseMouse(onMouseDown, button, shift, x, y);
}

void CpuUsageControl::ucMouseMove(int button, int shift, int x, int y) { raiseMouse(onMouseMove, button, shift, x, y); }

void CpuUsageControl::ucMouseUp(int button, int shift, int x, int y) { raiseMouse(onMouseUp, button, shift, x, y); }

void CpuUsageControl::ucClick() {
  if (pressOnPart_ && onClick) onClick();
}

void CpuUsageControl::ucDblClick() {
  if (pressOnPart_ && onDblClick) onDblClick();
}

void CpuUsageControl::ucCreated() {
  if (startWhenCreated_) {
    // Cleared before the call, so a window created again does not start the monitor by itself.
    startWhenCreated_ = false;
    StartMonitor();
  }
}

void CpuUsageControl::StartMonitor() {
  if (!hwnd()) {
    startWhenCreated_ = true;
    return;
  }
  // The first sample measures from this baseline; the meter shows 0 until
  // then rather than a load that nothing measured.
  sampler_.start();
  if (onStarted) onStarted();
  running_ = true;
  startTick(kRefreshMs);
  Tick();
}

void CpuUsageControl::StopMonitor() {
  stopTick();
  running_ = false;
  history_.clear();
  setUsageText(0);
  DrawUsage(0);
  if (onStopped) onStopped();
}

void CpuUsageControl::ucTick() { Tick(); }

void CpuUsageControl::Tick() {
  current_ = sampler_.sample();
  ++samples_;
  // A failed sample counts in samples_ but adds nothing to the history, and neither onChange nor
  // onStopped is raised. PercentUsed() then gives -1 while the number shows 0%.
  if (current_ == -1) {
    stopTick();
    running_ = false;
    setUsageText(0);
    InvalidateRect(hwnd(), nullptr, FALSE);
    return;
  }
  // Read before setUsageText overwrites shown_; two equal samples in a row raise no onChange.
  int previous = shown_;
  DrawUsage(current_);
  setUsageText(current_);
  if (previous != current_ && onChange) onChange();
}

void CpuUsageControl::setUsageText(int v) {
  shown_ = v;
  usageText_ = std::to_wstring(v) + L"%";
}

void CpuUsageControl::DrawUsage(int v) {
  history_.push(v);
  if (hwnd()) InvalidateRect(hwnd(), nullptr, FALSE);
}

// DrawUsage serves here to repaint: it appends a 0 to the history but leaves shown_, and so the
// meter and the number, as they are.
void CpuUsageControl::setBarColor(Colour c) {
  barColor_ = c;
  DrawUsage(0);
}

void CpuUsageControl::setMeterColor(Colour c) {
  meterColor_ = c;
  DrawUsage(0);
}

void CpuUsageControl::setMeterFont(FontSpec font) {
  meterFont_ = std::move(font);
  DrawUsage(0);
}

// Enabling the control again leaves the timer stopped until StartMonitor is called. shown_ keeps
// the last number, which is painted in grey while disabled.
void CpuUsageControl::enabledChanged() {
  UserControl::enabledChanged();
  if (!enabled() && running_) {
    stopTick();
    running_ = false;
  }
  DrawUsage(0);
}

void CpuUsageControl::ucPaint(HDC target) {
  SIZE size = clientSize();
  if (size.cx <= 0 || size.cy <= 0) return;
  // Drawn off screen first: the graph is cleared and redrawn twice a second.
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, size.cx, size.cy);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, size.cx, size.cy};
  HBRUSH back = CreateSolidBrush(resolveColour(enabled() ? backColor() : systemColour(COLOR_BTNFACE)));
  FillRect(dc, &all, back);
  DeleteObject(back);
  paintMeter(dc, size);
  paintGraph(dc, RECT{kGraphLeftPx, 0, std::min<int>(kGraphLeftPx + kGraphWidthPx, size.cx), size.cy});
  BitBlt(target, 0, 0, size.cx, size.cy, dc, 0, 0, SRCCOPY);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void CpuUsageControl::paintMeter(HDC dc, SIZE size) {
  const int v = shown_;
  const COLORREF lit = resolveColour(meterColor_), unlit = resolveColour(barColor_),
                 grey = GetSysColor(COLOR_GRAYTEXT);
  for (int k = 0; k < CpuUsage::kSegments; ++k) {
    COLORREF c = !enabled() ? grey : CpuUsage::SegmentLit(v, k) ? lit : unlit;
    RECT r = segmentStrip(k);
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  RECT text{0, size.cy - kNumberHeightPx, kNumberWidthPx, size.cy};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled() ? resolveColour(meterColor_) : grey);
  HGDIOBJ oldFont = SelectObject(dc, fontHandle(meterFont_));
  DrawTextW(dc, usageText_.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, oldFont);
}

void CpuUsageControl::paintGraph(HDC dc, RECT area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  if (w <= 0 || h <= 0) return;
  // The graph's own scale: 100 by 100 units, y from the top.
  auto x = [&](int units) { return area.left + units * (w - 1) / 100; };
  auto y = [&](int units) { return area.top + units * (h - 1) / 100; };
  {
    Pen grid(dc, enabled() ? resolveColour(barColor_) : GetSysColor(COLOR_GRAYTEXT));
    for (int k = 1; k <= 10; ++k) {
      // Rows run at 14, 28 and so on to 98, since 14 * 8 = 112 is off the scale. The + 1 makes up
      // for the end pixel that LineTo leaves out.
      if (14 * k <= 100) line(dc, x(0), y(14 * k), x(100) + 1, y(14 * k));
      line(dc, x(10 * k), y(0), x(10 * k), y(100) + 1);
    }
  }
  // Disabled, the curve takes the same button-face colour as the background from ucPaint, so it
  // shows only where it crosses the grid.
  Pen curve(dc, enabled() ? resolveColour(meterColor_) : GetSysColor(COLOR_BTNFACE));
  for (int i = 0; i < CpuUsage::kHistory - 1; ++i) {
    // A load of 100 gives 5, 50 gives 55, and 0 gives 105, which min brings back to 100 below.
    int a = 105 - history_.at(i), b = 105 - history_.at(i + 1);
    // Loads of 5 and less lie on the bottom edge.
    line(dc, x(i), y(std::min(a, 100)), x(i + 1), y(std::min(b, 100)));
  }
}
