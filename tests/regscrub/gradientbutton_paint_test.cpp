// The gradient button's faces, pixel by pixel, on worked examples. The
// stand-in text measure is 7 pixels a character and 13 a line; captions are
// recorded rather than drawn, so every pixel checked here is the painter's.
#include <gtest/gtest.h>

#include "support/pixels.h"

#include "TestGradientButton.h"

namespace {
constexpr std::uint32_t rgb(int r, int g, int b) { return GradientButton::rgb(r, g, b); }
constexpr std::uint32_t kHostBack = rgb(212, 208, 200), kEdge = rgb(0, 60, 116), kWhite = rgb(255, 255, 255);


// Puts the button in one of its five looks.
void showState(TestGradientButton& b, int state) {
  b.RedrawButton(state);
}
}  // namespace

TEST(GradientButtonPaint, FixedStyleLooks) {
  TestGradientButton b(75, 25, 0);  // W = 74, B = 24
  expectPixels(b, {{"normal row 5", 10, 5, rgb(250, 250, 249)},
                   {"normal bottom band", 10, 22, rgb(221, 217, 208)},
                   {"left edge", 0, 5, kEdge},
                   {"top edge", 10, 0, kEdge},
                   {"right edge", 74, 12, kEdge},
                   {"bottom edge", 10, 24, kEdge},
                   {"corner", 1, 0, rgb(122, 149, 168)},
                   {"diagonal", 1, 1, rgb(37, 87, 131)},
                   {"outside the cut corner", 0, 0, kHostBack}});
  showState(b, 1);
  expectPixels(b, {{"pressed top band", 10, 2, rgb(216, 212, 202)},
                   {"pressed middle", 10, 5, rgb(228, 227, 220)},
                   {"pressed fifth bottom row", 10, 23, rgb(242, 241, 238)},
                   {"pressed column 0 row 2", 0, 2, rgb(37, 87, 131)}});
  showState(b, 3);
  expectPixels(b, {{"hover row 1", 10, 1, rgb(255, 240, 202)},
                   {"hover row 2", 10, 2, rgb(253, 216, 137)},
                   {"hover left strip", 1, 10, rgb(251, 200, 100)},
                   {"hover strip ends", 3, 10, rgb(246, 245, 243)},
                   {"hover right strip", 72, 10, rgb(251, 200, 100)},
                   {"hover row B-2", 10, 22, rgb(248, 178, 48)},
                   {"hover row B-1", 10, 23, rgb(229, 151, 0)}});
  showState(b, 2);
  expectPixels(b, {{"focus row 1", 10, 1, rgb(206, 231, 255)}, {"focus row B-1", 10, 23, rgb(105, 130, 238)}});
  showState(b, 4);  // checked looks like normal
  expectPixels(b, {{"checked row 5", 10, 5, rgb(250, 250, 249)}});
}

// The fixed style's pressed face ends in a band of five rows (20 to 24 on a
// face of 25 rows), fading on past its end colour: the last lies under the
// bottom edge and shows only in the left corner that the edge leaves open.
TEST(GradientButtonPaint, PressedFaceBottomBand) {
  TestGradientButton b(75, 25, 0);  // W = 74, B = 24
  showState(b, 1);
  expectPixels(b, {{"middle band's last row", 10, 19, rgb(226, 226, 218)},
                   {"bottom band row 0", 10, 20, rgb(226, 226, 218)},
                   {"bottom band row 1", 10, 21, rgb(231, 231, 225)},
                   {"bottom band row 2", 10, 22, rgb(237, 236, 231)},
                   {"bottom band row 3", 10, 23, rgb(242, 241, 238)},
                   {"bottom band row 4, left of the edge", 0, 24, rgb(247, 246, 245)},
                   {"right of the edge: the host", 74, 24, kHostBack}});
}

TEST(GradientButtonPaint, FlatStyleLooks) {
  TestGradientButton b(75, 25, 1);
  b.setCaption(L"Go");
  expectPixels(b, {{"normal shows the host", 10, 5, kHostBack}, {"no frame", 10, 0, kHostBack}});
  ASSERT_FALSE(b.texts.empty());
  EXPECT_EQ(b.texts.back().text, L"Go");
  showState(b, 2);
  expectPixels(b, {{"focused shows the host", 10, 5, kHostBack}});
  showState(b, 3);
  expectPixels(b, {{"hover row 1", 10, 1, rgb(254, 254, 253)},
                   {"hover bottom row", 10, 23, rgb(215, 210, 198)},
                   {"hover edge", 10, 0, rgb(206, 206, 195)}});
  showState(b, 1);
  expectPixels(b, {{"pressed row 1", 10, 1, rgb(220, 218, 209)}, {"pressed edge", 10, 24, rgb(157, 157, 146)}});
  showState(b, 4);
  expectPixels(b, {{"checked face", 10, 10, kWhite},
                   {"checked face corner", 1, 1, rgb(152, 175, 190)},
                   {"checked edge", 10, 0, rgb(122, 152, 175)}});
  b.hostBack.reset();  // a host without a background colour: the fill is skipped
  showState(b, 0);
  expectPixels(b, {{"last image stays", 10, 10, kWhite}});
}

