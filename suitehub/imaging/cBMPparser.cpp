/*
 * Decodes uncompressed and bit-field bitmaps and leaves the rest to a loader the program may
 * install. LoadStream checks the size, has ReadDibHeader turn the header into a DibLayout, adds
 * the pixel position, and lets DecodeDibPixels fill the picture; 32-bit results then go through
 * AnalyseAlpha. When header or pixels cannot be used, the picture is dropped and the system's
 * loader gets the same bytes. Icon entries use the same two functions, altering the layout between
 * the calls.
 */
#include "suitehub/imaging/cBMPparser.h"

#include <bit>
#include <cstdlib>

namespace imaging {
namespace {

constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

// A channel of a bit-field pixel, scaled to 8 bits.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // A zero mask has no lowest set bit to shift by.
  if (!mask) return 0;
  int shift = std::countr_zero(mask);
  std::uint32_t m = mask >> shift;
  int bits = std::bit_width(m);
  std::uint32_t value = (pixel & mask) >> shift;
  // Wide channels keep their top 8 bits. Narrow ones are stretched with rounding: 16 in a 5-bit
  // channel gives (16 * 255 + 15) / 31 = 132, and 31 gives 255.
  if (bits >= 8) return std::uint8_t(value >> (bits - 8));
  return std::uint8_t((value * 255 + m / 2) / m);
}

}  // namespace

bool ReadDibHeader(ByteView v, std::uint64_t pos, DibLayout& layout) {
  std::uint32_t size = v.le32(pos);
  if (!v.has(pos, 12)) return false;
  std::int64_t width, height;
  if (size == 12) {
    width = v.le16(pos + 4);
    height = std::int16_t(v.le16(pos + 6));
    layout.bitsPerPixel = v.le16(pos + 10);
    layout.compression = kBiRgb;
    layout.paletteEntrySize = 3;
    layout.paletteEntries = layout.bitsPerPixel <= 8 ? 1u << layout.bitsPerPixel : 0;
  } else if (size >= 40 && v.has(pos, 40)) {
    width = std::int32_t(v.le32(pos + 4));
    height = std::int32_t(v.le32(pos + 8));
    layout.bitsPerPixel = v.le16(pos + 14);
    layout.compression = v.le32(pos + 16);
    std::uint32_t used = v.le32(pos + 32);
    if (layout.bitsPerPixel <= 8) {
      std::uint32_t full = 1u << layout.bitsPerPixel;
      // A count of 0 stands for a full table, and a larger count is cut to what an index can
      // reach, 256 at 8 bits.
      layout.paletteEntries = used == 0 || used > full ? full : used;
    }
    layout.paletteEntrySize = 4;
    if (layout.compression == kBiBitfields || layout.compression == kBiAlphaBitfields) {
      // The masks follow a 40-byte header; later headers hold them inside.
      int count = layout.compression == kBiAlphaBitfields || size >= 56 ? 4 : 3;
      if (!v.has(pos + 40, std::size_t(count) * 4)) return false;
      for (int i = 0; i < count; ++i) layout.masks[i] = v.le32(pos + 40 + 4 * i);
    }
  } else {
    return false;
  }
  if (width < 1 || height == 0) return false;
  layout.width = std::int32_t(width);
  layout.topDown = height < 0;
  layout.height = std::int32_t(std::abs(height));
  if (!PictureSizeAllowed(layout.width, layout.height)) return false;
  // Only masks behind a 40-byte header push the colour table back: for a header at 14 with three
  // masks it starts at 14 + 40 + 12 = 66.
  std::uint64_t extraMasks = size == 40 && layout.compression == kBiBitfields ? 12
                         : size == 40 && layout.compression == kBiAlphaBitfields ? 16 : 0;
  layout.palettePos = pos + size + extraMasks;
  return true;
}

