// What each button type draws in its up (plain or hovered), down and
// disabled looks. The primitives, colours and caption drawing they use are in
// FlexButtonPainter.cpp.
#include "common/FlexButton.h"
#include "common/Twips.h"

namespace {

// Step i of a gradient whose height spreads `span` shades: -(span / H * i)
// in single precision, rounded half to even.
int gradientStep(float span, int height, int i) {
  // Callers count i from 1 to height, so a height of zero never reaches this division. With span
  // 25 and height 20, s is 1.25; step 10 is a tie at -12.5 and comes out as -12. The last step is
  // the full -span.
  float s = span / static_cast<float>(height);
  return Twips::roundHalfEven(-static_cast<double>(s * static_cast<float>(i)));
}
}  // namespace

// The order within a case matters: fills come before the caption, which they would cover, and
// frames and bevels after it, so they win where they meet the text. `h` doubles as the caption
// mode, 0 plain or 1 hovered. A type with no case, such as 10, adds nothing to what the caller has
// painted.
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
      // DrawDown tests the same condition for this type, so the default button keeps its dark
      // frame while pressed.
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
      // This frame sits one pixel up and left of the highlight frame above. For W = 100 the
      // highlight spans columns 1 to 99 and this one 0 to 98, which gives an etched edge.
      PaintBox(0, 0, W - 1, H - 1, N(c.ShadowRGB, -26), true);
      // The two dots fall exactly where the dark and highlight frames cross, at the bottom left
      // and the top right, and soften those crossings.
      PaintDot(1, H - 2, N(c.ShadowRGB, 26));
      PaintDot(W - 2, 1, N(c.ShadowRGB, 26));
      // This type marks focus with a coloured box around the text instead of PaintFocusMark. The
      // box leaves two pixels at each side and one above and below, so a 40 by 13 caption gets a
      // 44 by 15 box.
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
      // The type stays flat until the pointer is over it; only then does it get a raised edge.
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
      // Must come first: the copy overwrites the image pixels, caption included.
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
        // Uses the setter, not the field, so that the caption is laid out again for the bold text.
        // Painting is off meanwhile because the setter also repaints, which would start another
        // paint from inside this one. The old weight goes back before painting is turned on again,
        // for the same reason.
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

// For the bevelled types the pressed look is the raised one with each light and dark pair swapped.
// Type 2, for example, passes highlight/dark and light/shadow when up, and dark/highlight and
// shadow/light when down.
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
      // Draws straight into CaptionBox_ rather than PressedCaptionBox_, so the text stays inside
      // the focus box below, which is placed from the same rectangle.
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
      // Pressed without hovering, as can happen from the keyboard, the button gets no fill here,
      // just the caption and the accent frame.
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
      // The pressed face is one flat colour, where the up look has a gradient.
      PaintBox(1, 1, W, H, N(c.FaceRGB, -9), false);
      PaintBox(0, 0, W, H, N(c.ShadowRGB, -48), true);
      PaintSegment(2, H - 2, W - 2, H - 2, c.HighlightRGB);
      PaintSegment(W - 2, 2, W - 2, H - 1, c.HighlightRGB);
      RenderCaption(7);
      PaintFocusMark();
      break;
  }
}

// No disabled look draws a focus or default mark. `P` nudges proportionally, unlike the `N` helper
// of the up and down looks.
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
    // Types 8 and 12 have an edge only while hovered or pressed, so the caption alone is left when
    // disabled.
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
  // With an 80 by 24 backdrop and a 100 by 30 button, the extra 20 columns and 6 rows keep what
  // was painted before.
  for (int y = 0; y < std::min(ClientH_, Backdrop_.height()); ++y)
    for (int x = 0; x < std::min(ClientW_, Backdrop_.width()); ++x) Image_.set(x, y, Backdrop_.at(x, y));
}

void FlexButton::DrawType3Up(int h) {
  const int W = ClientW_, H = ClientH_;
  auto P = [this](std::uint32_t col, int k) { return NudgeColor(col, k, true); };
  const std::uint32_t gloss = C_.GlossRGB;
  // For H = 25 the shade drops by one a row, so row 10 is nudged by -10. The loop skips row 0,
  // which the outer frame covers later.
  for (int i = 1; i <= H; ++i) PaintSegment(0, i, W, i, P(gloss, gradientStep(25, H, i)));
  RenderCaption(h);
  PaintBox(0, 0, W, H, rgb(0, 60, 115), true);
  Corners(rgb(16, 77, 123));
  auto edges = [&](std::uint32_t frame, std::uint32_t bottom, std::uint32_t top, std::uint32_t second,
                   std::uint32_t left, std::uint32_t right) {
    // The frame goes first because the `second` line then replaces its top side. The frame colour
    // stays visible at the left, right and bottom.
    PaintBox(1, 2, W - 2, H - 4, frame, true);
    PaintSegment(2, H - 2, W - 2, H - 2, bottom);
    PaintSegment(2, 1, W - 2, 1, top);
    PaintSegment(1, 2, W - 1, 2, second);
    PaintSegment(2, 3, 2, H - 3, left);
    PaintSegment(W - 3, 3, W - 3, H - 3, right);
  };
  // Hover takes precedence over focus and default. Those two looks use fixed orange and blue
  // edges, while the plain look shades its edges from the gloss colour and so follows the button's
  // colours.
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
  // Runs from the bottom row up, the reverse of the up look, so the strongest shade (-25) lands on
  // row 0 and the face looks sunken.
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

// `captionMode` matters only when `down` is false; the pressed branch uses mode 2 itself.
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
  // These two frames run all the way round. The segments further down repaint their right and
  // bottom sides lighter, leaving the dark tones at the top and left, so the order must stay.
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
  // This bar and the next form an L of highlight two pixels thick along the top and left, just
  // inside the second frame. The second bar starts at row 4, below this one, so they do not
  // overlap; for H = 24 it covers rows 4 to 21.
  PaintBox(2, 2, W - 4, 2, C_.HighlightRGB, false);
  PaintBox(2, 4, 2, H - 6, C_.HighlightRGB, false);
}
