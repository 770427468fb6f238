// The themed button's looks, pixel by pixel, on worked examples, and every
// theme and look at the sizes the launcher and regscrub use.
#include <gtest/gtest.h>

#include "support/pixels.h"

#include "TestThemeButton.h"
#include "suitehub/imaging/cAlphaDIB.h"

namespace {
constexpr std::uint32_t rgb(int r, int g, int b) { return ThemeButton::rgb(r, g, b); }
constexpr std::uint32_t kWhite = rgb(255, 255, 255), kBlack = 0;

}  // namespace

TEST(ThemeButtonPaint, Theme5TileGeometry) {
  TestThemeButton b(273, 67, 5);  // the launcher's category tile
  // Halves round to even, so the third block starts at 273/2 = 136.5 -> 136. The right strip spans
  // W - 3 = 270 to W - 1 = 272 with the outline drawn over it at 271. The bottom does the same:
  // the strip shows in rows 64 and 66, the outline in 65.
  expectPixels(b, {{"third block's first column", 136, 10, rgb(238, 238, 238)},
                   {"left strip", 1, 10, rgb(243, 243, 243)},
                   {"right strip", 272, 10, rgb(243, 243, 243)},
                   {"right strip inner column", 270, 10, rgb(243, 243, 243)},
                   {"outline left", 0, 10, rgb(99, 99, 99)},
                   {"outline right", 271, 10, rgb(99, 99, 99)},
                   {"bottom strip", 10, 64, rgb(204, 204, 205)},
                   {"bottom strip last row", 10, 66, rgb(204, 204, 205)},
                   {"outline bottom", 10, 65, rgb(99, 99, 99)}});
  // The control's region has rounded corners: the very corner is cut off, while five columns along
  // the top edge is inside again.
  EXPECT_FALSE(b.region().contains(0, 0));
  EXPECT_TRUE(b.region().contains(5, 0));
  EXPECT_TRUE(b.region().contains(136, 33));
}

TEST(ThemeButtonPaint, Theme2Blocks) {
  TestThemeButton b(100, 25, 2);
  // For 100 x 25 the lower gradient starts at 12.5 -> 12 and the blocks at 25 - 8.33 = 16.67 ->
  // 17. The blocks stop at column 98, so column 99 keeps the white background.
  expectPixels(b, {{"lower gradient starts at row 12", 50, 12, rgb(0, 0, 0)},
                   {"blocks start at row 17", 50, 17, rgb(13, 29, 51)},
                   {"first block", 0, 17, rgb(13, 29, 51)},
                   {"last block ends at 98", 98, 17, rgb(13, 29, 51)},
                   {"column 99 is not painted", 99, 20, kWhite}});
  // Row 11 must still belong to the upper gradient; otherwise the probe at row 12 would also pass
  // with a start that is too early.
  EXPECT_NE(b.pixel(50, 11), rgb(0, 0, 0));
  b.hoverTick(true, 0, 0);
  expectPixels(b, {{"hover lower gradient", 50, 12, rgb(10, 39, 52)}, {"hover blocks", 50, 17, rgb(16, 64, 84)}});
}

TEST(ThemeButtonPaint, FourCornerGradientAndRamp) {
  TestThemeButton b(10, 10, 0);
  // The button only lends its drawing method here. The canvas is filled with 7, a value none of
  // the gradients produce, so untouched pixels can be recognised.
  PixelCanvas canvas(5, 5, 7);
  // Three columns, one row: each step is 90 / 3 = 30, giving 0, 30 and 60. The divisor is the
  // width, not the width less one.
  b.DrawGradientFourColour(canvas, 1, 1, 3, 1, rgb(0, 0, 0), rgb(90, 90, 90), kWhite, kWhite);
  EXPECT_EQ(canvas.at(1, 1), rgb(0, 0, 0));
  EXPECT_EQ(canvas.at(2, 1), rgb(30, 30, 30));
  EXPECT_EQ(canvas.at(3, 1), rgb(60, 60, 60));  // the right colour is never reached
  // A height of 1 must leave the next row alone.
  EXPECT_EQ(canvas.at(1, 2), 7u);
  // One column, four rows: the colour runs from the first to the third argument, a quarter per
  // row. Row 1 is (50, 25, 10) and row 3 is (150, 75, 30); the white right-hand corners have no
  // influence at this width.
  b.DrawGradientFourColour(canvas, 0, 0, 1, 4, rgb(0, 0, 0), kWhite, rgb(200, 100, 40), kWhite);
  EXPECT_EQ(canvas.at(0, 1), rgb(50, 25, 10));
  EXPECT_EQ(canvas.at(0, 3), rgb(150, 75, 30));
  b.DrawGradientFourColour(canvas, 0, 0, 0, 4, kWhite, kWhite, kWhite, kWhite);  // below 1: nothing
  // Still the black left by the previous ramp; had the zero width been drawn, this pixel would be
  // white.
  EXPECT_EQ(canvas.at(0, 0), rgb(0, 0, 0));
}

