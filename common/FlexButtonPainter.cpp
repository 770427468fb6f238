// How a FlexButton paints: working colours, window shape, caption and
// picture layout, the drawing primitives and each style's looks. Drawing
// follows the system's pixel rules: lines leave out their end point, frames
// are one pixel wide, fills leave out the right and bottom edges.
#include <cmath>
#include <cstdlib>

#include "common/FlexButton.h"
#include "common/Twips.h"

namespace {
constexpr std::uint32_t rgb(int r, int g, int b) { return FlexButton::rgb(r, g, b); }

// Step i of a gradient whose height spreads `span` shades: -(span / H * i)
// in single precision, rounded half to even.
int gradientStep(float span, int height, int i) {
  float s = span / static_cast<float>(height);
  return Twips::roundHalfEven(-static_cast<double>(s * static_cast<float>(i)));
}
}  // namespace

// --- colours ----------------------------------------------------------------

std::uint32_t FlexButton::NudgeColor(std::uint32_t colour, int amount, bool proportional) const {
  if (SoftBevel_) amount /= 2;
  int r = redOf(colour) + amount, g = greenOf(colour) + amount, b = blueOf(colour);
  b = proportional ? b + (b * amount) / 192 : b + amount;
  auto clamp = [amount](int x) {
    if (amount > 0 && x > 255) return 255;
    if (amount < 0 && x < 0) return 0;
    return x;
  };
  return static_cast<std::uint32_t>(clamp(r) + 256 * clamp(g) + 65536 * clamp(b));
}

std::uint32_t FlexButton::PaleColor(std::uint32_t colour, int floor) {
  auto pale = [floor](int x) { return std::min(255, floor + ((255 - floor) * x) / 255); };
  return rgb(pale(redOf(colour)), pale(greenOf(colour)), pale(blueOf(colour)));
}

std::uint32_t FlexButton::ResolveColor(std::uint32_t ole) const {
  if (ole & kSystemColour) return systemColour(static_cast<int>(ole & 0xFF)) & 0xFFFFFF;
  return ole & 0xFFFFFF;
}

void FlexButton::DeriveColors() {
  auto N = [this](std::uint32_t c, int k) { return NudgeColor(c, k, false); };
  WorkingColours& c = C_;
  switch (ColorScheme_) {
    case 2:
      c.FaceRGB = ResolveColor(BackColor_);
      c.ShadowRGB = N(c.FaceRGB, -64);
      c.LightRGB = N(c.FaceRGB, 31);
      c.HighlightRGB = N(c.FaceRGB, 47);
      c.DarkRGB = N(c.FaceRGB, -192);
      c.TextRGB = ResolveColor(ForeColor_);
      c.TextOverRGB = ResolveColor(ForeOver_);
      c.AccentRGB = N(c.FaceRGB, -128);
      c.AccentFillRGB = c.FaceRGB;
      break;
    case 3:
      c.FaceRGB = rgb(192, 192, 192);
      c.ShadowRGB = rgb(128, 128, 128);
      c.LightRGB = rgb(223, 223, 223);
      c.HighlightRGB = rgb(255, 255, 255);
      c.DarkRGB = rgb(0, 0, 0);
      c.TextRGB = c.TextOverRGB = rgb(0, 0, 0);
      c.AccentRGB = rgb(0, 0, 128);
      c.AccentFillRGB = rgb(173, 173, 209);
      break;
    case 4:
      c.FaceRGB = parentBackColour() & 0xFFFFFF;
      c.ShadowRGB = N(c.FaceRGB, -64);
      c.LightRGB = N(c.FaceRGB, 31);
      c.HighlightRGB = N(c.FaceRGB, 47);
      c.DarkRGB = N(c.FaceRGB, -192);
      c.TextRGB = c.TextOverRGB = parentTextColour() & 0xFFFFFF;
      c.AccentRGB = systemColour(kSelection);
      c.AccentFillRGB = PaleColor(c.AccentRGB, 176);
      break;
    default:
      c.FaceRGB = systemColour(kButtonFace);
      c.ShadowRGB = systemColour(kButtonShadow);
      c.LightRGB = systemColour(k3dLight);
      c.HighlightRGB = systemColour(kButtonHighlight);
      c.DarkRGB = systemColour(k3dDarkShadow);
      c.TextRGB = c.TextOverRGB = systemColour(kButtonText);
      c.AccentRGB = systemColour(kSelection);
      c.AccentFillRGB = PaleColor(c.AccentRGB, 176);
      break;
  }
  c.MaskRGB = ResolveColor(MaskColor_);
  c.GlossRGB = NudgeColor(c.FaceRGB, 48, ButtonType_ == 3);
}

