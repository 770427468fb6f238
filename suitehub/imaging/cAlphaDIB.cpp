/*
 * Holds one picture as 32-bit pixels and moves it in and out: loaded bytes go through the format
 * readers in turn, each filling the object it is given, and a held picture can be copied, measured
 * for a box or written as a bitmap. InitializeDIB makes an object hold a picture and starts by
 * dropping the old one, so type, alpha flag and kept bytes must be set after it. AnalyseAlpha
 * settles for raw 32-bit pixels whether the fourth byte is real alpha.
 */
#include "suitehub/imaging/cAlphaDIB.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/TextRoutines.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "suitehub/imaging/cBMPparser.h"
#include "suitehub/imaging/cGIFparser.h"
#include "suitehub/imaging/cICOparser.h"
#include "suitehub/imaging/cPNGparser.h"
#include "suitehub/imaging/modParsers.h"

namespace imaging {
namespace {
// Nothing shorter than this can be a picture file the suite uses.
constexpr std::size_t kMinPictureBytes = 57;
}  // namespace

// The old picture is gone even when this fails. A negative height counts by its size only; rows
// are laid out the same way for both signs.
bool cAlphaDIB::InitializeDIB(std::int32_t width, std::int32_t height) {
  DestroyDIB();
  if (width < 0 || height == 0) return false;
  std::int64_t h = std::abs(std::int64_t(height));
  // An empty row is no picture either; the system would refuse it as well.
  if (!PictureSizeAllowed(width, h)) return false;
  std::size_t bytes = std::size_t(width) * std::size_t(h) * 4;
  // calloc may answer null for zero bytes, which would look like a failed allocation, hence at
  // least one byte.
  pixels_.reset(static_cast<std::uint8_t*>(std::calloc(bytes ? bytes : 1, 1)));
  if (!pixels_) return false;
  pixelBytes_ = bytes;
  width_ = width;
  height_ = std::int32_t(h);
  held_ = true;
  return true;
}

void cAlphaDIB::DestroyDIB() {
  pixels_.reset();
  pixelBytes_ = 0;
  kept_.clear();
  width_ = height_ = imageType_ = 0;
  alpha_ = held_ = false;
}

bool cAlphaDIB::LoadPicture_File(std::wstring_view fileName, int iconCx, int iconCy, bool saveFormat) {
  DestroyDIB();
  if (fileName.empty()) return false;
  auto data = platform::files().readFile(fileName);
  if (!data || data->size() < kMinPictureBytes) return false;
  return loadBytes(*data, iconCx, iconCy, saveFormat);
}

bool cAlphaDIB::LoadPicture_Stream(std::span<const std::byte> data, int iconCx, int iconCy, bool saveFormat) {
  DestroyDIB();
  if (data.size() < kMinPictureBytes) return false;
  return loadBytes(data, iconCx, iconCy, saveFormat);
}

// The answer rests on Handle(), since a reader may claim data as its own and still produce no
// picture. The bitmap reader comes last because it passes what it cannot decode to the system's
// loader.
bool cAlphaDIB::loadBytes(std::span<const std::byte> data, int iconCx, int iconCy, bool saveFormat) {
  iconCx = std::max(iconCx, 0);
  iconCy = std::max(iconCy, 0);
  // Each reader answers true when the data were of its format; the next
  // one is tried only when it declined.
  if (!cPNGparser().LoadStream(data, *this) && !cGIFparser().LoadStream(data, *this) &&
      !cICOparser().LoadStream(data, iconCx, iconCy, *this))
    cBMPparser().LoadStream(data, *this);
  // Kept only now, because InitializeDIB, called while reading, clears kept_.
  if (Handle() && saveFormat) kept_.assign(data.begin(), data.end());
  return Handle() != 0;
}

void cAlphaDIB::ScaleImage(int destWidth, int destHeight, int& newWidth, int& newHeight, int scaleMode) const {
  if (!held_) return;
  switch (scaleMode) {
    case 0:
    case 1: {
      // A 200 x 100 picture in a 100 x 100 box has ratios 0.5 and 1; the smaller gives 100 x 50.
      // Mode 1 needs its cap only when both ratios exceed 1, for otherwise the smaller one does
      // not enlarge.
      float xRatio = float(destWidth) / float(width_), yRatio = float(destHeight) / float(height_);
      float ratio = std::min(xRatio, yRatio);
      if (scaleMode == 1 && xRatio > 1 && yRatio > 1) ratio = 1;
      newWidth = int(std::floor(ratio * float(width_)));
      newHeight = int(std::floor(ratio * float(height_)));
      break;
    }
    case 2:
      newWidth = destWidth;
      newHeight = destHeight;
      break;
    default:
      newWidth = width_;
      newHeight = height_;
  }
}

void cAlphaDIB::CopyImageTo(cAlphaDIB& target, bool copyOriginalFormat) const {
  // Copying onto itself would lose the pixels, as InitializeDIB frees the target's first. An empty
  // source leaves the target as it was.
  if (!held_ || &target == this) return;
  if (!target.InitializeDIB(width_, height_)) return;
  if (pixelBytes_) std::memcpy(target.pixels_.get(), pixels_.get(), pixelBytes_);
  target.alpha_ = alpha_;
  target.imageType_ = imageType_;
  if (copyOriginalFormat) target.kept_ = kept_;
}

bool cAlphaDIB::GetOrginalFormat(std::vector<std::byte>& out) const {
  if (kept_.empty()) return false;
  out = kept_;
  return true;
}

bool cAlphaDIB::SaveToStream(std::vector<std::byte>& out) const {
  out.clear();
  if (!held_) return false;
  std::uint32_t imageBytes = std::uint32_t(pixelBytes_);
  // resize fills with zeros, so header fields not written below, compression among them, read as
  // 0. A 2 x 2 picture has 16 pixel bytes and gives a file of 70.
  out.resize(54 + imageBytes);
  auto put32 = [&](std::size_t pos, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[pos + i] = std::byte(v >> (8 * i));
  };
  out[0] = std::byte('B');
  out[1] = std::byte('M');
  put32(2, 54 + imageBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, std::uint32_t(width_));
  put32(22, std::uint32_t(height_));
  out[26] = std::byte(1);
  out[28] = std::byte(32);
  put32(34, imageBytes);
  if (imageBytes) std::memcpy(out.data() + 54, pixels_.get(), imageBytes);
  return true;
}

bool cAlphaDIB::SaveToFile(std::wstring_view fileName, bool promptOverwrite) const {
  if (fileName.empty() || !held_) return false;
  auto& fs = platform::files();
  if (fs.exists(fileName)) {
    if (promptOverwrite &&
        platform::messageBox(L"Overwrite current file?", L"Overwrite Confirmation",
                             platform::kMbYesNo | platform::kMbIconQuestion | 0x100 /* second button default */) !=
            platform::kIdYes)
      return false;
    fs.setAttributes(fileName, platform::kFileAttributeNormal);
    if (!fs.deleteFile(fileName)) return false;
  }
  std::vector<std::byte> bytes;
  return SaveToStream(bytes) && fs.writeFile(fileName, bytes);
}

int BlendConstantAlpha(int opacity) {
  if (opacity == 0) return 0;
  // Widened first, because the absolute value of the lowest int does not fit an int. 150 leaves
  // 50, which is 127.5 of 255 and rounds to 128.
  opacity = int(std::abs(std::int64_t(opacity)) % 100);
  if (opacity == 0) opacity = 100;
  return int(TextRoutines::RoundHalfEven(opacity / 100.0 * 255));
}

void AnalyseAlpha(cAlphaDIB& dib) {
  auto px = dib.pixels();
  // ColourUnderZero alone proves nothing, for pixels with an unused fourth byte look like that;
  // together with a non-zero alpha it means straight alpha. Straight is reached only past a
  // non-zero alpha, so leaving the loop early cannot leave allEmpty wrongly true.
  enum { Consistent, ColourUnderZero, Straight } state = Consistent;
  bool allEmpty = true;
  for (std::size_t i = 0; i + 3 < px.size() && state != Straight; i += 4) {
    std::uint8_t a = px[i + 3];
    if (a == 0) {
      if (state == Consistent && (px[i] | px[i + 1] | px[i + 2])) state = ColourUnderZero;
      continue;
    }
    allEmpty = false;
    if (a == 255) {
      if (state == ColourUnderZero) state = Straight;
    } else if (state != Consistent || px[i] > a || px[i + 1] > a || px[i + 2] > a) {
      state = Straight;
    }
  }
  // Must come before the premultiplying, which would blank every pixel here. The alpha bytes stay
  // 0, so the flag is what marks the picture opaque.
  if (allEmpty) {
    dib.setImageType(kBitmapNoAlpha);
    dib.setAlpha(false);
    return;
  }
  if (state != Consistent) {
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
      std::uint8_t a = px[i + 3];
      if (a == 255) continue;
      for (int c = 0; c < 3; ++c) px[i + c] = a ? Premultiply(px[i + c], a) : 0;
    }
    dib.setImageType(kBitmapStraightAlpha);
  } else {
    dib.setImageType(kBitmapPremultiplied);
  }
  dib.setAlpha(true);
}

}  // namespace imaging
