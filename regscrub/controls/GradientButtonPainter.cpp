// The faces of the gradient button, its window shape, and the placing of
// its picture and caption.
#include <algorithm>
#include <cstdlib>

#include "common/Twips.h"
#include "regscrub/controls/GradientButton.h"

using Twips::roundHalfEven;
namespace gs = gradient_shape;

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0;
constexpr std::uint32_t kDisabledFace = 0xB0C0C0;  // RGB(192,192,176)

// clamp(v, lo, hi): lo when v < lo, else the smaller of v and hi.
int clampLow(int v, int lo, int hi) { return v < lo ? lo : std::min(v, hi); }

// Each channel is blended, rounded half to even and clamped on its own. The clamp matters because
// callers also pass t above 1: from 226 to 242 at t = 4/3 gives 247, and a steeper pair could
// leave the byte range and spill into the neighbouring channel once rgb() packs it.
std::uint32_t mixChannelwise(std::uint32_t from, std::uint32_t to, double t) {
  auto ch = [t](int s, int e) { return std::clamp(roundHalfEven(s + t * (e - s)), 0, 255); };
  return GradientButton::rgb(ch(redOf(from), redOf(to)), ch(greenOf(from), greenOf(to)), ch(blueOf(from), blueOf(to)));
}
}  // namespace

// --- shape ---------------------------------------------------------------------

void GradientButton::UpdateShape() {
  // Cleared before the style is looked at, so the styles without a shape of their own never keep
  // the inner region of the previous style.
  InnerRegion_ = ShapeMask();
  int R = 0;
  switch (Style_) {
    // The fixed radius never passes half the control, so that a narrow
    // button keeps a shape of its own.
    case 3: R = std::min({12, SW_ / 2, SH_ / 2 + 1}); break;
    // The height proposes the radius and a fraction of the width caps it: 90 by 30 gives min(10,
    // 30) = 10. The cap wins even when it is below 1, so a width of 2 gives R = 0.
    case 6: R = clampLow(SH_ / 3, 1, SW_ / 3); break;
    case 7: R = clampLow(SH_ / 4 + 1, 1, SW_ / 4); break;
    case 2: case 4: case 5: R = clampLow(SH_ / 2 + 1, 1, SW_ / 2); break;
  }
  if (Style_ >= 2 && Style_ <= 7) {
    WindowShape_ = gs::buildShapeRegion(0, 0, SW_, SH_, R);
    applyShape(WindowShape_);
    // The inner shape starts one pixel further in with the same radius. PaintGloss colours
    // whatever falls outside it as border, so both regions must be rebuilt together whenever the
    // size or the style changes.
    InnerRegion_ = gs::buildShapeRegion(1, 1, SW_ - 2, SH_ - 2, R);
    // The stored radius is at least 1 even when R came out as 0, because the painters divide by
    // it.
    CornerRadius_ = std::max(R, 1);
  } else {
    WindowShape_ = ShapeMask();
    // Handing over the empty mask is still needed: it replaces a shape that an earlier style
    // applied.
    applyShape(WindowShape_);
  }
}

// --- the redraw ------------------------------------------------------------------

void GradientButton::RedrawButton(int state) {
  // A checked button shows its checked look whatever the input asks for, so the pressed, hovered
  // and focused looks never reach the painters through here while Checked_ is set.
  if (Checked_) state = kChecked;
  // Before the control is ready a request leaves no trace: neither LastState_ nor the redraw count
  // changes.
  if (!Ready_) return;
  LastState_ = state;
  ++Redraws_;
  // A control with no pixels has no face to draw.
  if (SW_ > 0 && SH_ > 0) {
    switch (Style_) {
      case 0: DrawFixedFace(state); break;
      case 1: DrawFlatFace(state); break;
      case 6: DrawBevelFace(state); break;
      case 2: case 3: case 4: case 5: case 7: DrawGlossFace(state); break;
      default: break;
    }
  }
  // Runs for an empty control and an unknown style too, since it ends in presentNow, which hands
  // the finished image to the window side. It must follow the face, which would otherwise paint
  // over the picture and caption.
  DrawIconWCaption(state);
}

