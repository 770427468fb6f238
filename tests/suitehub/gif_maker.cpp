/*
 * Builds complete GIF files in memory, byte by byte. The screen header and colour table come
 * first, then each frame as control extension, image descriptor and LZW data, and last the
 * trailer. Frames are written as given: nothing checks that the indexes fill width x height or
 * that a frame lies on the screen.
 */
#include "gif_maker.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace testgif {

namespace {

void put16(Bytes& out, int v) {
  out.push_back(std::byte(v & 0xFF));
  out.push_back(std::byte((v >> 8) & 0xFF));
}

void put(Bytes& out, std::initializer_list<int> values) {
  for (int v : values) out.push_back(std::byte(v));
}

// LZW data that never grows its code size: a clear code before every
// fourteen pixels keeps the table below 32 entries at 4-bit colours.
void lzwPlain(Bytes& out, const std::vector<std::uint8_t>& indexes) {
  // Codes 0 to 15 are colours, 16 clears and 17 ends, so new entries start at 18. The first pixel
  // after a clear adds none and the other thirteen add 18 to 30, which still fits 5 bits.
  constexpr int kMinCode = 4, kClear = 1 << kMinCode, kWidth = kMinCode + 1;
  Bytes data;
  std::uint32_t acc = 0;
  int held = 0;
  auto code = [&](int c) {
    // Codes are packed from the lowest bit up. Clear (16) and then index 1 give 16 | 1 << 5 = 48,
    // so the first byte is 0x30 and two bits wait for the next code.
    acc |= std::uint32_t(c) << held;
    held += kWidth;
    while (held >= 8) {
      data.push_back(std::byte(acc & 0xFF));
      acc >>= 8;
      held -= 8;
    }
  };
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (i % (kClear - 2) == 0) code(kClear);
    code(indexes[i] & 0x0F);
  }
  code(kClear + 1);
  if (held) data.push_back(std::byte(acc & 0xFF));
  out.push_back(std::byte(kMinCode));
  // A sub-block's length is one byte, hence at most 255 data bytes each; the zero length after the
  // loop ends the chain.
  for (std::size_t i = 0; i < data.size(); i += 255) {
    std::size_t n = std::min<std::size_t>(255, data.size() - i);
    out.push_back(std::byte(n));
    out.insert(out.end(), data.begin() + i, data.begin() + i + n);
  }
  out.push_back(std::byte(0));
}

}  // namespace

Bytes gif(int screenWidth, int screenHeight, const std::vector<std::uint32_t>& palette,
          const std::vector<Frame>& frames) {
  Bytes out;
  for (char c : std::string_view("GIF89a")) out.push_back(std::byte(c));
  put16(out, screenWidth);
  put16(out, screenHeight);
  put(out, {0x80 | 0x03, 0, 0});  // a global table of 16 entries
  // The header promises 16 entries, so exactly 16 are written; palette colours beyond that are
  // ignored.
  for (int i = 0; i < 16; ++i) {
    std::uint32_t c = i < int(palette.size()) ? palette[i] : 0;
    put(out, {int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF});
  }
  if (frames.size() > 1) {
    put(out, {0x21, 0xFF, 0x0B});
    for (char c : std::string_view("NETSCAPE2.0")) out.push_back(std::byte(c));
    put(out, {0x03, 0x01, 0x00, 0x00, 0x00});
  }
  for (const Frame& f : frames) {
    bool transparent = f.transparentIndex >= 0;
    // Disposal sits in bits 2 to 4 and the transparency flag in bit 0: disposal 2 with a
    // transparent colour gives 2 << 2 | 1 = 9.
    put(out, {0x21, 0xF9, 0x04, (f.disposal & 7) << 2 | (transparent ? 1 : 0)});
    put16(out, f.delayCentiseconds);
    put(out, {transparent ? f.transparentIndex : 0, 0x00});
    put(out, {0x2C});
    put16(out, f.left);
    put16(out, f.top);
    put16(out, f.width);
    put16(out, f.height);
    put(out, {0});
    lzwPlain(out, f.indexes);
  }
  put(out, {0x3B});
  return out;
}

Frame solid(int left, int top, int width, int height, std::uint8_t index, int holeLeft, int holeTop, int holeWidth,
            int holeHeight) {
  Frame f{left, top, width, height};
  f.indexes.assign(std::size_t(width) * height, index);
  // The hole is clipped only at the right and bottom edges, so its left and top must not be
  // negative. It is filled with index 0, which then becomes the transparent one; a frame that has
  // a hole therefore needs another index for its own colour.
  for (int y = holeTop; y < holeTop + holeHeight && y < height; ++y)
    for (int x = holeLeft; x < holeLeft + holeWidth && x < width; ++x) f.indexes[std::size_t(y) * width + x] = 0;
  if (holeWidth > 0 && holeHeight > 0) f.transparentIndex = 0;
  return f;
}

}  // namespace testgif
