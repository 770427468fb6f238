// How a FlexButton paints: working colours, window shape, caption and
// picture layout, the drawing primitives and the paint itself. Drawing
// follows the system's pixel rules: lines leave out their end point, frames
// are one pixel wide, fills leave out the right and bottom edges.
#include <cmath>
#include <cstdlib>

#include "common/FlexButton.h"
#include "common/Twips.h"

// --- colours ----------------------------------------------------------------

std::uint32_t FlexButton::NudgeColor(std::uint32_t colour, int amount, bool proportional) const {
  // The halving cuts toward zero, so -25 becomes -12. It applies to every shade made here,
  // including those of DeriveColors and the echoes.
  if (SoftBevel_) amount /= 2;
  int r = redOf(colour) + amount, g = greenOf(colour) + amount, b = blueOf(colour);
  // Red and green move by the whole amount. A proportional blue moves by its own share: an amount
  // of 48 takes a blue of 96 to 120 and leaves a blue of 0 alone.
  b = proportional ? b + (b * amount) / 192 : b + amount;
  // Only the side that the amount pushes toward can be overrun, so only that side is limited.
  // Without the limit a channel above 255 would carry into the next one when the three are packed.
  auto clamp = [amount](int x) {
    if (amount > 0 && x > 255) return 255;
    if (amount < 0 && x < 0) return 0;
    return x;
  };
  return static_cast<std::uint32_t>(clamp(r) + 256 * clamp(g) + 65536 * clamp(b));
}

// Maps each channel from 0..255 onto floor..255, so white stays white and black becomes a grey of
// floor. With a floor of 176 a channel of 128 gives 176 + 79 * 128 / 255 = 215.
std::uint32_t FlexButton::PaleColor(std::uint32_t colour, int floor) {
  auto pale = [floor](int x) { return std::min(255, floor + ((255 - floor) * x) / 255); };
  return rgb(pale(redOf(colour)), pale(greenOf(colour)), pale(blueOf(colour)));
}

std::uint32_t FlexButton::ResolveColor(std::uint32_t ole) const {
  // A flagged value holds an index into the system colours in its low byte, not a colour.
  if (ole & kSystemColour) return systemColour(static_cast<int>(ole & 0xFF)) & 0xFFFFFF;
  return ole & 0xFFFFFF;
}

// The face comes first in each scheme because the nudged shades, and the gloss at the end, are
// taken from it. The result depends on BackColor_ at the time of the call, which RenderButton uses
// to get hover colours.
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
  // For type 3 the blue rises in proportion: a face blue of 96 gives 120 there but 144 for other
  // types, when SoftBevel_ is off.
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
      // Three pixels go at each corner, the corner itself and its neighbour along either edge.
      // Types without a case keep an empty list and so lose no pixels.
      out = {{0, 0},         {1, 0},         {0, 1},         {W - 2, 0},     {W - 1, 0},     {W - 1, 1},
             {0, H - 1},     {1, H - 1},     {0, H - 2},     {W - 2, H - 1}, {W - 1, H - 1}, {W - 1, H - 2}};
      break;
  }
}

void FlexButton::LayoutCaption() {
  const int W = ClientW_, H = ClientH_;
  // The pressed box serves as scratch space for the area left beside the picture; its real value
  // is set only near the end.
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
    // Subtracting the right edge, not the width, keeps the offset of the layout area. With W =
    // 100, a 16-pixel picture and text measured at 1..41, the move is (100 - 41 - 16 - 4) / 2 =
    // 19: text at 20..60, picture at 64..80, the pair centred.
    case 1: CaptionBox_ = m.moved((W - m.right - PicW_ - 4) / 2, (H - m.bottom) / 2); break;
    case 3: CaptionBox_ = m.moved((W - m.right) / 2, (H - m.bottom - PicH_ - 4) / 2); break;
    case 0:
    case 2:
    case 4: CaptionBox_ = m.moved((W - m.right) / 2, (H - m.bottom) / 2); break;
  }
  PressedCaptionBox_ = CaptionBox_.moved(1, 1);
  // The picture is placed against the final CaptionBox_, so this has to come after the caption has
  // been moved.
  PlacePicture();
}