// --- shape and layout -------------------------------------------------------

void FlexButton::ShapeWindow() {
  const int W = ClientW_, H = ClientH_;
  Shape_ = WindowShape{W, H, ButtonType_ == 13, {}};
  auto& out = Shape_.removed;
  switch (ButtonType_) {
    case 1:
    case 14: out = {{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}}; break;
    case 5: out = {{W - 1, 0}, {0, H - 1}}; break;
    case 3:
    case 4:
      out = {{0, 0},         {1, 0},         {0, 1},         {W - 2, 0},     {W - 1, 0},     {W - 1, 1},
             {0, H - 1},     {1, H - 1},     {0, H - 2},     {W - 2, H - 1}, {W - 1, H - 1}, {W - 1, H - 2}};
      break;
  }
}

void FlexButton::LayoutCaption() {
  const int W = ClientW_, H = ClientH_;
  PixelRect& layout = PressedCaptionBox_;
  switch (PicturePosition_) {
    case 0: layout = {PicW_ + 1, 1, W - 2, H - 2}; break;
    case 1: layout = {1, 1, W - 2 - PicW_, H - 2}; break;
    case 2: layout = {1, PicH_ + 1, W - 2, H - 2}; break;
    case 3: layout = {1, 1, W - 2, H - 2 - PicH_}; break;
    case 4: layout = {1, 1, W - 2, H - 2}; break;
  }
  PixelRect m = measureText(Caption_, Font_, layout);
  CaptionBox_ = m;
  CaptionW_ = m.right - m.left;
  CaptionH_ = m.bottom - m.top;
  switch (PicturePosition_) {
    case 1: CaptionBox_ = m.moved((W - m.right - PicW_ - 4) / 2, (H - m.bottom) / 2); break;
    case 3: CaptionBox_ = m.moved((W - m.right) / 2, (H - m.bottom - PicH_ - 4) / 2); break;
    case 0:
    case 2:
    case 4: CaptionBox_ = m.moved((W - m.right) / 2, (H - m.bottom) / 2); break;
  }
  PressedCaptionBox_ = CaptionBox_.moved(1, 1);
  PlacePicture();
}

void FlexButton::PlacePicture() {
  if (!PictureNormal_ && !PictureOver_) return;
  const int W = ClientW_, H = ClientH_;
  bool hasText = Caption_.find_first_not_of(L' ') != std::wstring::npos;
  if (hasText && PicturePosition_ != 4) {
    switch (PicturePosition_) {
      case 0: PicLeft_ = CaptionBox_.left - PicW_ - 4, PicTop_ = (H - PicH_) / 2; break;
      case 1: PicLeft_ = CaptionBox_.right + 4, PicTop_ = (H - PicH_) / 2; break;
      case 2: PicLeft_ = (W - PicW_) / 2, PicTop_ = CaptionBox_.top - PicH_ - 2; break;
      case 3: PicLeft_ = (W - PicW_) / 2, PicTop_ = CaptionBox_.bottom + 2; break;
    }
    return;
  }
  PicLeft_ = (W - PicW_) / 2;
  PicTop_ = (H - PicH_) / 2;
}

void FlexButton::GrabBackdrop() {
  Capturing_ = true;
  if (Backdrop_.width() == 0) Backdrop_.resize(ClientW_, ClientH_);
  grabBackdrop(Backdrop_);
  Capturing_ = false;
}

// --- primitives -------------------------------------------------------------

