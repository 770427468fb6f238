// The BMP reader: the alpha analysis of 32-bit bitmaps and bad headers.
#include <gtest/gtest.h>

#include "png_maker.h"
#include "suitehub/imaging/cBMPparser.h"

using testpng::Bytes;
using imaging::cAlphaDIB;

namespace {

// Writes low byte first, the byte order of BMP header fields: 54 becomes 36 00 00 00 in hex.
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::byte(v >> (8 * i)));
}

// A 32-bit bitmap of the given BGRA pixels, one row.
Bytes bmp32(const std::vector<std::uint8_t>& bgra, int width, int height = 1, int compression = 0) {
  // The headers take 14 + 40 = 54 bytes, which is also the offset of the pixels. Width and height
  // go in as given and are not compared with the size of bgra, so a caller can make a header that
  // disagrees with its data. Rows of 32-bit pixels need no padding.
  Bytes b = {std::byte('B'), std::byte('M')};
  put32(b, std::uint32_t(54 + bgra.size()));
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, std::uint32_t(width));
  put32(b, std::uint32_t(height));
  b.push_back(std::byte(1));
  b.push_back(std::byte(0));
  b.push_back(std::byte(32));
  b.push_back(std::byte(0));
  put32(b, std::uint32_t(compression));
  for (int i = 0; i < 5; ++i) put32(b, 0);
  for (auto v : bgra) b.push_back(std::byte(v));
  return b;
}

}  // namespace

// Each input is a row of two BGRA pixels. A colour byte above its alpha marks the data as
// straight, and those bytes are then scaled: 255 under alpha 128 gives 255 * 128 / 255 = 128, and
// 9 under alpha 0 gives 0. When no colour exceeds its alpha, the bytes stay as they are. Alpha
// bytes that are all zero count as unused, so the colours survive.
TEST(BmpReader, AlphaAnalysis) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> in, out;
    int type;
    bool alpha;
  } cases[] = {
      {"alpha all zero: opaque", {10, 20, 30, 0, 40, 50, 60, 0}, {10, 20, 30, 0, 40, 50, 60, 0}, imaging::kBitmapNoAlpha, false},
      {"straight alpha is premultiplied", {0, 0, 255, 128, 1, 2, 3, 255}, {0, 0, 128, 128, 1, 2, 3, 255},
       imaging::kBitmapStraightAlpha, true},
      {"premultiplied stays", {0, 0, 128, 128, 0, 0, 0, 0}, {0, 0, 128, 128, 0, 0, 0, 0}, imaging::kBitmapPremultiplied, true},
      {"colour under alpha 0 then opaque", {9, 9, 9, 0, 1, 2, 3, 255}, {0, 0, 0, 0, 1, 2, 3, 255},
       imaging::kBitmapStraightAlpha, true},
  };
  for (auto& c : cases) {
    cAlphaDIB dib;
    ASSERT_TRUE(imaging::cBMPparser().LoadStream(bmp32(c.in, 2), dib)) << c.name;
    EXPECT_EQ(std::vector<std::uint8_t>(dib.pixels().begin(), dib.pixels().end()), c.out) << c.name;
    EXPECT_EQ(dib.ImageType(), c.type) << c.name;
    EXPECT_EQ(dib.Alpha(), c.alpha) << c.name;
  }
}

// The 8 data bytes are enough for 2 x 1 pixels, while a 2 x 2 header asks for 16. The compressed
// and the cut-short file are refused here only while no system picture loader is set; with one,
// the same files are handed on.
TEST(BmpReader, BadHeadersAreRefused) {
  std::vector<std::uint8_t> px(8, 7);
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"width 0", bmp32(px, 0)},
      {"height 0", bmp32(px, 2, 0)},
      {"pixels cut short", bmp32(px, 2, 2)},
      {"run-length compressed", bmp32(px, 2, 1, 1)},
      {"too wide", bmp32(px, 20000)},
  };
  for (auto& c : cases) {
    cAlphaDIB dib;
    EXPECT_FALSE(imaging::cBMPparser().LoadStream(c.file, dib)) << c.name;
    EXPECT_EQ(dib.Handle(), 0u) << c.name;
  }
}

// What we do not decode goes to the system's picture loader, with the
// header's bit count; what breaks our limits never reaches it.
TEST(BmpReader, OtherDataGoToTheSystemLoader) {
  std::vector<std::uint8_t> px(8, 7);
  std::vector<int> calls;
  imaging::systemPictureLoader() = [&](std::span<const std::byte>, cAlphaDIB& dib, int bitCount) {
    calls.push_back(bitCount);
    return dib.InitializeDIB(1, 1);
  };
  struct Case {
    const char* name;
    Bytes file;
    bool handedOn;
  } cases[] = {
      {"run-length compressed", bmp32(px, 2, 1, 1), true},
      {"pixels cut short", bmp32(px, 2, 2), true},
      {"not a bitmap", Bytes(80, std::byte(0xFF)), true},
      {"width 0", bmp32(px, 0), false},
      {"too wide", bmp32(px, 20000), false},
  };
  for (auto& c : cases) {
    // The list is shared by all cases, so it must be emptied for the count below to belong to this
    // case alone.
    calls.clear();
    cAlphaDIB dib;
    EXPECT_EQ(imaging::cBMPparser().LoadStream(c.file, dib), c.handedOn) << c.name;
    EXPECT_EQ(calls.size(), c.handedOn ? 1u : 0u) << c.name;
  }
  // The loader is global and its lambda refers to the local list of calls. Left in place, it would
  // outlive that list and would also change what later tests see refused.
  imaging::systemPictureLoader() = {};
}