void FlexButton::PlacePicture() {
  if (!PictureNormal_ && !PictureOver_) return;
  const int W = ClientW_, H = ClientH_;
  // A caption of blanks alone counts as no text, and the picture is then centred whatever its
  // position setting.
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
  // The buffer is sized only while it has no width; later grabs write into the same one.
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
  // The four edges overlap at the corners, which does no harm as they share one colour. A box one
  // pixel high or wide just paints the same line twice.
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
    // An oval up to 4 pixels wide or high has no inner ellipse, so all of it takes the pen.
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
  // One pixel is set per step along the longer axis, and a segment of no length sets none. From
  // (0,0) to (3,1) the pixels are (0,0), (1,0) and (2,1).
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
  // A negative inset draws the ring further in on all sides: with -1 and a width of 100, the left
  // edge is at 1 and the right edge at 98.
  const int x = ClientW_ - 1 + inset, y = ClientH_ - 1 + inset, c = std::abs(inset);
  auto lineTo = [this](int tx, int ty, std::uint32_t colour) {
    PaintSegment(PenX_, PenY_, tx, ty, colour);
    PenX_ = tx, PenY_ = ty;
  };
  // The ring runs from the bottom left up, across, down and back. As each line leaves out its end
  // point, the next one paints the corner, so the top right corner is dark.
  PenX_ = c, PenY_ = y;
  lineTo(c, c, outerLight);
  lineTo(x, c, outerLight);
  lineTo(x, y, outerDark);
  // Going one pixel past the corner makes the dark line cover the bottom left pixel, which the
  // first light line had painted.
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
    // Parity is taken from image coordinates, so the dots keep their rhythm around the corners.
    if ((px + py) % 2 == 0 && Image_.contains(px, py)) Image_.set(px, py, ~Image_.at(px, py));
  };
  for (int px = r.left; px < r.right; ++px) {
    invert(px, r.top);
    // In a box one pixel high both rows are the same, and a second inversion would undo the first.
    // The side loop below skips the corner rows for the same reason.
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
  // Kept so that RenderPictures can draw the same caption again on top of a centred picture.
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
      // The light copy one pixel down and right must go first; the darker text then covers it
      // except for a rim, which gives the engraved look.
      DrawCaptionText(PressedCaptionBox_, C_.HighlightRGB);
      DrawCaptionText(CaptionBox_, C_.ShadowRGB);
      break;
    case 4: DrawCaptionText(CaptionBox_, C_.ShadowRGB); break;
    // With SoftBevel_ off, a gloss of 240 in each channel gives red and green 136, and blue 240 -
    // 240 * 104 / 192 = 110.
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
  // The echoes are shades of the surface behind the text, so the base follows the button type and,
  // for type 9, the hover fill.
  if (ButtonType_ == 3 || ButtonType_ == 4 || ButtonType_ == 14) base = C_.GlossRGB;
  else if (ButtonType_ == 9 && Hovered_ && PaintedState_ == 0 && ColorScheme_ != 2) base = C_.AccentFillRGB;
  std::uint32_t light = NudgeColor(base, 40, false), dark = NudgeColor(base, -40, false);
  // Effect 1 puts dark below right and light above left, effect 2 swaps them, and effects from 3
  // up keep only the dark one. The real text must be drawn afterwards, over the echoes.
  DrawCaptionText(box.moved(1, 1), SpecialEffect_ == 2 ? light : dark);
  if (SpecialEffect_ < 3) DrawCaptionText(box.moved(-1, -1), SpecialEffect_ == 2 ? dark : light);
}

// --- the paint ----------------------------------------------------------------

void FlexButton::RenderButton(int state, bool force) {
  // A checked button is painted as down whatever state the caller asks for.
  if (CheckBoxBehaviour_ && Value_) state = 2;
  // Only state and caption are compared. A change of hover, colours, focus or size needs force to
  // show.
  if (!force && state == PaintedState_ && Caption_ == PaintedCaption_) return;
  // Leaving before the painted state is recorded lets a later call with the same state still
  // paint.
  if (ClientH_ == 0 || !PaintEnabled_) return;
  // Set before any drawing, because EchoCaption reads it to choose its base colour.
  PaintedState_ = state;
  PaintedCaption_ = Caption_;
  Image_.fill({0, 0, Image_.width(), Image_.height()}, 0);
  bool swapped = Hovered_ && ColorScheme_ == 2;
  std::uint32_t savedBack = BackColor_;
  // DeriveColors reads BackColor_, so the hover colour is lent to it for this paint only. Both the
  // field and the working colours are put back at the end.
  if (swapped) {
    BackColor_ = BackOver_;
    DeriveColors();
  }
  PaintBox(0, 0, ClientW_, ClientH_, C_.FaceRGB, false);
  // The disabled look wins over the state. An enabled button in a state other than 0 or 2 gets
  // just the plain face.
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