// Checked shares the pressed colour, and focused shares the resting one. The result may still be a
// system colour, so it has to go through resolve before it is mixed.
std::uint32_t GradientButton::faceFor(int state) const {
  switch (state) {
    case kHovered: return ColorButtonHover_;
    case kPressed: case kChecked: return ColorButtonDown_;
    default: return ColorButtonUp_;
  }
}

// The highlight box and radius scale with CornerRadius_, so UpdateShape has to run before this for
// the current size. The braced lists follow the field order of GlossParams; reordering those
// fields would silently change every style.
GradientButton::GlossParams GradientButton::glossParams(int SW, int SH) const {
  int F = CornerRadius_;
  GlossParams p;
  p.GlowCenterX = roundHalfEven(SW / 2.0);
  p.GlowCenterY = SH;
  p.GlowStep = 130;
  p.HiRight = SW + 2 * F;
  switch (Style_) {
    case 2:
      p = {50, F / 2, 1, SW + 2 * F, roundHalfEven(1.1 * F), F / 2, 300, 60, p.GlowCenterX, SH, 120};
      break;
    case 3:
      // The glow height grows with the button up to 80 percent: 28 rows give 100 - 25 = 75, 50
      // rows give 86 and are cut to 80. At 7 rows or fewer it is zero or negative, and DrawGlow
      // then paints nothing.
      p = {70, F / 3, 0, SW + 2 * F, 12, 10, 200, SH > 0 ? std::min(100 - 700 / SH, 80) : 80, p.GlowCenterX, SH, 130};
      break;
    case 4: p = {70, F / 3 - 1, 0, SW + 2 * F, F, F / 2, 200, 70, p.GlowCenterX, SH, 130}; break;
    case 5: p = {40, -1 - F / 2, -F, SW + 2 * F, F + 1, F, 60, 60, p.GlowCenterX, SH, 130}; break;
    case 7:
      p = {50, roundHalfEven(F / 2.0), 2, SW - F, F + 1, roundHalfEven(F / 2.0), 60, 60, p.GlowCenterX,
           roundHalfEven(SH / 2.0), 100};
      break;
  }
  return p;
}

void GradientButton::DrawGlossFace(int state) { PaintGloss(SW_, SH_, faceFor(state), glossParams(SW_, SH_)); }

void GradientButton::PaintGloss(int width, int height, std::uint32_t face, const GlossParams& p) {
  // Guards the division by the radius in the highlight below, for a redraw that comes before any
  // UpdateShape has set one.
  if (CornerRadius_ < 1) CornerRadius_ = 1;
  std::uint32_t bright = resolve(ColorBright_);
  face = resolve(face);
  // Replaces the colours before the border is derived, so a disabled button also gets a border
  // that matches its grey face.
  if (!Enabled_) {
    face = kDisabledFace;
    bright = kWhite;
  }
  // The sign picks the direction and the size is the percentage: 30 lightens the face colour
  // towards white, -30 darkens it towards black.
  std::uint32_t border = BorderBrightness_ >= 0 ? blend(face, kWhite, BorderBrightness_)
                                                : blend(face, kBlack, -BorderBrightness_);
  ShapeMask highlight =
      gs::roundRectRegion(width + 1, height + 1, p.HiLeft, p.HiTop, p.HiRight, p.HiBottom, 2 * p.HiRadius, 2 * p.HiRadius);
  Image_.fill({0, 0, width, height}, face);
  // The layers depend on this order: the glow covers the plain fill, and the border and highlight
  // then overwrite the glow wherever it reaches under them.
  DrawGlow(p, width, height, face, bright);
  int startX = 0;
  for (int y = 0; y <= height; ++y) {
    int x = startX;
    startX = 0;
    // Only the left half is scanned. Border pixels are mirrored to width - x, and pixels inside
    // the shape but outside the highlight keep the glow.
    for (; x <= width / 2; ++x) {
      bool inner = InnerRegion_.contains(x, y);
      if (!inner) {
        Image_.set(x, y, border);
        Image_.set(width - x, y, border);
      } else if (highlight.contains(x, y)) {
        // The first highlight pixel of a row paints the whole span to its mirror, so the scan can
        // stop there. The row is white at the top and nears the face colour further down: with
        // Gain 50 and radius 12, row 6 is 25 percent face.
        gs::line(Image_, x, y, width - x + 1, y, blend(kWhite, face, p.Gain * y / CornerRadius_));
        startX = 1;  // column 0 is outside every shape
        break;
      }
    }
  }
}