void FlexButton::PaintBox(int x, int y, int w, int h, std::uint32_t colour, bool frameOnly) {
  if (w <= 0 || h <= 0) return;
  if (!frameOnly) {
    Image_.fill({x, y, x + w, y + h}, colour);
    return;
  }
  Image_.fill({x, y, x + w, y + 1}, colour);
  Image_.fill({x, y + h - 1, x + w, y + h}, colour);
  Image_.fill({x, y, x + 1, y + h}, colour);
  Image_.fill({x + w - 1, y, x + w, y + h}, colour);
}

// An ellipse with a 2-pixel outline: pixel centres inside the outer ellipse
// are filled, those less than two pixels from its edge take the pen.
void FlexButton::PaintOval(int x, int y, int w, int h, std::uint32_t pen, std::uint32_t brush) {
  if (w <= 0 || h <= 0) return;
  double cx = x + w / 2.0, cy = y + h / 2.0, a = w / 2.0, b = h / 2.0;
  auto inside = [&](double px, double py, double ra, double rb) {
    if (ra <= 0 || rb <= 0) return false;
    double dx = (px - cx) / ra, dy = (py - cy) / rb;
    return dx * dx + dy * dy <= 1.0;
  };
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) {
      double fx = px + 0.5, fy = py + 0.5;
      if (!inside(fx, fy, a, b)) continue;
      Image_.set(px, py, inside(fx, fy, a - 2, b - 2) ? brush : pen);
    }
}

void FlexButton::PaintSegment(int x1, int y1, int x2, int y2, std::uint32_t colour) {
  int dx = x2 - x1, dy = y2 - y1;
  int n = std::max(std::abs(dx), std::abs(dy));
  for (int i = 0; i < n; ++i) {
    // The minor coordinate is rounded half away from the start, as the
    // system's line drawing does for these short corner strokes.
    int x = x1 + (std::abs(dx) == n ? (dx > 0 ? i : -i) : static_cast<int>(std::lround(static_cast<double>(dx) * i / n)));
    int y = y1 + (std::abs(dy) == n ? (dy > 0 ? i : -i) : static_cast<int>(std::lround(static_cast<double>(dy) * i / n)));
    Image_.set(x, y, colour);
  }
}

void FlexButton::PaintDot(int x, int y, std::uint32_t colour) { Image_.set(x, y, colour); }

void FlexButton::PaintBevel(std::uint32_t outerLight, std::uint32_t outerDark, std::uint32_t innerLight,
                            std::uint32_t innerDark, int inset, bool outerOnly) {
  const int x = ClientW_ - 1 + inset, y = ClientH_ - 1 + inset, c = std::abs(inset);
  auto lineTo = [this](int tx, int ty, std::uint32_t colour) {
    PaintSegment(PenX_, PenY_, tx, ty, colour);
    PenX_ = tx, PenY_ = ty;
  };
  PenX_ = c, PenY_ = y;
  lineTo(c, c, outerLight);
  lineTo(x, c, outerLight);
  lineTo(x, y, outerDark);
  lineTo(c - 1, y, outerDark);
  PenX_ = c + 1, PenY_ = y - 1;
  if (outerOnly) return;
  lineTo(c + 1, c + 1, innerLight);
  lineTo(x - 1, c + 1, innerLight);
  lineTo(x - 1, y - 1, innerDark);
  lineTo(c, y - 1, innerDark);
}

// The system's dotted focus rectangle: every other pixel of the border is
// inverted.
void FlexButton::PaintFocusMark() {
  if (!ShowFocusRect_ || !Focused_) return;
  const PixelRect& r = FocusBox_;
  if (r.right <= r.left || r.bottom <= r.top) return;
  auto invert = [this](int px, int py) {
    if ((px + py) % 2 == 0 && Image_.contains(px, py)) Image_.set(px, py, ~Image_.at(px, py));
  };
  for (int px = r.left; px < r.right; ++px) {
    invert(px, r.top);
    if (r.bottom - 1 != r.top) invert(px, r.bottom - 1);
  }
  for (int py = r.top + 1; py < r.bottom - 1; ++py) {
    invert(r.left, py);
    if (r.right - 1 != r.left) invert(r.right - 1, py);
  }
}