TEST(ThemeButtonPaint, Theme4Bands) {
  TestThemeButton b(100, 60, 4);
  // The lower gradient starts at 60/2 - 60/6 = 20. Row 1 belongs to the inner outline, so the
  // upper gradient is first visible in row 2.
  expectPixels(b, {{"lower gradient starts at row 20", 10, 20, rgb(180, 187, 197)},
                   {"upper gradient top", 10, 2, rgb(206, 210, 217)}});
  b.mouseDown(1, 0, 5, 5);
  // Rows 19 and 20 are neighbours on either side of the boundary, at column 50 = W/2 where the
  // right-hand blocks begin.
  expectPixels(b, {{"pressed lower block", 50, 20, rgb(255, 169, 78)},
                   {"pressed upper block last row", 50, 19, rgb(255, 182, 102)}});
}

TEST(ThemeButtonPaint, LooksAndFocusDots) {
  TestThemeButton b(105, 41, 2);
  b.setFocusDottedRect(true);
  b.focusChanged(true);
  // Dots alternate with gaps: (3, 2) is black and (4, 2) is not. Theme 2 has no black in its upper
  // gradient there, so black can only be a dot.
  EXPECT_EQ(b.pixel(3, 2), kBlack);
  EXPECT_EQ(b.pixel(2, 4), kBlack);
  EXPECT_NE(b.pixel(4, 2), kBlack);
  b.hoverTick(true, 0, 0);  // hovering a focused button: hover look, no dots
  EXPECT_NE(b.pixel(3, 2), kBlack);
  b.mouseDown(1, 0, 5, 5);  // pressed while focused: dots again
  EXPECT_EQ(b.pixel(3, 2), kBlack);
  // The dotted frame's right side is at W - 4 = 101 and its bottom at H - 4 = 37.
  EXPECT_EQ(b.pixel(101, 4), kBlack);
  EXPECT_EQ(b.pixel(5, 37), kBlack);

  b.setEnabled(false);
  // Cleared after disabling, so the text found below must come from the repaint that the colour
  // setter itself causes.
  b.texts.clear();
  b.setCaptionDisableColor(rgb(183, 182, 186));
  EXPECT_EQ(b.texts.back().colour, rgb(183, 182, 186));
  expectPixels(b, {{"disabled look", 50, 5, rgb(157, 169, 176)}});
}

TEST(ThemeButtonPaint, OtherThemesPaintOnlyDots) {
  TestThemeButton b(50, 20, 0);
  b.paintRequest();
  // The texts of the first paint are dropped so that the final check covers only the hover
  // repaint. That repaint is to bring dots although neither focus nor the dotted rectangle was
  // set, and no face or caption.
  b.texts.clear();
  b.hoverTick(true, 0, 0);
  EXPECT_EQ(b.pixel(3, 2), kBlack);
  EXPECT_EQ(b.pixel(10, 10), kWhite);
  EXPECT_TRUE(b.texts.empty());
}

