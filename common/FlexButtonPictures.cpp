// How a FlexButton draws its pictures: which picture each look shows, where
// and how (unchanged, grey, faded, or as a one-colour silhouette), with the
// echoes of the special effect, through a per-pixel transparent blit.
#include "common/FlexButton.h"
#include "common/Twips.h"

namespace {

// num / den (both not negative) rounded half to even.
int roundRatio(int num, int den) { return Twips::roundHalfEven(static_cast<double>(num) / den); }
}  // namespace

void FlexButton::MeasurePicture() {
  // A size of zero makes BlendPicture draw nothing. The hover picture is drawn at this size too,
  // as it is never measured itself.
  if (!PictureNormal_) {
    PicW_ = PicH_ = 0;
    return;
  }
  int dpi = screenDpi();
  // Picture sizes are in hundredths of a millimetre, 2540 to the inch: a width of 423 at 96 dpi is
  // 15.99, so 16 pixels.
  PicW_ = Twips::roundHalfEven(PictureNormal_->himetricWidth() * dpi / 2540.0);
  PicH_ = Twips::roundHalfEven(PictureNormal_->himetricHeight() * dpi / 2540.0);
}

void FlexButton::Draw(int x, int y, const Picture& picture, long long tint, bool darkOnly, bool grey, bool fade) {
  if (picture) BlendPicture(x, y, PicW_, PicH_, *picture, C_.MaskRGB, tint, darkOnly, grey, fade);
}

void FlexButton::RenderPictures(int mode) {
  // Without a normal picture the hover picture is not shown either, and the caption is not drawn
  // again.
  if (!PictureNormal_) return;
  const Picture& normal = PictureNormal_;
  const int type = ButtonType_;
  if (mode == 0) {
    if (!Hovered_) {
      EchoPicture(0, normal);
      Draw(PicLeft_, PicTop_, normal, -1, false, UseGreyscale_, type == 9);
    } else if (type == 9) {
      // The hovered type 9 picture seems to lift: it moves up and left by one pixel over a shadow
      // silhouette moved the other way. The silhouette must go first or it would cover the
      // picture.
      EchoPicture(-1, normal);
      Draw(PicLeft_ + 1, PicTop_ + 1, normal, C_.ShadowRGB);
      Draw(PicLeft_ - 1, PicTop_ - 1, normal);
    } else {
      const Picture& shown = PictureOver_ ? PictureOver_ : normal;
      EchoPicture(0, shown);
      Draw(PicLeft_, PicTop_, shown);
    }
  } else if (mode == 1) {
    if (!PictureOver_ || type == 9) {
      // The pressed picture moves one pixel with the caption, except for types 5 and 9, where it
      // stays in place.
      int k = (type == 5 || type == 9) ? 0 : 1;
      EchoPicture(k, normal);
      Draw(PicLeft_ + k, PicTop_ + k, normal);
    } else {
      int k = type == 5 ? 0 : 1;
      Draw(PicLeft_ + k, PicTop_ + k, PictureOver_);
    }
  } else if (mode == 2) {
    if (type == 3) {
      Draw(PicLeft_ + 1, PicTop_ + 1, normal, -1, false, true);
    } else if (type == 5 || type == 6 || type == 9) {
      Draw(PicLeft_, PicTop_, normal, type == 9 ? NudgeColor(C_.ShadowRGB, 13, false) : C_.ShadowRGB, true);
    } else {
      // The same engraving as the caption's: a light silhouette one pixel off, then the shadow one
      // on top.
      Draw(PicLeft_ + 1, PicTop_ + 1, normal, C_.HighlightRGB, true);
      Draw(PicLeft_, PicTop_, normal, C_.ShadowRGB, true);
    }
  }
  // At position 4 the picture sits in the middle, where the caption is, and has just covered it.
  if (PicturePosition_ == 4) RenderCaption(LastCaptionMode_);
}

void FlexButton::EchoPicture(int shift, const Picture& picture) {
  if (SpecialEffect_ <= 0) return;
  std::uint32_t base = C_.FaceRGB;
  if (ButtonType_ == 3) base = C_.GlossRGB;
  else if (shift == -1 && ColorScheme_ != 2) base = C_.AccentFillRGB;
  std::uint32_t light = NudgeColor(base, 40, false), dark = NudgeColor(base, -40, false);
  Draw(PicLeft_ + shift + 1, PicTop_ + shift + 1, picture, SpecialEffect_ == 2 ? light : dark);
  if (SpecialEffect_ == 1 || SpecialEffect_ == 2)
    Draw(PicLeft_ + shift - 1, PicTop_ + shift - 1, picture, SpecialEffect_ == 2 ? dark : light);
}

void FlexButton::BlendPicture(int X, int Y, int W, int H, const PictureData& picture, std::uint32_t key,
                              long long tint, bool darkOnly, bool grey, bool fade) {
  // Zero means nothing to draw, while a negative size asks for the picture's own size.
  if (W == 0 || H == 0) return;
  if (W < 0) W = Twips::roundHalfEven(picture.himetricWidth() * screenDpi() / 2540.0);
  if (H < 0) H = Twips::roundHalfEven(picture.himetricHeight() * screenDpi() / 2540.0);
  // The source image: a bitmap as it is (black beyond its edges); an icon
  // drawn over the mask colour, so its clear parts count as transparent.
  auto source = [&](int x, int y) -> std::uint32_t {
    size_t i = static_cast<size_t>(y) * picture.width + x;
    bool inside = x < picture.width && y < picture.height && i < picture.pixels.size();
    if (picture.type == PictureData::Bitmap) return inside ? picture.pixels[i] & 0xFFFFFF : 0;
    return inside && i < picture.opaque.size() && picture.opaque[i] ? picture.pixels[i] & 0xFFFFFF : C_.MaskRGB;
  };
  const std::uint32_t tintColour = tint > 0 ? static_cast<std::uint32_t>(tint) & 0xFFFFFF : 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (!Image_.contains(X + x, Y + y)) continue;
      std::uint32_t s = source(x, y);
      // Only an exact match with the key is left out; a pixel one step away in a single channel is
      // drawn.
      if (UseMaskColor_ && s == key) continue;
      std::uint32_t bg = Image_.at(X + x, Y + y);
      int R = redOf(s), G = greenOf(s), B = blueOf(s);
      std::uint32_t out;
      if (tint < 0) {
        if (grey) {
          // round(round(0.3 R) + 0.59 G + 0.11 B), worked in whole
          // hundredths so that the halves are exact.
          int v = roundRatio(roundRatio(3 * R, 10) * 100 + 59 * G + 11 * B, 100);
          // For (200, 100, 50) the red part is 60, the sum 6000 + 5900 + 550 = 12450, and 124.5
          // rounds to the even 124.
          out = rgb(v, v, v);
        } else if (fade) {
          // Two parts picture to one part background: 90 over 192 gives (180 + 192) / 3 = 124.
          out = rgb((2 * R + redOf(bg)) / 3, (2 * G + greenOf(bg)) / 3, (2 * B + blueOf(bg)) / 3);
        } else {
          out = s;
        }
      } else if (darkOnly) {
        // Light pixels are left out of the silhouette: (128, 128, 128) adds up to 384 and is
        // drawn, (129, 128, 128) is not.
        if (R + G + B > 384) continue;
        out = tintColour;
      } else {
        out = tintColour;
      }
      Image_.set(X + x, Y + y, out);
    }
}