// Concentric filled ellipses turning from the face colour to the bright one.
void GradientButton::DrawGlow(const GlossParams& p, int width, int height, std::uint32_t face, std::uint32_t bright) {
  int rx = roundHalfEven(width * p.GlowWidthPct / 100.0), ry = roundHalfEven(height * p.GlowHeightPct / 100.0);
  // The steps and colours are measured in half-axes: a glow without one has nothing to show.
  if (rx <= 0 || ry <= 0) return;
  // The box may reach far outside the button. For style 2 at 100 by 30, rx is 300 and ry is 18, so
  // it spans -250 to 350 across and 12 to 48 down, and only part of each ellipse is visible.
  int l = p.GlowCenterX - rx, t = p.GlowCenterY - ry, r = p.GlowCenterX + rx, b = p.GlowCenterY + ry;
  int sx = 1, sy = 1;
  // The shorter half-axis shrinks by 1 a step and the longer by the rounded ratio, here 300 / 18 =
  // 17, so the ellipses roughly keep their proportions. Both steps are at least 1, which
  // guarantees that the loop ends.
  if (rx > ry)
    sx = roundHalfEven(static_cast<double>(rx) / ry);
  else
    sy = roundHalfEven(static_cast<double>(ry) / rx);
  std::uint32_t brush = face;
  for (int k = 1; l < r && t < b;) {
    gs::fillEllipse(Image_, l, t, r, b, brush);
    l += sx;
    r -= sx;
    t += sy;
    b -= sy;
    ++k;
    // With GlowStep 120 and ry 18 the second ellipse is 13 percent bright. The last ones pass 100,
    // which is left to the clamping in BlendColors.
    brush = blend(face, bright, roundHalfEven(static_cast<double>(p.GlowStep) * k / ry));
  }
}

// PaintBevel takes the last column and row rather than the size, and a colour that is already
// resolved; PaintGloss differs on both points.
void GradientButton::DrawBevelFace(int state) { PaintBevel(SW_ - 1, SH_ - 1, resolve(faceFor(state))); }

void GradientButton::PaintBevel(int W, int H, std::uint32_t face) {
  int R = std::max(CornerRadius_, 1);
  std::uint32_t bright = resolve(ColorBright_);
  std::uint32_t rim = blend(kBlack, face, 50);
  std::uint32_t top = kWhite;
  for (int j = 0; j <= H; ++j) {
    // The band colour moves from white to almost 30 percent face over the first R rows and then
    // stays: with R = 10, row 9 gives 27.
    if (j < R) top = blend(kWhite, face, 30 * j / R);
    // The distance from the middle row in percent: with H = 20, row 0 gives 100, row 5 gives 50
    // and row 10 gives 0. The body is therefore plain face in the middle and bright at the top and
    // bottom.
    int V = H > 0 ? std::abs((2 * j - H) * 100 / H) : 0;
    for (int i = 0; i <= W / 2; ++i) {
      std::uint32_t colour;
      if (gs::isInShape(i, j, 1, 1, W - 2, H - 2, R)) {
        // The band is what remains of one rounded shape after a second one, starting lower at R /
        // 2, is taken out of it.
        bool band = gs::isInShape(i, j, 4, 2, W - R, 2 * R - 1, (2 * R) / 3) &&
                    !gs::isInShape(i, j, 4, R / 2, W - R, 2 * R - 1, (2 * R) / 3);
        colour = band ? top : blend(face, bright, V);
      } else if (gs::isInShape(i, j, 0, 0, W, H, R)) {
        colour = rim;
      } else {
        // Pixels outside the outer shape are not written and keep their earlier content.
        continue;
      }
      Image_.set(i, j, colour);
      Image_.set(W - i, j, colour);
    }
  }
}

