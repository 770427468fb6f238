// The PNG reader's own walk on hand-made files: transparency keys, CRC
// checks, damaged and unusual files.
#include <gtest/gtest.h>

#include "png_maker.h"
#include "suitehub/imaging/cPNGparser.h"

using namespace testpng;
using imaging::cAlphaDIB;
using imaging::PngLibraries;

namespace {

Bytes idat(const Bytes& raw) { return chunk("IDAT", storedZlib(raw)); }

// Blue, green, red, alpha of the pixel at (x, y), counted from the top.
std::vector<int> pixel(cAlphaDIB& dib, int x, int y) {
  const std::uint8_t* p = dib.topRow(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

PngLibraries withCrc() {
  PngLibraries libs;
  libs.crc32 = [](std::span<const std::byte> b) { return crc32(b.data(), b.size()); };
  return libs;
}

bool decodes(const Bytes& file, cAlphaDIB& dib, const PngLibraries& libs = {}) {
  EXPECT_TRUE(imaging::DecodePngOwn(file, dib, libs));
  return dib.Handle() != 0;
}

// A 2 x 1 grey picture, 8 bits.
Bytes greyPair() { return png({ihdr(2, 1, 8, 0), idat(bytes({0, 10, 20}))}); }

}  // namespace

// 16-bit samples are compared with the whole 16-bit key: pixels that share
// only the high byte, or whose high byte equals the key's low byte, stay
// opaque.
TEST(PngReader, SixteenBitTransparencyComparesWholeSamples) {
  Bytes rgb = bytes({0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC,    // the key itself
                     0x34, 0x00, 0x78, 0x00, 0xBC, 0x00,       // high bytes = key's low bytes
                     0x12, 0x00, 0x56, 0x00, 0x9A, 0x00});     // high bytes = key's high bytes
  cAlphaDIB dib;
  ASSERT_TRUE(decodes(png({ihdr(3, 1, 16, 2), chunk("tRNS", bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC})), idat(rgb)}), dib));
  EXPECT_EQ(pixel(dib, 0, 0), (std::vector<int>{0, 0, 0, 0}));
  // Each sample reduced to the nearest 8-bit value: 0xBC00 / 257 is 187.3.
  EXPECT_EQ(pixel(dib, 1, 0), (std::vector<int>{0xBB, 0x78, 0x34, 255}));
  EXPECT_EQ(pixel(dib, 2, 0), (std::vector<int>{0x99, 0x56, 0x12, 255}));

  Bytes grey = bytes({0, 0x12, 0x34, 0x34, 0x00, 0x12, 0x00});
  ASSERT_TRUE(decodes(png({ihdr(3, 1, 16, 0), chunk("tRNS", bytes({0x12, 0x34})), idat(grey)}), dib));
  EXPECT_EQ(pixel(dib, 0, 0)[3], 0);
  EXPECT_EQ(pixel(dib, 1, 0)[3], 255);
  EXPECT_EQ(pixel(dib, 2, 0)[3], 255);
}

// 16-bit samples are reduced to the nearest 8-bit value (v / 257,
// rounded), as other decoders do, not cut to their high byte.
TEST(PngReader, SixteenBitSamplesRoundToTheNearestByte) {
  struct Case {
    int high, low, expected;
  } cases[] = {{0x00, 0x00, 0}, {0x00, 0x80, 0}, {0x00, 0x81, 1}, {0x00, 0xFF, 1}, {0x01, 0xFF, 2},
               {0x80, 0x80, 128}, {0xFF, 0x7F, 255}, {0xFE, 0xFF, 254}, {0xFF, 0xFF, 255}};
  for (auto& c : cases) {
    Bytes grey = bytes({0, std::uint8_t(c.high), std::uint8_t(c.low)});
    cAlphaDIB dib;
    ASSERT_TRUE(decodes(png({ihdr(1, 1, 16, 0), idat(grey)}), dib));
    EXPECT_EQ(pixel(dib, 0, 0), (std::vector<int>{c.expected, c.expected, c.expected, 255}))
        << std::hex << c.high << c.low;
    Bytes rgba = bytes({0, std::uint8_t(c.high), std::uint8_t(c.low), 0, 0, 0, 0, 0xFF, 0xFF});
    ASSERT_TRUE(decodes(png({ihdr(1, 1, 16, 6), idat(rgba)}), dib));
    EXPECT_EQ(pixel(dib, 0, 0)[2], c.expected) << std::hex << c.high << c.low;
  }
}