bool DecodeDibPixels(ByteView v, const DibLayout& layout, cAlphaDIB& dib) {
  int bpp = layout.bitsPerPixel;
  bool fields = layout.compression == kBiBitfields || layout.compression == kBiAlphaBitfields;
  if (fields ? (bpp != 16 && bpp != 32) : layout.compression != kBiRgb) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  std::uint64_t rowBytes = AlignedRowBytes(bpp, layout.width);
  // This check and the one for the colour table cover the raw pointer reads below, which test no
  // bounds themselves. Stored rows are padded to 4 bytes, so three 24-bit pixels take 12.
  if (!v.has(layout.pixelPos, rowBytes * layout.height)) return false;
  std::uint32_t entries = bpp <= 8 ? layout.paletteEntries : 0;
  if (!v.has(layout.palettePos, std::uint64_t(entries) * layout.paletteEntrySize)) return false;
  std::uint32_t masks[4] = {layout.masks[0], layout.masks[1], layout.masks[2], layout.masks[3]};
  if (!fields && bpp == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  const std::uint8_t* base = v.data();
  for (std::int32_t row = 0; row < layout.height; ++row) {
    // Stored rows run bottom up unless the height was negative.
    const std::uint8_t* in = base + layout.pixelPos + rowBytes * row;
    // The picture's first row in memory is its bottom one, so bottom-up rows go straight across;
    // of ten top-down rows, row 0 goes to 9.
    std::uint8_t* out = dib.pixels().data() + std::size_t(layout.topDown ? layout.height - 1 - row : row) * dib.ScanWidth();
    for (std::int32_t x = 0; x < layout.width; ++x, out += 4) {
      switch (bpp) {
        case 1: case 4: case 8: {
          std::size_t bit = std::size_t(x) * bpp;
          // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte
          // 1, shift 8 - 4 - 4 = 0, the low half.
          std::uint32_t index = (in[bit >> 3] >> (8 - bpp - (bit & 7))) & ((1u << bpp) - 1);
          out[3] = 255;
          // An index past the colour table draws black.
          if (index >= entries) continue;
          const std::uint8_t* c = base + layout.palettePos + std::size_t(index) * layout.paletteEntrySize;
          out[0] = c[0];
          out[1] = c[1];
          out[2] = c[2];
          break;
        }
        case 16: {
          std::uint32_t p = in[2 * x] | in[2 * x + 1] << 8;
          out[0] = channel(p, masks[2]);
          out[1] = channel(p, masks[1]);
          out[2] = channel(p, masks[0]);
          out[3] = masks[3] ? channel(p, masks[3]) : 255;
          break;
        }
        case 24:
          out[0] = in[3 * x];
          out[1] = in[3 * x + 1];
          out[2] = in[3 * x + 2];
          out[3] = 255;
          break;
        case 32: {
          const std::uint8_t* p = in + 4 * x;
          if (!fields) {
            out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = p[3];
          } else {
            std::uint32_t px = p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
            out[0] = channel(px, masks[2]);
            out[1] = channel(px, masks[1]);
            out[2] = channel(px, masks[0]);
            // Without an alpha mask this is 0 throughout, which AnalyseAlpha later takes for an
            // opaque picture.
            out[3] = channel(px, masks[3]);
          }
          break;
        }
      }
    }
  }
  return true;
}

// Handed out by reference so that a program can assign its loader. As a local static it exists
// from the first call on, even during start-up.
SystemPictureLoader& systemPictureLoader() {
  static SystemPictureLoader loader;
  return loader;
}

bool cBMPparser::LoadStream(std::span<const std::byte> bmp, cAlphaDIB& dib) {
  ByteView v(bmp);
  int bitCount = 0;
  if (v.has(0, 30) && v.u8(0) == 'B' && v.u8(1) == 'M') {
    std::int32_t width = std::int32_t(v.le32(18)), height = std::int32_t(v.le32(22));
    if (width < 1 || height == 0) return false;
    // Nor does the system get a bitmap beyond our limits.
    if (!PictureSizeAllowed(width, std::abs(std::int64_t(height)))) return false;
    bitCount = v.le16(28);
    DibLayout layout;
    if (ReadDibHeader(v, 14, layout) && dib.InitializeDIB(layout.width, layout.height)) {
      layout.pixelPos = v.le32(10);
      if (DecodeDibPixels(v, layout, dib)) {
        if (layout.bitsPerPixel == 32) {
          AnalyseAlpha(dib);
        } else {
          dib.setAlpha(false);
          dib.setImageType(kBitmapNoAlpha);
        }
        return true;
      }
      // A half-decoded picture must not remain for the system's loader or the caller to find.
      dib.DestroyDIB();
    }
  }
  // Reached by data that are no bitmap file, with bitCount 0, and by bitmaps of a compression not
  // decoded here, such as run-length coding.
  const SystemPictureLoader& loader = systemPictureLoader();
  if (!loader) return false;
  if (!loader(bmp, dib, bitCount)) dib.DestroyDIB();
  return dib.Handle() != 0;
}

}  // namespace imaging