// --- the fixed-colour styles ---------------------------------------------------------

void GradientButton::GradientRow(int y, int x1, double t, std::uint32_t from, std::uint32_t to) {
  gs::line(Image_, x1, y, SW_ - 1, y, mixChannelwise(from, to, t));
}

void GradientButton::Frame(std::uint32_t corner, std::uint32_t diagonal, std::uint32_t edge) {
  int W = SW_ - 1, B = SH_ - 1;
  // These pixels soften the corners on both sides of each diagonal. The four outermost corner
  // pixels are not drawn here and keep what the caller put there.
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {W - 1, 0}, {W, 1}, {W, B - 1}, {W - 1, B}, {1, B}, {0, B - 1}})
    Image_.set(x, y, corner);
  gs::line(Image_, 0, 2, 2, 0, diagonal);
  gs::line(Image_, W - 2, 0, W, 2, diagonal);
  gs::line(Image_, W, B - 2, W - 2, B, diagonal);
  gs::line(Image_, 2, B, 0, B - 2, diagonal);
  // The edges come after the diagonals and set the final colour where the two meet.
  gs::line(Image_, 2, 0, W - 2, 0, edge);
  gs::line(Image_, W, 2, W, B - 2, edge);
  gs::line(Image_, W - 2, B, 2, B, edge);
  gs::line(Image_, 0, B - 2, 0, 2, edge);
}

// The three bands of a pressed (or flat hovered) face: a short fade at the
// top, a long one, and a short one at the bottom. `lastRows` is how many
// rows the bottom band has after its first.
void GradientButton::FrameRows(int state, bool flat) {
  struct Bands {
    std::uint32_t a, b, c, d, e, f;
  };
  int B = SH_ - 1;
  // Each band ends in the colour the next one starts with (b equals c, d equals e), so a change to
  // one must be made to its partner or a seam shows.
  Bands bands = flat ? (state == kPressed ? Bands{rgb(220, 218, 209), rgb(231, 230, 224), rgb(231, 230, 224),
                                                  rgb(225, 224, 216), rgb(225, 224, 216), rgb(235, 234, 229)}
                                          : Bands{rgb(254, 254, 253), rgb(252, 252, 249), rgb(252, 252, 249),
                                                  rgb(238, 237, 229), rgb(238, 237, 229), rgb(215, 210, 198)})
                     : Bands{rgb(209, 204, 193), rgb(229, 228, 221), rgb(229, 228, 221),
                             rgb(226, 226, 218), rgb(226, 226, 218), rgb(242, 241, 238)};
  for (int k = 0; k <= 3; ++k) GradientRow(k + 1, 0, k / 3.0, bands.a, bands.b);
  // The long band overwrites row 4 of the top fade, and the bottom band overwrites its last row in
  // turn. Its t does not run from 0 to 1: with B = 20 it goes from 4/14 to 16/14, and the clamp in
  // mixChannelwise catches any overshoot. Below B = 8 it has no rows.
  if (B - 6 != 0)
    for (int y = 4; y <= B - 4; ++y) GradientRow(y, 0, static_cast<double>(y) / (B - 6), bands.c, bands.d);
  // The fixed style's pressed face has five bottom rows, the flat one four.
  int last = flat ? 3 : 4;
  // The fifth row of the fixed style has t = 4/3 and so continues the fade beyond bands.f: 242,
  // 241, 238 becomes 247, 246, 245.
  for (int k = 0; k <= last; ++k) GradientRow(B - 4 + k, 0, k / 3.0, bands.e, bands.f);
}

