#include "suitehub/imaging/PictureFile.h"

#include <memory>

#include "suitehub/imaging/cAlphaDIB.h"

namespace PictureFile {

::Picture Load(std::wstring_view path) {
  imaging::cAlphaDIB dib;
  if (!dib.LoadPicture_File(path) || !dib.Handle() || !dib.BitsPointer()) return nullptr;
  const int w = dib.Width(), h = dib.Height();
  if (w <= 0 || h <= 0) return nullptr;
  auto pic = std::make_shared<PictureData>();
  // Only a picture with see-through pixels is drawn as an icon; the others
  // are bitmaps, which can be stretched.
  const std::uint8_t* bits = dib.BitsPointer();
  bool seeThrough = false;
  if (dib.Alpha())
    for (std::size_t i = 3; i < static_cast<std::size_t>(w) * h * 4 && !seeThrough; i += 4) seeThrough = bits[i] < 128;
  pic->type = seeThrough ? PictureData::Icon : PictureData::Bitmap;
  pic->width = w;
  pic->height = h;
  pic->pixels.resize(static_cast<std::size_t>(w) * h);
  if (seeThrough) pic->opaque.resize(pic->pixels.size());
  for (int y = 0; y < h; ++y) {
    // The decoder's rows run bottom up, ours top down.
    const std::uint8_t* row = bits + static_cast<std::size_t>(h - 1 - y) * dib.ScanWidth();
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = row + x * 4;
      std::size_t i = static_cast<std::size_t>(y) * w + x;
      pic->pixels[i] = p[2] | (p[1] << 8) | (static_cast<std::uint32_t>(p[0]) << 16);
      if (seeThrough) pic->opaque[i] = p[3] >= 128;
    }
  }
  return pic;
}

}  // namespace PictureFile