void FlexButton::Corners(std::uint32_t colour) {
  const int W = ClientW_, H = ClientH_;
  PaintDot(1, 1, colour);
  PaintDot(1, H - 2, colour);
  PaintDot(W - 2, 1, colour);
  PaintDot(W - 2, H - 2, colour);
}

// --- caption ----------------------------------------------------------------

void FlexButton::DrawCaptionText(PixelRect box, std::uint32_t colour) { drawText(Image_, Caption_, Font_, box, colour); }

void FlexButton::RenderCaption(int mode) {
  LastCaptionMode_ = mode;
  auto P = [this](std::uint32_t c, int k) { return NudgeColor(c, k, true); };
  switch (mode) {
    case 0:
      EchoCaption(CaptionBox_);
      DrawCaptionText(CaptionBox_, C_.TextRGB);
      break;
    case 1:
      EchoCaption(CaptionBox_);
      DrawCaptionText(CaptionBox_, C_.TextOverRGB);
      break;
    case 2:
      EchoCaption(PressedCaptionBox_);
      DrawCaptionText(PressedCaptionBox_, ButtonType_ == 4 ? C_.LightRGB : C_.TextOverRGB);
      break;
    case 3:
      DrawCaptionText(PressedCaptionBox_, C_.HighlightRGB);
      DrawCaptionText(CaptionBox_, C_.ShadowRGB);
      break;
    case 4: DrawCaptionText(CaptionBox_, C_.ShadowRGB); break;
    case 5: DrawCaptionText(CaptionBox_, P(C_.GlossRGB, -104)); break;
    case 6:
      DrawCaptionText(PressedCaptionBox_, C_.HighlightRGB);
      DrawCaptionText(CaptionBox_, C_.FaceRGB);
      break;
    case 7:
      DrawCaptionText(PressedCaptionBox_, NudgeColor(C_.ShadowRGB, -50, false));
      DrawCaptionText(CaptionBox_, C_.HighlightRGB);
      break;
  }
}

void FlexButton::EchoCaption(PixelRect box) {
  if (SpecialEffect_ <= 0) return;
  std::uint32_t base = C_.FaceRGB;
  if (ButtonType_ == 3 || ButtonType_ == 4 || ButtonType_ == 14) base = C_.GlossRGB;
  else if (ButtonType_ == 9 && Hovered_ && PaintedState_ == 0 && ColorScheme_ != 2) base = C_.AccentFillRGB;
  std::uint32_t light = NudgeColor(base, 40, false), dark = NudgeColor(base, -40, false);
  DrawCaptionText(box.moved(1, 1), SpecialEffect_ == 2 ? light : dark);
  if (SpecialEffect_ < 3) DrawCaptionText(box.moved(-1, -1), SpecialEffect_ == 2 ? dark : light);
}

// --- the paint ----------------------------------------------------------------

void FlexButton::RenderButton(int state, bool force) {
  if (CheckBoxBehaviour_ && Value_) state = 2;
  if (!force && state == PaintedState_ && Caption_ == PaintedCaption_) return;
  if (ClientH_ == 0 || !PaintEnabled_) return;
  PaintedState_ = state;
  PaintedCaption_ = Caption_;
  Image_.fill({0, 0, Image_.width(), Image_.height()}, 0);
  bool swapped = Hovered_ && ColorScheme_ == 2;
  std::uint32_t savedBack = BackColor_;
  if (swapped) {
    BackColor_ = BackOver_;
    DeriveColors();
  }
  PaintBox(0, 0, ClientW_, ClientH_, C_.FaceRGB, false);
  if (!Enabled_) {
    DrawDisabled();
    RenderPictures(2);
  } else if (state == 0) {
    DrawUp(Hovered_);
    RenderPictures(0);
  } else if (state == 2) {
    DrawDown();
    RenderPictures(1);
  }
  if (swapped) {
    BackColor_ = savedBack;
    DeriveColors();
  }
  ++PaintCount_;
  imageChanged();
}