TEST(GradientButtonPaint, ShapesAndGlossNumbers) {
  TestGradientButton b(377, 41, 5);
  EXPECT_EQ(b.cornerRadius(), 21);
  auto p = b.glossParams(377, 41);
  EXPECT_EQ(std::tuple(p.HiLeft, p.HiTop, p.HiRight, p.HiBottom, p.HiRadius), std::tuple(-11, -21, 419, 22, 21));
  EXPECT_EQ(std::tuple(p.GlowCenterX, p.GlowCenterY), std::tuple(188, 41));
  // Round ends: the left end's column 1 holds only the middle rows.
  EXPECT_FALSE(b.windowShape().contains(0, 20));
  EXPECT_FALSE(b.windowShape().contains(1, 2));
  EXPECT_TRUE(b.windowShape().contains(1, 20));
  EXPECT_TRUE(b.windowShape().contains(188, 1));
  for (int y = 0; y < 41; ++y)
    for (int x = 1; x < 377; ++x)
      ASSERT_EQ(b.windowShape().contains(x, y), b.windowShape().contains(377 - x, y)) << x << "," << y;

  TestGradientButton s3(100, 60, 3);
  EXPECT_EQ(s3.glossParams(100, 60).GlowHeightPct, 80);
  EXPECT_EQ(s3.cornerRadius(), 12);
  TestGradientButton narrow(16, 30, 3);  // the fixed radius is held to half the width
  EXPECT_EQ(narrow.cornerRadius(), 8);
  TestGradientButton s6(60, 30, 6), s7(60, 30, 7), s2(100, 30, 2);
  EXPECT_EQ(s6.cornerRadius(), 10);
  EXPECT_EQ(s7.cornerRadius(), 8);
  EXPECT_EQ(s2.cornerRadius(), 16);
  auto p7 = s7.glossParams(60, 30);
  EXPECT_EQ(std::tuple(p7.HiLeft, p7.HiTop, p7.HiRight, p7.HiBottom, p7.GlowCenterY), std::tuple(4, 2, 52, 9, 15));
  auto p2 = s2.glossParams(100, 30);
  EXPECT_EQ(std::tuple(p2.HiLeft, p2.HiBottom, p2.HiRadius), std::tuple(8, 18, 8));
}

TEST(GradientButtonPaint, GlossBorderHighlightAndGlow) {
  TestGradientButton b(100, 30, 2);
  b.setColorScheme(3);  // up (0,0,128), bright (0,0,255)
  const std::uint32_t face = rgb(0, 0, 128);
  struct Row {
    int brightness;
    std::uint32_t border;
  };
  for (Row r : {Row{-100, rgb(0, 0, 0)}, Row{0, face}, Row{100, kWhite}, Row{50, rgb(127, 127, 191)}}) {
    b.setBorderBrightness(r.brightness);
    expectPixels(b, {{"border ring", 50, 1, r.border}, {"border ring side", 1, 15, r.border}});
  }
  b.setBorderBrightness(0);
  expectPixels(b, {{"highlight row 2", 50, 2, rgb(240, 240, 248)},
                   {"highlight row 10", 50, 10, rgb(176, 176, 216)},
                   {"glow centre", 50, 28, rgb(0, 0, 255)},
                   {"face under the highlight", 2, 22, face}});
  showState(b, 3);  // hover face (0,0,160)
  expectPixels(b, {{"hover highlight", 50, 2, rgb(240, 240, 250)}, {"hover face", 2, 22, rgb(0, 0, 160)}});
  showState(b, 1);
  expectPixels(b, {{"pressed face", 2, 22, rgb(0, 0, 240)}});
  b.setEnabled(false);
  for (int state = 0; state <= 4; ++state) {
    showState(b, state);
    expectPixels(b, {{"disabled face", 2, 22, rgb(192, 192, 176)}, {"disabled glow centre", 50, 28, kWhite}});
  }
}

TEST(GradientButtonPaint, BevelStyle) {
  TestGradientButton b(60, 30, 6);  // W = 59, H = 29, R = 10
  b.setColorScheme(5);              // up (0,128,0), bright (0,255,0)
  const std::uint32_t face = rgb(0, 128, 0);
  expectPixels(b, {{"rim", 30, 1, rgb(0, 64, 0)},
                   {"shine band", 30, 3, rgb(233, 244, 233)},
                   {"middle", 30, 15, rgb(0, 131, 0)},
                   {"towards the bottom", 30, 27, rgb(0, 237, 0)},
                   {"mirrored", 59 - 30 + 1, 15, rgb(0, 131, 0)}});
  (void)face;
  b.setEnabled(false);  // the bevel ignores Enabled
  expectPixels(b, {{"disabled middle", 30, 15, rgb(0, 131, 0)}});
}

TEST(GradientButtonPaint, NoFaceStyleKeepsTheImage) {
  TestGradientButton b(100, 30, 2);
  b.setColorScheme(4);
  std::uint32_t before = b.pixel(50, 20);
  b.setStyle(8);
  EXPECT_EQ(b.pixel(50, 20), before);
  EXPECT_TRUE(b.windowShape().empty());
}