void GradientButton::DrawFixedFace(int state) {
  int W = SW_ - 1, B = SH_ - 1;
  // When the host reports no background colour, pixels that the bands and the frame leave out keep
  // the previous image.
  if (auto back = hostBackColour()) Image_.fill({0, 0, W + 1, B + 1}, resolve(*back));
  if (state == kPressed) {
    FrameRows(state, false);
  } else {
    // The test avoids a division by zero at a height of 4. The four-row fade that follows
    // overwrites the last two rows of this gradient.
    if (B - 3 != 0)
      for (int y = 0; y <= B - 3; ++y)
        GradientRow(y, 1, static_cast<double>(y) / (B - 3), rgb(255, 255, 255), rgb(236, 235, 230));
    for (int k = 0; k <= 3; ++k) GradientRow(B - 4 + k, 0, k / 3.0, rgb(236, 235, 230), rgb(214, 208, 197));
  }
  // Focus and hover are a blue or amber ring laid over the resting face: two lines at the top, two
  // at the bottom and bars at the sides.
  if (state == kFocused || state == kHovered) {
    bool focus = state == kFocused;
    gs::line(Image_, 0, 1, W, 1, focus ? rgb(206, 231, 255) : rgb(255, 240, 202));
    gs::line(Image_, 0, 2, W, 2, focus ? rgb(188, 212, 246) : rgb(253, 216, 137));
    std::uint32_t from = focus ? rgb(188, 212, 246) : rgb(253, 216, 137);
    std::uint32_t to = focus ? rgb(137, 173, 228) : rgb(248, 178, 48);
    for (int y = 3; y <= B - 3; ++y) {
      std::uint32_t c = mixChannelwise(from, to, B > 0 ? static_cast<double>(y) / B : 0);
      gs::line(Image_, 0, y, 3, y, c);
      gs::line(Image_, W - 2, y, W, y, c);
    }
    gs::line(Image_, 0, B - 2, W, B - 2, focus ? rgb(137, 173, 228) : rgb(248, 178, 48));
    gs::line(Image_, 0, B - 1, W, B - 1, focus ? rgb(105, 130, 238) : rgb(229, 151, 0));
  }
  // Drawn last because the ring lines run across the full width and would cover the frame's side
  // edges. Red is the low byte, so 0x743C00 is rgb(0, 60, 116).
  Frame(rgb(122, 149, 168), rgb(37, 87, 131), 0x743C00);
}

void GradientButton::DrawFlatFace(int state) {
  int W = SW_ - 1, B = SH_ - 1;
  if (auto back = hostBackColour()) Image_.fill({0, 0, W + 1, B + 1}, resolve(*back));
  switch (state) {
    case kPressed:
      FrameRows(state, true);
      Frame(rgb(215, 215, 204), rgb(179, 179, 168), rgb(157, 157, 146));
      break;
    case kHovered:
      FrameRows(state, true);
      Frame(rgb(232, 232, 221), rgb(216, 216, 205), rgb(206, 206, 195));
      break;
    case kChecked:
      Image_.fill({1, 1, W, B}, kWhite);
      Frame(rgb(203, 213, 214), rgb(152, 175, 190), rgb(122, 152, 175));
      break;
    default:
      break;  // only the host's colour, the picture and the caption
  }
}

// --- picture and caption ---------------------------------------------------------