void FlexButton::DrawUp(bool hovered) {
  const int W = ClientW_, H = ClientH_, h = hovered ? 1 : 0;
  const WorkingColours& c = C_;
  auto N = [this](std::uint32_t col, int k) { return NudgeColor(col, k, false); };
  bool isDefault = hostShowsDefault();
  switch (ButtonType_) {
    case 1:
      RenderCaption(h);
      PaintBevel(c.HighlightRGB, c.ShadowRGB, c.HighlightRGB, c.ShadowRGB, -1, false);
      PaintBox(0, 0, W, H, c.DarkRGB, true);
      PaintFocusMark();
      break;
    case 2:
      RenderCaption(h);
      if (ShowFocusRect_ && isDefault) {
        PaintBevel(c.HighlightRGB, c.DarkRGB, c.LightRGB, c.ShadowRGB, -1, false);
        PaintFocusMark();
        PaintBox(0, 0, W, H, c.DarkRGB, true);
      } else {
        PaintBevel(c.HighlightRGB, c.DarkRGB, c.LightRGB, c.ShadowRGB, 0, false);
      }
      break;
    case 3: DrawType3Up(h); break;
    case 4: DrawType4(false, h); break;
    case 5:
      PaintBox(1, 1, W - 1, H - 1, N(c.FaceRGB, 12), false);
      RenderCaption(h);
      PaintBox(1, 1, W - 1, H - 1, c.HighlightRGB, true);
      PaintBox(0, 0, W - 1, H - 1, N(c.ShadowRGB, -26), true);
      PaintDot(1, H - 2, N(c.ShadowRGB, 26));
      PaintDot(W - 2, 1, N(c.ShadowRGB, 26));
      if (Focused_ && ShowFocusRect_)
        PaintBox(CaptionBox_.left - 2, CaptionBox_.top - 1, CaptionW_ + 4, CaptionH_ + 2, rgb(153, 153, 204), true);
      break;
    case 6: {
      std::uint32_t L = N(c.LightRGB, 8);
      RenderCaption(h);
      PaintBevel(L, c.ShadowRGB, L, c.ShadowRGB, 0, false);
      PaintFocusMark();
      break;
    }
    case 7:
      RenderCaption(h);
      PaintBevel(c.HighlightRGB, c.ShadowRGB, 0, 0, 0, true);
      PaintFocusMark();
      break;
    case 8:
      RenderCaption(h);
      if (hovered) PaintBevel(c.HighlightRGB, c.ShadowRGB, 0, 0, 0, true);
      PaintFocusMark();
      break;
    case 9:
      if (hovered) PaintBox(1, 1, W, H, c.AccentFillRGB, false);
      RenderCaption(h);
      if (hovered) PaintBox(0, 0, W, H, c.AccentRGB, true);
      PaintFocusMark();
      break;
    case 11:
      CopyBackdrop();
      RenderCaption(h);
      PaintFocusMark();
      break;
    case 12:
      RenderCaption(h);
      if (hovered) PaintBevel(c.HighlightRGB, c.DarkRGB, c.LightRGB, c.ShadowRGB, 0, false);
      PaintFocusMark();
      break;
    case 13:
      PaintOval(0, 0, W, H, hovered ? c.ShadowRGB : c.FaceRGB, c.FaceRGB);
      RenderCaption(h);
      break;
    case 14:
      DrawType14Face(hovered);
      if (isDefault) {
        // The default button's caption is bold for this one drawing.
        PaintEnabled_ = false;
        bool bold = Font_.bold;
        setFontBold(true);
        RenderCaption(h);
        setFontBold(bold);
        PaintEnabled_ = true;
      } else {
        RenderCaption(h);
      }
      DrawType14Frames();
      PaintFocusMark();
      break;
  }
}

