#include <gtest/gtest.h>

#include "common/Twips.h"

TEST(Twips, RoundsHalvesToEven) {
  struct Case {
    double in;
    int out;
  } cases[] = {{12.5, 12}, {11.5, 12}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7}};
  for (auto c : cases) EXPECT_EQ(Twips::roundHalfEven(c.in), c.out) << c.in;
  EXPECT_EQ(Twips::toPixels(1215), 81);
  EXPECT_EQ(Twips::toPixels(757), 50);  // 50.47
  EXPECT_EQ(Twips::toPixels(758), 51);  // 50.53
  EXPECT_EQ(Twips::toPixels(7.5 * 15), 8);  // exactly 7.5 pixels
  EXPECT_EQ(Twips::toPixels(6.5 * 15), 6);
}