void GradientButton::DrawIconWCaption(int state) {
  int PW = Picture_ ? Picture_->width : 0, PH = Picture_ ? Picture_->height : 0;
  int TW = 0, TH = 0;
  // An empty caption keeps a size of 0 by 0, so the stacked layouts centre the picture alone.
  if (!Caption_.empty()) std::tie(TW, TH) = measureText(Caption_, Font_);
  int SW = SW_, SH = SH_;
  int px = 0, py = 0, tx = 0, ty = 0;
  // 0 stacks the picture over the caption, 1 the caption over the picture; 2 and 3 put the picture
  // at the left or right while the caption stays centred on the whole button. For 0 with SH = 60,
  // PH = 16 and TH = 13, the picture fills rows 16 to 31 and the caption starts at 32. With any
  // other value both start at the origin.
  switch (PictureAlignment_) {
    case 0:
      px = (SW - PW) / 2 + 1, py = (SH - PH - TH) / 2 + 1;
      tx = std::abs(SW / 2 - TW / 2), ty = std::abs(SH / 2 + PH / 2 - TH / 2);
      break;
    case 1:
      px = (SW - PW) / 2, py = (SH - PH + TH) / 2 + 1;
      tx = std::abs(SW / 2 - TW / 2), ty = std::abs(SH / 2 - (PH + TH) / 2);
      break;
    case 2:
      // The corner radius serves as the side margin, which keeps the picture clear of the rounded
      // end; 8 stands in when there is no radius.
      px = CornerRadius_ != 0 ? CornerRadius_ : 8, py = (SH - PH) / 2 + 1;
      tx = std::abs(SW / 2 - TW / 2), ty = std::abs(SH / 2 - TH / 2);
      break;
    case 3:
      px = SW - (CornerRadius_ != 0 ? CornerRadius_ : 8) - PW, py = (SH - PH) / 2 + 1;
      tx = std::abs(SW / 2 - TW / 2), ty = std::abs(SH / 2 - TH / 2);
      break;
  }
  // Picture and caption move together by one pixel, which makes the button seem to sink. A checked
  // button does not get this shift, as its state is kChecked.
  if (state == kPressed) ++px, ++py, ++tx, ++ty;
  if (!Caption_.empty()) {
    std::uint32_t colour = state == kHovered && CaptionHighLite_ ? CaptionHighLiteColor_ : ForeColor_;
    drawText(Image_, Caption_, Font_, tx, ty, resolve(colour), !Enabled_);
  }
  if (Picture_) DrawPicture(px, py, state);
  presentNow();
}

// A picture at its own size: icons keep their see-through pixels. Disabled,
// it shows embossed (a light copy one pixel down and right under a grey
// one); hovered with IconHighLite, as a silhouette in IconHighLiteColor.
void GradientButton::DrawPicture(int x, int y, int state) {
  const PictureData& pic = *Picture_;
  bool silhouette = Enabled_ && state == kHovered && IconHighLite_;
  // Only icons have see-through pixels, and an index beyond the end of the mask counts as opaque.
  auto opaque = [&](int i) { return pic.type != PictureData::Icon || i >= static_cast<int>(pic.opaque.size()) || pic.opaque[i]; };
  // An enabled picture needs only the second pass. A disabled one takes both, light copy first, so
  // that the grey one ends up on top.
  for (int pass = Enabled_ ? 1 : 0; pass < 2; ++pass) {
    for (int j = 0; j < pic.height; ++j)
      for (int i = 0; i < pic.width; ++i) {
        int n = j * pic.width + i;
        // Pixel data shorter than width times height leaves the missing pixels undrawn instead of
        // reading past the end.
        if (n >= static_cast<int>(pic.pixels.size()) || !opaque(n)) continue;
        if (!Enabled_)
          Image_.set(x + i + (pass == 0), y + j + (pass == 0), pass == 0 ? systemColour(20) : systemColour(16));
        else
          Image_.set(x + i, y + j, silhouette ? resolve(IconHighLiteColor_) : pic.pixels[n]);
      }
  }
}

// A fixed-pitch stand-in for a button without a window: 7 pixels a
// character and 13 a line; "&" is not shown.
std::pair<int, int> GradientButton::measureText(std::wstring_view text, const FontSpec&) const {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // An ampersand is skipped in favour of the character after it, so "&Save" counts 4 characters
    // (28 pixels) and "A&&B" counts 3. One at the very end has nothing to mark and is counted
    // itself.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    ++n;
  }
  return {7 * n, 13};
}