TEST(ThemeButtonPaint, RemainingThemesWorkedExamples) {
  TestThemeButton t1(60, 30, 1);
  t1.setEnabled(false);
  expectPixels(t1, {{"theme 1 inner outline ends at W-4", 56, 15, kWhite},
                    {"theme 1 inside the inner outline", 55, 15, rgb(240, 240, 240)},
                    {"theme 1 column W-3", 57, 15, rgb(240, 240, 240)}});

  // Built with theme 1 and switched afterwards, because the change of theme is what is checked: it
  // also has to turn the background white.
  TestThemeButton t3(60, 30, 1);
  t3.setTheme(3);
  EXPECT_EQ(t3.backColour(), kWhite);
  expectPixels(t3, {{"theme 3 corner pixel", 3, 3, kWhite}, {"theme 3 outline", 0, 15, rgb(161, 189, 207)}});

  TestThemeButton t6(60, 30, 6);
  t6.focusChanged(true);
  expectPixels(t6, {{"theme 6 focus: left strip changes", 1, 10, rgb(229, 242, 249)},
                    {"theme 6 focus: right strip keeps normal", 59, 10, rgb(239, 241, 242)}});

  TestThemeButton t9(60, 30, 9);
  t9.mouseDown(1, 0, 5, 5);
  // L5 is missing in this look, so row 2 shows the gradient itself, two rows below its first
  // colour RGB(172, 171, 189).
  expectPixels(t9, {{"theme 9 pressed L1", 5, 1, kWhite},
                    {"theme 9 pressed L2", 1, 5, kWhite},
                    {"theme 9 pressed: no L5", 5, 2, rgb(177, 176, 193)}});

  TestThemeButton t7(60, 30, 7);
  t7.hoverTick(true, 0, 0);
  // The places follow the size: L3 is at H - 3 = 27 and L8 at W - 4 = 56.
  expectPixels(t7, {{"theme 7 hover L1", 5, 1, rgb(255, 240, 207)},
                    {"theme 7 hover L3", 5, 27, rgb(229, 151, 0)},
                    {"theme 7 hover L8", 56, 5, rgb(250, 199, 97)}});
}

TEST(ThemeButtonPaint, IconPlacesOpacityAndOneDecode) {
  TestThemeButton b(105, 41, 5);
  b.iconToGive = solidIcon(16, 16, rgb(200, 0, 0));
  b.setIconSource(L"Graphics\\ln.png");
  b.setIcon(true);
  EXPECT_EQ(b.pixel(5, 13), rgb(200, 0, 0));  // left: x 5, y round(20.5 - 8) = 12
  EXPECT_EQ(b.pixel(20, 27), rgb(200, 0, 0));
  // One pixel past the square's last one in both directions.
  EXPECT_NE(b.pixel(21, 28), rgb(200, 0, 0));
  b.setIconAlignment(2);
  EXPECT_EQ(b.pixel(84, 13), rgb(200, 0, 0));  // right: 105 - 16 - 5 = 84
  b.setIconAlignment(3);                        // at the scaled-down size
  EXPECT_EQ(b.pixel(16, 16), rgb(200, 0, 0));
  b.setIconAlignment(1);
  b.hoverTick(true, 0, 0);
  b.mouseDown(1, 0, 1, 1);
  b.mouseUp(1, 0, 1, 1);
  EXPECT_EQ(b.iconDecodes(), 1);  // decoded once, not at every repaint
  // A new source must not reuse the picture kept from the old one, so the count goes up by one.
  b.setIconSource(L"Graphics\\hl.png");
  EXPECT_EQ(b.iconDecodes(), 2);

  // A button of the same size and theme without an icon shows what lies beneath it. It is in the
  // Normal look, so b has to leave the hover look below before the two can be compared.
  TestThemeButton plain(105, 41, 5);
  std::uint32_t under = plain.pixel(10, 20);
  b.setTransparencyICO(0);
  b.hoverTick(false, 0, 0);
  EXPECT_EQ(b.pixel(10, 20), under);
  b.setTransparencyICO(50);
  // The mean stays a double, and the tolerance of 0.51 accepts rounding either way: red 200 over
  // 229 gives 214.5, so 214 and 215 both pass.
  auto half = [](int s, int d) { return (s + d) / 2.0; };
  EXPECT_NEAR(redOf(b.pixel(10, 20)), half(200, redOf(under)), 0.51);
  EXPECT_NEAR(greenOf(b.pixel(10, 20)), half(0, greenOf(under)), 0.51);

  b.iconLoads = false;  // an unreadable picture: no icon, nothing else changes
  b.setIconSource(L"Graphics\\missing.png");
  // Full opacity again, so a leftover of the previous icon would show clearly instead of being
  // hidden by a low setting.
  b.setTransparencyICO(100);
  EXPECT_EQ(b.pixel(10, 20), under);
}