void FlexButton::DrawDown() {
  const int W = ClientW_, H = ClientH_;
  const WorkingColours& c = C_;
  auto N = [this](std::uint32_t col, int k) { return NudgeColor(col, k, false); };
  switch (ButtonType_) {
    case 1:
      RenderCaption(2);
      PaintBevel(c.ShadowRGB, c.HighlightRGB, c.ShadowRGB, c.HighlightRGB, -1, false);
      PaintBox(0, 0, W, H, c.DarkRGB, true);
      PaintFocusMark();
      break;
    case 2:
      RenderCaption(2);
      if (ShowFocusRect_ && hostShowsDefault()) {
        PaintBox(0, 0, W, H, c.DarkRGB, true);
        PaintBox(1, 1, W - 2, H - 2, c.ShadowRGB, true);
        PaintFocusMark();
      } else {
        PaintBevel(c.DarkRGB, c.HighlightRGB, c.ShadowRGB, c.LightRGB, 0, false);
      }
      break;
    case 3: DrawType3Down(); break;
    case 4: DrawType4(true, 2); break;
    case 5:
      PaintBox(1, 1, W - 2, H - 2, N(c.ShadowRGB, 16), false);
      PaintBox(0, 0, W - 1, H - 1, N(c.ShadowRGB, -26), true);
      PaintSegment(W - 1, 1, W - 1, H, c.HighlightRGB);
      PaintSegment(1, H - 1, W - 1, H - 1, c.HighlightRGB);
      DrawCaptionText(CaptionBox_, c.TextOverRGB);
      if (Focused_ && ShowFocusRect_)
        PaintBox(CaptionBox_.left - 2, CaptionBox_.top - 1, CaptionW_ + 4, CaptionH_ + 2, rgb(153, 153, 204), true);
      break;
    case 6: {
      std::uint32_t L = N(c.LightRGB, 8);
      RenderCaption(2);
      PaintBevel(c.ShadowRGB, L, c.ShadowRGB, L, 0, false);
      PaintFocusMark();
      break;
    }
    case 7:
    case 8:
      RenderCaption(2);
      PaintBevel(c.ShadowRGB, c.HighlightRGB, 0, 0, 0, true);
      PaintFocusMark();
      break;
    case 9:
      if (Hovered_)
        PaintBox(0, 0, W, H, ColorScheme_ == 2 ? N(c.AccentFillRGB, -32) : PaleColor(c.AccentRGB, 128), false);
      RenderCaption(2);
      PaintBox(0, 0, W, H, c.AccentRGB, true);
      PaintFocusMark();
      break;
    case 11:
      CopyBackdrop();
      RenderCaption(2);
      PaintFocusMark();
      break;
    case 12:
      RenderCaption(2);
      PaintBevel(c.DarkRGB, c.HighlightRGB, c.ShadowRGB, c.LightRGB, 0, false);
      PaintFocusMark();
      break;
    case 13:
      PaintOval(0, 0, W, H, c.DarkRGB, N(c.FaceRGB, -32));
      RenderCaption(2);
      break;
    case 14:
      PaintBox(1, 1, W, H, N(c.FaceRGB, -9), false);
      PaintBox(0, 0, W, H, N(c.ShadowRGB, -48), true);
      PaintSegment(2, H - 2, W - 2, H - 2, c.HighlightRGB);
      PaintSegment(W - 2, 2, W - 2, H - 1, c.HighlightRGB);
      RenderCaption(7);
      PaintFocusMark();
      break;
  }
}

void FlexButton::DrawDisabled() {
  const int W = ClientW_, H = ClientH_;
  const WorkingColours& c = C_;
  auto P = [this](std::uint32_t col, int k) { return NudgeColor(col, k, true); };
  switch (ButtonType_) {
    case 1:
      RenderCaption(3);
      PaintBevel(c.HighlightRGB, c.ShadowRGB, c.HighlightRGB, c.ShadowRGB, -1, false);
      PaintBox(0, 0, W, H, c.DarkRGB, true);
      break;
    case 2:
      RenderCaption(3);
      PaintBevel(c.HighlightRGB, c.DarkRGB, c.LightRGB, c.ShadowRGB, 0, false);
      break;
    case 3:
      PaintBox(0, 0, W, H, P(c.GlossRGB, -24), false);
      RenderCaption(5);
      PaintBox(0, 0, W, H, P(c.GlossRGB, -84), true);
      Corners(P(c.GlossRGB, -72));
      break;
    case 4: DrawType4(false, 3); break;
    case 5:
      RenderCaption(4);
      PaintBox(0, 0, W, H, c.ShadowRGB, true);
      break;
    case 6: {
      std::uint32_t L = NudgeColor(c.LightRGB, 8, false);
      RenderCaption(4);
      PaintBevel(L, c.ShadowRGB, L, c.ShadowRGB, 0, false);
      break;
    }
    case 7:
      RenderCaption(3);
      PaintBevel(c.HighlightRGB, c.ShadowRGB, 0, 0, 0, true);
      break;
    case 8:
    case 12:
    case 13: RenderCaption(3); break;
    case 9: RenderCaption(4); break;
    case 11:
      CopyBackdrop();
      RenderCaption(3);
      break;
    case 14:
      DrawType14Face(false);
      DrawType14Frames();
      RenderCaption(6);
      break;
  }
}