TEST(PngReader, CrcChecksWhenZlibIsThere) {
  auto damaged = [](Bytes c) {
    c[c.size() - 1] ^= std::byte(1);
    return c;
  };
  Bytes ihdrChunk = ihdr(2, 1, 8, 0), data = idat(bytes({0, 10, 20})), trns = chunk("tRNS", bytes({0, 10}));
  struct Case {
    const char* name;
    Bytes file;
    bool pictureWithCrc, pictureWithout;
  } cases[] = {
      {"sound", png({ihdrChunk, trns, data}), true, true},
      {"damaged IHDR", png({damaged(ihdrChunk), data}), false, true},
      {"damaged IDAT", png({ihdrChunk, damaged(data)}), false, true},
      {"damaged tRNS is ignored", png({ihdrChunk, damaged(trns), data}), true, true},
  };
  for (auto& c : cases) {
    cAlphaDIB dib;
    EXPECT_EQ(decodes(c.file, dib, withCrc()), c.pictureWithCrc) << c.name;
    EXPECT_EQ(decodes(c.file, dib), c.pictureWithout) << c.name;
  }
  cAlphaDIB dib;
  ASSERT_TRUE(decodes(png({ihdrChunk, damaged(trns), data}), dib, withCrc()));
  EXPECT_FALSE(dib.Alpha());  // the damaged transparency was not used
  // A stored CRC of zero is never tested.
  Bytes zeroCrc = data;
  std::fill(zeroCrc.end() - 4, zeroCrc.end(), std::byte(0));
  EXPECT_TRUE(decodes(png({ihdrChunk, zeroCrc}), dib, withCrc()));
}

TEST(PngReader, DamagedFilesGiveNoPicture) {
  Bytes good = png({ihdr(2, 1, 8, 0), idat(bytes({0, 10, 20}))});
  Bytes noEnd(good.begin(), good.end() - 12);
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"no IEND", noEnd},
      {"cut inside a chunk", Bytes(good.begin(), good.begin() + 40)},
      {"no IDAT", png({ihdr(2, 1, 8, 0)})},
      {"no IHDR", png({idat(bytes({0, 10, 20}))})},
      {"colour type 2 at depth 4", png({ihdr(2, 1, 4, 2), idat(bytes({0, 10, 20}))})},
      {"depth 3", png({ihdr(2, 1, 3, 0), idat(bytes({0, 10, 20}))})},
      {"wider than 16384", png({ihdr(16385, 1, 1, 0), idat(bytes({0, 0}))})},
      {"over 256 MiB", png({ihdr(16384, 16384, 8, 6), idat(bytes({0, 0}))})},
      {"palette too short", png({ihdr(2, 1, 8, 3), chunk("PLTE", bytes({1, 2, 3})), idat(bytes({0, 0, 1}))})},
      {"palette not in triples", png({ihdr(2, 1, 8, 3), chunk("PLTE", bytes({1, 2, 3, 4})), idat(bytes({0, 0, 0}))})},
      {"interlaced with filter type 5", png({ihdr(1, 1, 8, 0, 1), idat(bytes({5, 7}))})},
      {"chunk length 2^31", png({ihdr(2, 1, 8, 0), bytes({0x80, 0, 0, 0, 'I', 'D', 'A', 'T'})})},
  };
  for (auto& c : cases) {
    cAlphaDIB dib;
    EXPECT_FALSE(decodes(c.file, dib)) << c.name;
  }
  cAlphaDIB dib;
  EXPECT_FALSE(imaging::cPNGparser().LoadStream(bytes({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}), dib));
}

