#pragma once
// Pixel checks for painter tests: a table of named pixels, each failing row
// naming itself with the colour it found.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

struct PixelCase {
  const char* what;
  int x, y;
  std::uint32_t colour;
};

// `image` is anything with pixel(x, y) returning a 0x00BBGGRR colour.
template <typename Image>
void expectPixels(const Image& image, std::initializer_list<PixelCase> cases) {
  for (const auto& c : cases)
    EXPECT_EQ(image.pixel(c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y << " got 0x" << std::hex
                                               << image.pixel(c.x, c.y);
}