// The backdrop keeps the size the button had when it was first shown: only
// what fits is copied.
void FlexButton::CopyBackdrop() {
  for (int y = 0; y < std::min(ClientH_, Backdrop_.height()); ++y)
    for (int x = 0; x < std::min(ClientW_, Backdrop_.width()); ++x) Image_.set(x, y, Backdrop_.at(x, y));
}

void FlexButton::DrawType3Up(int h) {
  const int W = ClientW_, H = ClientH_;
  auto P = [this](std::uint32_t col, int k) { return NudgeColor(col, k, true); };
  const std::uint32_t gloss = C_.GlossRGB;
  for (int i = 1; i <= H; ++i) PaintSegment(0, i, W, i, P(gloss, gradientStep(25, H, i)));
  RenderCaption(h);
  PaintBox(0, 0, W, H, rgb(0, 60, 115), true);
  Corners(rgb(16, 77, 123));
  auto edges = [&](std::uint32_t frame, std::uint32_t bottom, std::uint32_t top, std::uint32_t second,
                   std::uint32_t left, std::uint32_t right) {
    PaintBox(1, 2, W - 2, H - 4, frame, true);
    PaintSegment(2, H - 2, W - 2, H - 2, bottom);
    PaintSegment(2, 1, W - 2, 1, top);
    PaintSegment(1, 2, W - 1, 2, second);
    PaintSegment(2, 3, 2, H - 3, left);
    PaintSegment(W - 3, 3, W - 3, H - 3, right);
  };
  if (h) {
    edges(rgb(255, 178, 49), rgb(231, 150, 0), rgb(255, 243, 206), rgb(255, 219, 140), rgb(255, 203, 107),
          rgb(255, 203, 107));
  } else if (ShowFocusRect_ && (Focused_ || hostShowsDefault())) {
    edges(rgb(140, 174, 231), rgb(107, 130, 239), rgb(206, 231, 255), rgb(189, 215, 247), rgb(181, 209, 240),
          rgb(181, 209, 240));
  } else {
    PaintSegment(2, H - 2, W - 2, H - 2, P(gloss, -48));
    PaintSegment(1, H - 3, W - 2, H - 3, P(gloss, -32));
    PaintSegment(W - 2, 2, W - 2, H - 2, P(gloss, -36));
    PaintSegment(W - 3, 3, W - 3, H - 3, P(gloss, -24));
    PaintSegment(2, 1, W - 2, 1, P(gloss, 16));
    PaintSegment(1, 2, W - 2, 2, P(gloss, 10));
    PaintSegment(1, 2, 1, H - 2, P(gloss, -5));
    PaintSegment(2, 3, 2, H - 3, P(gloss, -10));
  }
}

void FlexButton::DrawType3Down() {
  const int W = ClientW_, H = ClientH_;
  auto P = [this](std::uint32_t col, int k) { return NudgeColor(col, k, true); };
  const std::uint32_t b = P(C_.GlossRGB, -32);
  for (int i = 1; i <= H; ++i) PaintSegment(0, H - i, W, H - i, P(b, gradientStep(25, H, i)));
  RenderCaption(2);
  PaintBox(0, 0, W, H, rgb(0, 60, 115), true);
  Corners(rgb(16, 77, 123));
  PaintSegment(2, H - 2, W - 2, H - 2, P(b, 16));
  PaintSegment(1, H - 3, W - 2, H - 3, P(b, 10));
  PaintSegment(W - 2, 2, W - 2, H - 2, P(b, 5));
  PaintSegment(W - 3, 3, W - 3, H - 3, C_.GlossRGB);
  PaintSegment(2, 1, W - 2, 1, P(b, -32));
  PaintSegment(1, 2, W - 2, 2, P(b, -24));
  PaintSegment(1, 2, 1, H - 2, P(b, -32));
  PaintSegment(2, 2, 2, H - 2, P(b, -22));
}