TEST(PngReader, UnusualButReadable) {
  cAlphaDIB dib;
  // An empty IDAT is skipped.
  ASSERT_TRUE(decodes(png({ihdr(2, 1, 8, 0), chunk("IDAT", {}), idat(bytes({0, 10, 20}))}), dib));
  EXPECT_EQ(pixel(dib, 1, 0), (std::vector<int>{20, 20, 20, 255}));
  // A palette picture without PLTE is black; at depth 1 black and white.
  ASSERT_TRUE(decodes(png({ihdr(2, 1, 1, 3), idat(bytes({0, 0x40}))}), dib));
  EXPECT_EQ(pixel(dib, 0, 0), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(pixel(dib, 1, 0), (std::vector<int>{255, 255, 255, 255}));
  // tRNS with three entries: index 3 and above are opaque.
  ASSERT_TRUE(decodes(png({ihdr(2, 1, 8, 3), chunk("PLTE", Bytes(12, std::byte(200))), chunk("tRNS", bytes({0, 0, 0})),
                           idat(bytes({0, 2, 3}))}),
                      dib));
  EXPECT_EQ(pixel(dib, 0, 0)[3], 0);
  EXPECT_EQ(pixel(dib, 1, 0)[3], 255);
  EXPECT_TRUE(dib.Alpha());
  // The same tRNS before IHDR: entries it does not hold stay opaque.
  ASSERT_TRUE(decodes(png({chunk("tRNS", bytes({0, 0, 0})), ihdr(2, 1, 8, 3), chunk("PLTE", Bytes(768, std::byte(200))),
                           idat(bytes({0, 0, 200}))}),
                      dib));
  EXPECT_EQ(pixel(dib, 0, 0)[3], 0);
  EXPECT_EQ(pixel(dib, 1, 0)[3], 255);
  // Filter type 5 leaves the row as it stands in a picture without interlacing.
  ASSERT_TRUE(decodes(png({ihdr(1, 1, 8, 0), idat(bytes({5, 7}))}), dib));
  EXPECT_EQ(pixel(dib, 0, 0)[0], 7);
  // Raw data shorter than the picture: the missing rows decode from zero bytes.
  ASSERT_TRUE(decodes(png({ihdr(1, 3, 8, 0), idat(bytes({0, 9}))}), dib));
  EXPECT_EQ(pixel(dib, 0, 0)[0], 9);
  EXPECT_EQ(pixel(dib, 0, 2), (std::vector<int>{0, 0, 0, 255}));
  // An RGB picture has alpha, a grey one only with tRNS.
  ASSERT_TRUE(decodes(png({ihdr(1, 1, 8, 2), idat(bytes({0, 1, 2, 3}))}), dib));
  EXPECT_TRUE(dib.Alpha());
  ASSERT_TRUE(decodes(greyPair(), dib));
  EXPECT_FALSE(dib.Alpha());
}

// zlib's uncompress is used when it is there; when it fails our inflater
// decodes the data all the same.
TEST(PngReader, UncompressFirstThenOwnInflater) {
  Bytes file = png({ihdr(2, 1, 8, 0), idat(bytes({0, 10, 20}))});
  int calls = 0;
  PngLibraries libs;
  libs.uncompress = [&](std::span<std::byte> out, std::span<const std::byte>, std::size_t& produced) {
    ++calls;
    out[1] = std::byte(99);  // a failing library may leave anything behind
    produced = 0;
    return false;
  };
  cAlphaDIB dib;
  ASSERT_TRUE(decodes(file, dib, libs));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(pixel(dib, 0, 0)[0], 10);
}
