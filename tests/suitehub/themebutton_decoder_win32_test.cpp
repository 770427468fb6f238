// The themed button's own icon decoder reads a picture file from disk with
// the suite's readers: a PNG keeps its alpha, a file that is no picture gives
// no icon.
#include <gtest/gtest.h>

#include <string>

#include "TestThemeButton.h"
#include "corpus.h"
#include "suitehub/imaging/ThemeButton_win32.h"
#include "support/scratch.h"

TEST(ThemeButtonDecoder, ReadsPngWithAlphaFromDisk) {
  testing_support::ScratchFolder folder(L"themebutton-icons");
  testpng::Bytes png = alphaRowsPng();
  folder.touch(L"ln.png", std::string(reinterpret_cast<const char*>(png.data()), png.size()));
  folder.touch(L"broken.png", "not a picture at all");

  auto& decode = forms::ThemeButtonControl::iconDecoder();
  ASSERT_TRUE(decode);
  std::optional<ThemeIcon> icon = decode(folder / L"ln.png");
  ASSERT_TRUE(icon);
  ASSERT_EQ(icon->width(), 4);
  ASSERT_EQ(icon->alpha.size(), 16u);
  EXPECT_EQ(icon->alpha[4], 0);
  EXPECT_EQ(icon->alpha[8], 128);
  EXPECT_EQ(icon->colours.at(0, 0), ThemeButton::rgb(255, 0, 0));
  EXPECT_EQ(icon->colours.at(0, 2), ThemeButton::rgb(0, 0, 255));
  EXPECT_FALSE(decode(folder / L"broken.png"));
  EXPECT_FALSE(decode(folder / L"missing.png"));
}

// An icon file holds several sizes (16, 32 and 48 here): the button scales
// its picture itself and asks for the largest, not the system's 32 x 32.
TEST(ThemeButtonDecoder, TakesTheLargestImageOfAnIcon) {
  testing_support::ScratchFolder folder(L"themebutton-ico");
  auto ico = corpus::file("ico_sizes.ico");
  folder.touch(L"sizes.ico", std::string(reinterpret_cast<const char*>(ico.data()), ico.size()));
  std::optional<ThemeIcon> icon = forms::ThemeButtonControl::iconDecoder()(folder / L"sizes.ico");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 48);
}