// An icon from our PNG reader keeps its alpha: clear pixels leave the face,
// opaque ones replace it and half-clear ones mix the two.
TEST(ThemeButtonPaint, PngIconKeepsItsAlpha) {
  imaging::cAlphaDIB dib;
  ASSERT_TRUE(dib.LoadPicture_Stream(alphaRowsPng()));
  ThemeIcon icon = ThemeIcon::fromAlphaDIB(dib);
  ASSERT_EQ(icon.width(), 4);
  ASSERT_EQ(icon.alpha.size(), 16u);
  EXPECT_EQ(icon.alpha[0], 255);
  // The alpha values run row by row, so in a picture 4 wide index 4 starts row 1, which is clear,
  // and index 8 starts row 2, which is half clear.
  EXPECT_EQ(icon.alpha[4], 0);
  EXPECT_EQ(icon.alpha[8], 128);
  EXPECT_EQ(icon.colours.at(0, 0), rgb(255, 0, 0));
  EXPECT_EQ(icon.colours.at(1, 2), rgb(0, 0, 255));  // straight colour again, not premultiplied
  EXPECT_EQ(icon.colours.at(3, 3), rgb(0, 160, 0));

  TestThemeButton plain(105, 41, 5);
  TestThemeButton b(105, 41, 5);
  b.iconToGive = icon;
  b.setIconSource(L"Graphics\\ln.png");
  b.setIcon(true);
  int y0 = 18;  // left alignment: x 5, y round(20.5 - 2)
  for (int x = 5; x < 9; ++x) {
    EXPECT_EQ(b.pixel(x, y0), rgb(255, 0, 0)) << x;
    EXPECT_EQ(b.pixel(x, y0 + 1), plain.pixel(x, y0 + 1)) << x;
    // Blue of the source is 255 and red is 0, mixed at 128/255. Over a face of 228, blue becomes
    // 228 + 27 x 128/255 = 241.6; over 229, red becomes 229 x 127/255 = 114.1. One unit of slack
    // allows for rounding.
    std::uint32_t under = plain.pixel(x, y0 + 2), mixed = b.pixel(x, y0 + 2);
    EXPECT_NEAR(blueOf(mixed), blueOf(under) + (255 - blueOf(under)) * 128 / 255.0, 1.0) << x;
    EXPECT_NEAR(redOf(mixed), redOf(under) * 127 / 255.0, 1.0) << x;
    EXPECT_EQ(b.pixel(x, y0 + 3), rgb(0, 160, 0)) << x;
  }
}

TEST(ThemeButtonPaint, CaptionPlacesAndEffects) {
  TestThemeButton b(105, 41, 5);  // "Go": 12 x 13 with the stand-in measure
  struct Case {
    int alignment, x, y;
  };
  // Cases 1 to 3 run down the left side, 4 and 5 are centred across and 7 and 9 stand at the
  // right. The centre is (105 - 12)/2 = 46.5, which rounds to the even 46. Alignment 0 is none of
  // the nine places and draws at (0, 0).
  for (Case c : {Case{1, 1, 0}, Case{2, 1, 13}, Case{3, 1, 27}, Case{4, 46, 0}, Case{5, 46, 13}, Case{7, 90, 0},
                 Case{9, 90, 27}, Case{0, 0, 0}}) {
    b.setCaptionAlignment(c.alignment);
    ASSERT_FALSE(b.texts.empty());
    EXPECT_EQ(std::tuple(b.texts.back().x, b.texts.back().y), std::tuple(c.x, c.y)) << c.alignment;
  }
  b.setCaptionAlignment(7);
  b.setCaptionOffsetX(255);
  EXPECT_EQ(b.texts.back().x, 90 + 255);
  // The accepted offsets are 0 to 255. One step outside on either side suppresses the caption
  // instead of being clamped.
  for (std::int16_t bad : {std::int16_t{-1}, std::int16_t{256}}) {
    b.setCaptionOffsetX(bad);
    b.texts.clear();
    b.paintRequest();
    EXPECT_TRUE(b.texts.empty()) << bad;
  }
  // The loop has left the offset at 256. The copies below are still expected around x 46, so in
  // alignment 5 that offset may neither move nor suppress the caption.
  b.setCaptionAlignment(5);
  b.setForeColor(rgb(1, 2, 3));
  b.setCaptionEffectColor(rgb(9, 9, 9));
  // The copies stand in drawing order with the caption itself last, so that it lies on top;
  // comparing whole vectors checks the order too.
  struct Effect {
    int effect;
    std::vector<std::tuple<int, int, std::uint32_t>> copies;
  };
  // Relative to (46, 13), effect 2 draws copies at (-1, -1) and (+1, +1), effect 4 one on each of
  // the four sides, and effect 5 a single one at (+2, +2). Effects 0 and 6 draw no text, not even
  // the caption.
  for (const Effect& e : {Effect{2, {{45, 12, rgb(9, 9, 9)}, {47, 14, rgb(128, 128, 128)}, {46, 13, rgb(1, 2, 3)}}},
                          Effect{3, {{47, 14, rgb(9, 9, 9)}, {45, 13, rgb(128, 128, 128)}, {46, 13, rgb(1, 2, 3)}}},
                          Effect{4, {{47, 13, rgb(9, 9, 9)}, {45, 13, rgb(9, 9, 9)}, {46, 12, rgb(9, 9, 9)},
                                     {46, 14, rgb(9, 9, 9)}, {46, 13, rgb(1, 2, 3)}}},
                          Effect{5, {{48, 15, rgb(9, 9, 9)}, {46, 13, rgb(1, 2, 3)}}}, Effect{0, {}}, Effect{6, {}}}) {
    b.setCaptionEffect(e.effect);
    b.texts.clear();
    b.paintRequest();
    std::vector<std::tuple<int, int, std::uint32_t>> got;
    for (auto& t : b.texts) got.emplace_back(t.x, t.y, t.colour);
    EXPECT_EQ(got, e.copies) << e.effect;
  }
  // Effect 6 is still set from the loop and draws nothing while enabled, so the one text expected
  // now shows that the disabled look passes the effect by.
  b.setEnabled(false);  // disabled: the caption shows whatever the effect
  b.texts.clear();
  b.paintRequest();
  ASSERT_EQ(b.texts.size(), 1u);
  EXPECT_EQ(b.texts[0].colour, b.captionDisableColor());
}