void FlexButton::DrawType4(bool down, int captionMode) {
  const int W = ClientW_, H = ClientH_;
  const WorkingColours& c = C_;
  auto N = [this](std::uint32_t col, int k) { return NudgeColor(col, k, false); };
  if (!down) {
    PaintBox(1, 1, W - 2, H - 2, c.LightRGB, false);
    RenderCaption(captionMode);
    PaintBox(0, 0, W, H, c.DarkRGB, true);
    Corners(c.DarkRGB);
    PaintSegment(1, 2, 2, 0, c.FaceRGB);
    PaintSegment(3, 2, W - 3, 2, c.HighlightRGB);
    PaintSegment(2, 2, 2, H - 3, c.HighlightRGB);
    PaintDot(3, 3, c.HighlightRGB);
    PaintSegment(W - 3, 1, W - 3, H - 3, c.FaceRGB);
    PaintSegment(1, H - 3, W - 3, H - 3, c.FaceRGB);
    PaintDot(W - 4, H - 4, c.FaceRGB);
    PaintSegment(W - 2, 2, W - 2, H - 2, c.ShadowRGB);
    PaintSegment(2, H - 2, W - 2, H - 2, c.ShadowRGB);
    PaintDot(W - 3, H - 3, c.ShadowRGB);
    return;
  }
  const std::uint32_t sh = c.ShadowRGB;
  PaintBox(1, 1, W - 2, H - 2, N(sh, -16), false);
  // The pressed caption's echoes take the pressed face as their base.
  C_.GlossRGB = N(sh, -16);
  RenderCaption(2);
  C_.GlossRGB = N(c.FaceRGB, 48);
  PaintBox(0, 0, W, H, c.DarkRGB, true);
  PaintBox(1, 1, W - 2, H - 2, N(sh, -64), true);
  PaintBox(2, 2, W - 4, H - 4, N(sh, -32), true);
  PaintDot(2, 2, N(sh, -64));
  PaintDot(3, 3, N(sh, -32));
  Corners(c.DarkRGB);
  PaintSegment(W - 3, 1, W - 3, H - 3, sh);
  PaintSegment(1, H - 3, W - 2, H - 3, sh);
  PaintDot(W - 4, H - 4, sh);
  PaintSegment(W - 2, 3, W - 2, H - 2, N(sh, -16));
  PaintSegment(3, H - 2, W - 2, H - 2, N(sh, -16));
  PaintSegment(W - 2, H - 3, W - 4, H - 1, N(sh, -32));
  PaintDot(2, H - 2, N(sh, -32));
  PaintDot(W - 2, 2, N(sh, -32));
}

void FlexButton::DrawType14Face(bool hoverFill) {
  const int W = ClientW_, H = ClientH_;
  if (hoverFill) {
    PaintBox(0, 0, W, H, C_.LightRGB, false);
    return;
  }
  for (int i = 1; i <= H; ++i)
    PaintSegment(0, i, W, i, NudgeColor(C_.HighlightRGB, gradientStep(58, H, i), false));
}

void FlexButton::DrawType14Frames() {
  const int W = ClientW_, H = ClientH_;
  PaintBox(0, 0, W, H, NudgeColor(C_.ShadowRGB, -50, false), true);
  PaintBox(1, 1, W - 2, H - 2, NudgeColor(C_.FaceRGB, -9, false), true);
  PaintBox(2, 2, W - 4, 2, C_.HighlightRGB, false);
  PaintBox(2, 4, 2, H - 6, C_.HighlightRGB, false);
}