TEST(GradientButtonPaint, PictureAndCaptionPlaces) {
  struct Case {
    int alignment, px, py, tx, ty;
  };
  // 100 x 30, style 0 (no corner radius yet), a 4 x 4 picture, caption "OK" 14 x 13.
  for (Case c : {Case{0, 49, 7, 43, 11}, Case{1, 48, 20, 43, 7}, Case{2, 8, 14, 43, 9}, Case{3, 88, 14, 43, 9},
                 Case{7, 0, 0, 0, 0}}) {
    TestGradientButton b(100, 30, 0);
    b.setCaption(L"OK");
    b.setPicture(makeGradientPicture(4, 4, rgb(1, 2, 3)));
    b.setPictureAlignment(c.alignment);
    b.texts.clear();
    showState(b, 0);
    ASSERT_EQ(b.texts.size(), 1u);
    EXPECT_EQ(std::tuple(b.texts[0].x, b.texts[0].y), std::tuple(c.tx, c.ty)) << c.alignment;
    EXPECT_EQ(b.pixel(c.px, c.py), rgb(1, 2, 3)) << c.alignment;
    EXPECT_EQ(b.pixel(c.px + 3, c.py + 3), rgb(1, 2, 3)) << c.alignment;
    b.texts.clear();
    showState(b, 1);  // pressing moves both one pixel right and down
    EXPECT_EQ(std::tuple(b.texts[0].x, b.texts[0].y), std::tuple(c.tx + 1, c.ty + 1)) << c.alignment;
    EXPECT_EQ(b.pixel(c.px + 4, c.py + 4), rgb(1, 2, 3)) << c.alignment;
  }
  // A rounded style places the left picture at its corner radius.
  TestGradientButton r(100, 30, 2);
  r.setPicture(makeGradientPicture(4, 4, rgb(1, 2, 3)));
  r.setPictureAlignment(2);
  EXPECT_EQ(r.pixel(16, 14), rgb(1, 2, 3));
  EXPECT_NE(r.pixel(15, 14), rgb(1, 2, 3));
}

TEST(GradientButtonPaint, HighlightsAndDisabledLook) {
  TestGradientButton b(100, 30, 0);
  b.setCaption(L"OK");
  b.setForeColor(rgb(10, 20, 30));
  b.setCaptionHighLite(true);
  b.setCaptionHighLiteColor(rgb(0, 255, 0));
  b.setIconHighLite(true);
  b.setIconHighLiteColor(rgb(200, 0, 0));
  b.setPicture(makeGradientPicture(4, 4, rgb(1, 2, 3)));
  b.texts.clear();
  showState(b, 3);
  EXPECT_EQ(b.texts.back().colour, rgb(0, 255, 0));
  EXPECT_EQ(b.pixel(49, 7), rgb(200, 0, 0));
  showState(b, 0);
  EXPECT_EQ(b.texts.back().colour, rgb(10, 20, 30));
  EXPECT_EQ(b.pixel(49, 7), rgb(1, 2, 3));
  b.setEnabled(false);
  showState(b, 3);
  EXPECT_TRUE(b.texts.back().disabled);
  EXPECT_EQ(b.pixel(49, 7), rgb(128, 128, 128));  // embossed: grey over a light copy
  EXPECT_EQ(b.pixel(53, 11), kWhite);

  // Icons keep their see-through pixels.
  auto icon = std::make_shared<PictureData>();
  icon->type = PictureData::Icon;
  icon->width = icon->height = 2;
  icon->pixels = {rgb(9, 9, 9), rgb(9, 9, 9), rgb(9, 9, 9), rgb(9, 9, 9)};
  icon->opaque = {1, 0, 0, 1};
  TestGradientButton c(100, 30, 0);
  c.setCaption(L"");
  c.setPicture(icon);
  TestGradientButton plain(100, 30, 0);
  plain.setCaption(L"");
  std::uint32_t under = plain.pixel(51, 15);
  EXPECT_EQ(c.pixel(50, 15), rgb(9, 9, 9));
  EXPECT_EQ(c.pixel(51, 15), under);
  EXPECT_NE(under, rgb(9, 9, 9));
}

// Tiny controls: no division by a zero radius or size, no radius beyond half
// the control, and every style and look paints.
TEST(GradientButtonPaint, TinyControlsPaintWithoutFault) {
  for (int size : {1, 3})
    for (int style = 0; style <= 8; ++style) {
      TestGradientButton b(size, size, style);
      b.setCaption(L"X");
      b.setPicture(makeGradientPicture(2, 2, 5));
      for (int state = 0; state <= 4; ++state) {
        b.RedrawButton(state);
        EXPECT_EQ(b.lastState(), state);
      }
      b.setEnabled(false);
      b.RedrawButton(0);
      EXPECT_LE(b.cornerRadius(), std::max(1, size / 2 + 1)) << style;
      EXPECT_EQ(b.image().width(), size);
    }
  TestGradientButton zero(0, 0, 2);
  zero.RedrawButton(3);
  EXPECT_EQ(zero.lastState(), 3);
}
