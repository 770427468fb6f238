// The themed button's painter: the rounded window shape, the choice of the
// look, the gradient primitives, and the icon and caption on top.
#include <algorithm>
#include <cmath>

#include "common/Twips.h"
#include "suitehub/imaging/ThemeButton.h"
#include "suitehub/imaging/ThemeButtonSteps.h"

using Twips::roundHalfEven;
using namespace theme_steps;

namespace {

// The region the system makes for a rounded rectangle (l, t)-(r, b), right
// and bottom excluded, with corner ellipses ew by eh.
ThemeRegion roundRect(int width, int height, int l, int t, int r, int b, int ew, int eh) {
  ThemeRegion region{width, height, std::vector<std::uint8_t>(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0))};
  if (r <= l || b <= t) return region;
  double ax = std::clamp(ew, 0, r - l) / 2.0, ay = std::clamp(eh, 0, b - t) / 2.0;
  for (int y = std::max(t, 0); y < std::min(b, height); ++y)
    for (int x = std::max(l, 0); x < std::min(r, width); ++x) {
      bool in = true;
      if (ax > 0 && ay > 0) {
        double px = x + 0.5, py = y + 0.5;
        double cx = std::clamp(px, l + ax, r - ax), cy = std::clamp(py, t + ay, b - ay);
        double nx = (px - cx) / ax, ny = (py - cy) / ay;
        in = nx * nx + ny * ny <= 1.0;
      }
      if (in) region.bits[static_cast<size_t>(y) * width + x] = 1;
    }
  return region;
}

// A one-pixel outline of the rounded rectangle, no fill: the pixels of its
// region that touch the outside.
void roundOutline(PixelCanvas& canvas, int l, int t, int r, int b, int e, std::uint32_t colour) {
  int width = canvas.width(), height = canvas.height();
  // The region is made over the rectangle itself so that edges beyond the
  // surface still count as edges.
  int w = r - l, h = b - t;
  if (w <= 0 || h <= 0) return;
  ThemeRegion region = roundRect(w, h, 0, 0, w, h, e, e);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!region.contains(x, y)) continue;
      bool edge = !region.contains(x - 1, y) || !region.contains(x + 1, y) || !region.contains(x, y - 1) ||
                  !region.contains(x, y + 1);
      if (edge && l + x < width && t + y < height) canvas.set(l + x, t + y, colour);
    }
}

// A two-colour gradient over columns l..r-1 and rows t..b-1: the first
// colour at the top (or left) row, each channel moving linearly towards the
// second colour in steps of 1/256.
void gradient(PixelCanvas& canvas, int l, int t, int r, int b, bool vertical, std::uint32_t c1, std::uint32_t c2) {
  if (r <= l || b <= t) return;
  int span = vertical ? b - t : r - l;
  auto ch = [span](int a, int z, int i) { return ((a << 8) + ((z - a) << 8) * i / span) >> 8; };
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) {
      int i = vertical ? y - t : x - l;
      canvas.set(x, y, ThemeButton::rgb(ch(redOf(c1), redOf(c2), i), ch(greenOf(c1), greenOf(c2), i),
                                        ch(blueOf(c1), blueOf(c2), i)));
    }
}

// Entries 0..n running from start to end; a 32-bit float step, each entry
// rounded half to even.
std::vector<std::uint32_t> colourRamp(int n, std::uint32_t start, std::uint32_t end) {
  std::vector<std::uint32_t> ramp(static_cast<size_t>(n) + 1);
  auto channel = [n](int s, int e, int i) {
    float step = (e - s == 0 || n == 0) ? 0.0f : static_cast<float>(e - s) / static_cast<float>(n);
    return std::clamp(roundHalfEven(s + static_cast<double>(step) * i), 0, 255);
  };
  for (int i = 0; i <= n; ++i)
    ramp[i] = ThemeButton::rgb(channel(redOf(start), redOf(end), i), channel(greenOf(start), greenOf(end), i),
                               channel(blueOf(start), blueOf(end), i));
  return ramp;
}

}  // namespace

void ThemeButton::DrawGradientFourColour(PixelCanvas& canvas, int left, int top, int width, int height,
                                         std::uint32_t topLeft, std::uint32_t topRight, std::uint32_t bottomLeft,
                                         std::uint32_t bottomRight) const {
  if (width < 1 || height < 1) return;
  auto leftEdge = colourRamp(height, topLeft & 0xFFFFFF, bottomLeft & 0xFFFFFF);
  auto rightEdge = colourRamp(height, topRight & 0xFFFFFF, bottomRight & 0xFFFFFF);
  for (int i = 0; i < height; ++i) {
    auto row = colourRamp(width, leftEdge[i], rightEdge[i]);
    for (int j = 0; j < width; ++j) canvas.set(left + j, top + i, row[j]);
  }
}

void ThemeButton::paintLook(Look look) {
  auto R = [this](const Lin& v) { return roundHalfEven(v.at(W_, H_)); };
  for (const Step& s : stepsFor(Theme_, look)) {
    switch (s.kind) {
      case Kind::Vertical:
      case Kind::Horizontal:
        gradient(Image_, R(s.a), R(s.b), R(s.c), R(s.d), s.kind == Kind::Vertical, s.c1, s.c2);
        break;
      case Kind::FourCorner:
        DrawGradientFourColour(Image_, R(s.a), R(s.b), R(s.c), R(s.d), s.c1, s.c2, s.c3, s.c4);
        break;
      case Kind::Outline:
        TextColour_ = s.c1;
        roundOutline(Image_, R(s.a), R(s.b), R(s.c), R(s.d), RoundedValue_, s.c1);
        break;
      case Kind::Line: {
        int x1 = R(s.a), y1 = R(s.b), x2 = R(s.c), y2 = R(s.d);
        // Horizontal or vertical, the end point left out.
        if (x1 == x2 && y1 == y2) break;
        if (y1 == y2)
          for (int x = std::min(x1, x2 + 1); x <= std::max(x1, x2 - 1); ++x) Image_.set(x, y1, s.c1);
        else if (x1 == x2)
          for (int y = std::min(y1, y2 + 1); y <= std::max(y1, y2 - 1); ++y) Image_.set(x1, y, s.c1);
        break;
      }
      case Kind::Pixel: Image_.set(R(s.a), R(s.b), s.c1); break;
      case Kind::Background:
        BackColour_ = s.c1;
        Image_.fill({0, 0, W_, H_}, s.c1);
        break;
    }
  }
}

void ThemeButton::PaintButton() {
  ++Paints_;
  if (RoundedValue_ < 1) RoundedValue_ = 1;
  Region_ = roundRect(W_, H_, 0, 0, W_, H_, RoundedValue_ - 1, RoundedValue_ - 1);
  applyRegion(Region_);
  if (Theme_ >= 1 && Theme_ <= 9) {
    if (!Enabled_) {
      paintLook(Look::Disabled);
      DrawIcon();
      TextColour_ = CaptionDisableColor_;
    } else {
      paintLook(Look::Normal);
      Look over = look();
      if (over != Look::Normal) paintLook(over);
      if ((over == Look::Focus && FocusDottedRect_) || (over == Look::Pressed && HasFocus_ && FocusDottedRect_))
        DrawFocusDots();
      DrawIcon();
      TextColour_ = ForeColor_;
    }
    DrawCaption(Caption_, CaptionAlignment_);
  } else if (IsMouseOver_ && FocusDottedRect_) {
    DrawFocusDots();
  }
  presentNow();
}
