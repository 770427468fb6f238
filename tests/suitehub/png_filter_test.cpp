// The row filters and the premultiplication have fast paths (whole pixels
// at a time, no division). Each must give exactly what the plain rule of
// the PNG standard gives, for every filter, pixel width and row length.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "suitehub/imaging/PngFilters.h"
#include "suitehub/imaging/modParsers.h"

namespace {

// The rule as the standard words it, one byte at a time.
std::vector<std::uint8_t> unfilterByRule(int type, std::vector<std::uint8_t> row, const std::vector<std::uint8_t>* above,
                                         std::size_t d) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    int a = i >= d ? row[i - d] : 0, b = above ? (*above)[i] : 0, c = above && i >= d ? (*above)[i - d] : 0;
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    int predictor[5] = {0, a, b, (a + b) / 2, (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c)};
    row[i] = std::uint8_t(row[i] + predictor[type]);
  }
  return row;
}

}  // namespace

TEST(PngFilters, EveryFilterMatchesTheRule) {
  std::mt19937 rng(7);
  for (std::size_t d : {1, 2, 3, 4, 6, 8})
    for (std::size_t length : {std::size_t(1), d, 3 * d, 64 * d + 1, 257 * d})
      for (int type = 0; type <= 4; ++type)
        for (bool first : {true, false})
          for (bool inPlace : {true, false}) {
            std::vector<std::uint8_t> row(length), above(length), out(length, 0xEE);
            for (auto& v : row) v = std::uint8_t(rng());
            for (auto& v : above) v = std::uint8_t(rng());
            auto expected = unfilterByRule(type, row, first ? nullptr : &above, d);
            std::uint8_t* target = inPlace ? row.data() : out.data();
            ASSERT_TRUE(imaging::UnfilterRow(std::uint8_t(type), row.data(), target, first ? nullptr : above.data(),
                                             length, d));
            EXPECT_EQ(inPlace ? row : out, expected) << "filter " << type << ", distance " << d << ", length "
                                                     << length << (first ? ", first row" : "")
                                                     << (inPlace ? ", in place" : "");
          }
}

TEST(PngFilters, UnknownTypeTakesTheRowAsItStands) {
  std::vector<std::uint8_t> row = {1, 2, 3, 4}, above = {9, 9, 9, 9}, out(4);
  EXPECT_FALSE(imaging::UnfilterRow(5, row.data(), row.data(), above.data(), row.size(), 1));
  EXPECT_EQ(row, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_FALSE(imaging::UnfilterRow(5, row.data(), out.data(), above.data(), row.size(), 1));
  EXPECT_EQ(out, row);
}

// Rows of 8-bit RGBA of every length up to a few whole vectors, with every
// alpha, against PremultiplyFast one pixel at a time.
TEST(PngFilters, PremultipliedRowsMatchOnePixelAtATime) {
  std::mt19937 rng(11);
  for (std::size_t count = 0; count < 300; ++count) {
    std::vector<std::uint8_t> rgba(4 * count), bgra(4 * count, 0xEE), expected(4 * count);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i % 4 == 3 ? (count + i / 4) % 256 : rng());
    for (std::size_t i = 0; i < count; ++i) {
      std::uint32_t a = rgba[4 * i + 3];
      expected[4 * i] = imaging::PremultiplyFast(rgba[4 * i + 2], a);
      expected[4 * i + 1] = imaging::PremultiplyFast(rgba[4 * i + 1], a);
      expected[4 * i + 2] = imaging::PremultiplyFast(rgba[4 * i], a);
      expected[4 * i + 3] = std::uint8_t(a);
    }
    imaging::PremultiplyRgbaRow(rgba.data(), bgra.data(), count);
    ASSERT_EQ(bgra, expected) << count << " pixels";
  }
}

TEST(PngFilters, PremultiplicationWithoutDivision) {
  for (std::uint32_t colour = 0; colour < 256; ++colour)
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha)
      ASSERT_EQ(imaging::PremultiplyFast(colour, alpha), imaging::Premultiply(colour, alpha)) << colour << " " << alpha;
}