// Every theme in every look, with and without an icon, at the sizes of the
// launcher's tiles, its language/help/about buttons and its small buttons,
// and of regscrub's main-window buttons; then tiny controls.
TEST(ThemeButtonPaint, AllThemesAndLooksAtTheSuitesSizes) {
  const std::pair<int, int> sizes[] = {{273, 67}, {105, 41}, {25, 17}, {23, 19}, {121, 49}, {177, 33}, {3, 3}, {1, 1}};
  for (auto [w, h] : sizes)
    for (int theme = 1; theme <= 9; ++theme)
      for (bool withIcon : {false, true}) {
        TestThemeButton b(w, h, theme);
        // Applies to the 3 x 3 and 1 x 1 controls only.
        if (w < 5) b.setRoundedValue(100);  // corners larger than the control
        b.iconToGive = solidIcon(16, 16, rgb(1, 200, 1));
        if (withIcon) {
          b.setIconSource(L"Graphics\\ln.png");
          b.setIcon(true);
        }
        // Each picture is kept as a value of its own, since the next event repaints the button.
        PixelCanvas normal = b.image();
        b.hoverTick(true, 0, 0);
        PixelCanvas hover = b.image();
        // Hover has to end first: on a focused button the hover look wins, and the focus picture
        // would equal the hover one.
        b.hoverTick(false, 0, 0);
        b.focusChanged(true);
        PixelCanvas focus = b.image();
        b.mouseDown(1, 0, 1, 1);
        PixelCanvas pressed = b.image();
        b.mouseUp(1, 0, 1, 1);
        b.setEnabled(false);
        PixelCanvas disabled = b.image();
        // Leaves out just the two tiny sizes, where looks may coincide; for them the test is that
        // painting runs through.
        if (w >= 23 && h >= 17) {
          std::string where = std::to_string(w) + "x" + std::to_string(h) + " theme " + std::to_string(theme);
          EXPECT_NE(hover.pixels(), normal.pixels()) << where;
          EXPECT_NE(pressed.pixels(), normal.pixels()) << where;
          EXPECT_NE(focus.pixels(), normal.pixels()) << where;
          EXPECT_NE(disabled.pixels(), normal.pixels()) << where;
          if (withIcon) {
            // Column 6 is inside the left-aligned icon, which starts at 5, and the middle row is
            // inside it at all these heights.
            EXPECT_EQ(normal.at(6, h / 2), rgb(1, 200, 1)) << where;
          }
        }
      }
}
