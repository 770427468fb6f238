// The button's paint, pixel by pixel, on worked examples. The stand-in
// text measure is 7 pixels a character and 13 a line; captions are recorded
// rather than drawn, so every pixel checked here comes from the painter.
#include <gtest/gtest.h>

#include "TestButton.h"

namespace {
constexpr std::uint32_t rgb(int r, int g, int b) { return FlexButton::rgb(r, g, b); }
// The system's button face as these tests expect it. Many expected colours below are this one with
// a fixed amount added to or taken from each channel.
constexpr std::uint32_t kFace = rgb(212, 208, 200);

struct PixelCase {
  const char* what;
  int x, y;
  std::uint32_t colour;
};

// Checks every case even after a mismatch, and names the failing one by its label and position.
void expectPixels(const TestButton& b, std::initializer_list<PixelCase> cases) {
  for (const auto& c : cases)
    EXPECT_EQ(b.pixel(c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y << " got 0x" << std::hex
                                           << b.pixel(c.x, c.y);
}
}  // namespace

TEST(FlexButtonColours, WorkedExamples) {
  TestButton b;
  // Red and green rise by 48, but blue goes from 200 to 250, so the last argument changes how blue
  // is worked out. Without it, in the next line, all three channels fall by the same 64.
  EXPECT_EQ(b.NudgeColor(rgb(100, 150, 200), 48, true), rgb(148, 198, 250));
  EXPECT_EQ(b.NudgeColor(kFace, -64, false), rgb(148, 144, 136));
  // Each channel goes 176/255 of the way to white, rounded down: 10 + 245 * 176 / 255 is 179.
  EXPECT_EQ(FlexButton::PaleColor(rgb(10, 36, 106), 176), rgb(179, 187, 208));
  // The face raised by 48: 260 and 256 stop at 255, and blue becomes 248. Type 3 expects 250
  // instead, the same blue that the flagged nudge gives for 200.
  EXPECT_EQ(b.colours().GlossRGB, rgb(255, 255, 248));
  b.setButtonType(3);
  EXPECT_EQ(b.colours().GlossRGB, rgb(255, 255, 250));
  b.setSoftBevel(true);
  // A soft bevel halves the step, so -64 takes off only 32. A step of 1 or -1 halves to nothing,
  // and the colour stays as it was.
  EXPECT_EQ(b.NudgeColor(kFace, -64, false), rgb(180, 176, 168));
  EXPECT_EQ(b.NudgeColor(kFace, 1, false), kFace);
  EXPECT_EQ(b.NudgeColor(kFace, -1, false), kFace);
  EXPECT_EQ(b.ResolveColor(FlexButton::kSystemColour | FlexButton::kButtonFace), kFace);
}

TEST(FlexButtonColours, SchemesDeriveTheirPalettes) {
  TestButton b;
  b.setColorScheme(3);
  EXPECT_EQ(b.colours().FaceRGB, rgb(192, 192, 192));
  EXPECT_EQ(b.colours().AccentFillRGB, rgb(173, 173, 209));
  b.setColorScheme(2);
  b.setBackColor(rgb(100, 100, 100));
  b.setForeOver(rgb(1, 2, 3));
  // From a face of 100 the shadow lies 64 lower and the highlight 47 higher, while the darkest
  // shade is already at 0.
  EXPECT_EQ(b.colours().ShadowRGB, rgb(36, 36, 36));
  EXPECT_EQ(b.colours().HighlightRGB, rgb(147, 147, 147));
  EXPECT_EQ(b.colours().DarkRGB, rgb(0, 0, 0));
  EXPECT_EQ(b.colours().AccentFillRGB, rgb(100, 100, 100));
  EXPECT_EQ(b.colours().TextOverRGB, rgb(1, 2, 3));
  b.setColorScheme(77);  // out of range: the system colours
  EXPECT_EQ(b.colours().FaceRGB, kFace);
}

TEST(FlexButtonPaint, GradientButtonRowsAndFrame) {
  TestButton b(60, 25, 3);
  // Red and green lose one level a row from 255, so rows 4, 10 and 20 give 251, 245 and 235. Blue
  // starts at 250 and falls faster, by 5, 13 and 26.
  expectPixels(b, {{"row 4", 10, 4, rgb(251, 251, 245)},
                   {"row 10", 10, 10, rgb(245, 245, 237)},
                   {"row 20", 10, 20, rgb(235, 235, 224)},
                   {"frame", 10, 0, rgb(0, 60, 115)},
                   {"frame left", 0, 10, rgb(0, 60, 115)},
                   {"corner dot", 1, 1, rgb(16, 77, 123)},
                   {"top light", 10, 1, rgb(255, 255, 255)},
                   {"bottom shade", 10, 23, rgb(207, 207, 188)}});
  EXPECT_EQ(b.windowShape().removed.size(), 12u);
  b.mouseMove(0, 0, 5, 5);
  expectPixels(b, {{"hover top", 10, 1, rgb(255, 243, 206)}, {"hover frame", 1, 10, rgb(255, 178, 49)}});
  // The timer tick asks pointerInside again, and the false answer ends the hover. Without this
  // step the hover colours would still be there when the focus colours are checked.
  b.inside = false;
  b.overTimerTick();
  b.focusChanged(true);
  expectPixels(b, {{"focus top", 10, 1, rgb(206, 231, 255)}});
  // The button still has the focus here, so this also shows that the disabled look wins over it.
  // Red lies below the gloss value 255 by 24 for the face, 84 for the frame and 72 for the corner.
  b.setEnabled(false);
  expectPixels(b, {{"disabled face", 10, 10, rgb(231, 231, 219)},
                   {"disabled frame", 10, 0, rgb(171, 171, 141)},
                   {"disabled corner", 1, 1, rgb(183, 183, 157)}});
  ASSERT_FALSE(b.texts.empty());
  EXPECT_EQ(b.texts.back().colour, rgb(151, 151, 115));
}

TEST(FlexButtonPaint, BevelledTypes) {
  TestButton one(40, 20, 1);
  // The rings go inwards from a dark frame at 0: the outer bevel at 1 and 38, then the inner one
  // at 2 and 37. Light falls from the upper left.
  expectPixels(one, {{"dark frame", 0, 5, rgb(64, 64, 64)},
                     {"outer light", 1, 10, rgb(255, 255, 255)},
                     {"outer light top", 20, 1, rgb(255, 255, 255)},
                     {"outer dark right", 38, 10, rgb(128, 128, 128)},
                     {"outer dark bottom", 20, 18, rgb(128, 128, 128)},
                     {"inner light", 2, 10, rgb(255, 255, 255)},
                     {"inner dark", 37, 10, rgb(128, 128, 128)}});
  EXPECT_EQ(one.windowShape().removed.size(), 4u);
  one.mouseDown(1, 0, 5, 5);
  // Pressing swaps the light: the left edge turns dark and the right one light.
  expectPixels(one, {{"down outer", 1, 10, rgb(128, 128, 128)}, {"down inner", 37, 10, rgb(255, 255, 255)}});

  TestButton two(40, 20, 2);
  // Type 2 has no frame, so its bevel starts at the very edge. The left and bottom edges share the
  // pixel at 0,19, and the dark one has to win there.
  expectPixels(two, {{"left light", 0, 5, rgb(255, 255, 255)},
                     {"top light", 10, 0, rgb(255, 255, 255)},
                     {"right dark", 39, 5, rgb(64, 64, 64)},
                     {"bottom dark", 10, 19, rgb(64, 64, 64)},
                     {"bottom-left corner goes dark", 0, 19, rgb(64, 64, 64)},
                     {"inner shadow", 38, 5, rgb(128, 128, 128)}});
  // Changing the field alone repaints nothing; the focus call after it makes the button ask again.
  // The default frame then takes column 0 and moves the light edge in to column 1.
  two.isDefault = true;
  two.focusChanged(false);
  expectPixels(two, {{"default frame", 0, 5, rgb(64, 64, 64)}, {"default light", 1, 5, rgb(255, 255, 255)}});

  TestButton seven(40, 20, 7);
  seven.focusChanged(true);
  // The dots are the inverse of the face, 255 - 212 = 43 for red, and they leave every other pixel
  // free.
  expectPixels(seven, {{"focus dot", 3, 3, rgb(43, 47, 55)}, {"between dots", 4, 3, kFace}});
}

TEST(FlexButtonPaint, RoundedAndFlatTypes) {
  TestButton four(40, 20, 4);
  four.setColorScheme(3);
  // The light fill lies half way between the face and white: (192 + 255) / 2 is 223.
  expectPixels(four, {{"face corner line", 1, 2, rgb(192, 192, 192)},
                      {"light fill", 20, 10, rgb(223, 223, 223)},
                      {"frame", 0, 10, rgb(0, 0, 0)}});
  four.mouseDown(1, 0, 5, 5);
  expectPixels(four, {{"pressed fill", 20, 10, rgb(112, 112, 112)}});
  EXPECT_EQ(four.texts.back().colour, rgb(223, 223, 223));  // the pressed caption is light

  TestButton five(40, 20, 5);
  // Drops the text recorded while the button was built, so that the count below covers the press
  // alone.
  five.texts.clear();
  five.mouseDown(1, 0, 5, 5);
  ASSERT_EQ(five.texts.size(), 1u);  // once, no echo, no offset
  EXPECT_EQ(five.texts[0].box, five.captionBox());
  EXPECT_EQ(five.texts[0].colour, five.colours().TextOverRGB);
  EXPECT_EQ(five.windowShape().removed.size(), 2u);

  TestButton nine(40, 20, 9);
  nine.mouseMove(0, 0, 5, 5);
  // The fill is the accent colour paled by 176, as in the PaleColor example above. Pressed, it
  // goes only about half way to white and looks darker.
  expectPixels(nine, {{"hover fill", 5, 5, rgb(179, 187, 208)}, {"accent frame", 0, 5, rgb(10, 36, 106)}});
  nine.mouseDown(1, 0, 5, 5);
  expectPixels(nine, {{"pressed fill", 5, 5, rgb(132, 145, 180)}});

  TestButton thirteen(40, 20, 13);
  EXPECT_TRUE(thirteen.windowShape().ellipse);
  // At rest the outline has the colour of the face and cannot be seen. Hovering and pressing
  // darken it in two steps, and pressing also takes 32 off each channel of the centre.
  expectPixels(thirteen, {{"outline", 20, 0, kFace}, {"centre", 20, 10, kFace}});
  thirteen.mouseMove(0, 0, 5, 5);
  expectPixels(thirteen, {{"hover outline", 20, 0, rgb(128, 128, 128)}});
  thirteen.mouseDown(1, 0, 5, 5);
  expectPixels(thirteen, {{"down outline", 20, 0, rgb(64, 64, 64)}, {"down centre", 20, 10, rgb(180, 176, 168)}});
}

TEST(FlexButtonPaint, HighlightGradientType) {
  TestButton b(60, 29, 14);  // 58 / 29: two shades a row
  // Ten rows at two shades each take 255 down to 235. Row 2 would be 251 by that count, but the
  // band over it is pure white.
  expectPixels(b, {{"row 10", 10, 10, rgb(235, 235, 235)},
                   {"band", 10, 2, rgb(255, 255, 255)},
                   {"outer frame", 10, 0, rgb(78, 78, 78)}});
  b.mouseDown(1, 0, 5, 5);
  expectPixels(b, {{"pressed", 10, 10, rgb(203, 199, 191)}});
  // A box holds left, top, right and bottom, so on 60 by 29 this one keeps 6 pixels free at the
  // left and top and 4 at the right and bottom.
  EXPECT_EQ(b.focusBox(), (PixelRect{6, 6, 56, 25}));
}

// startmgr's bar buttons (type 14, colour scheme 2, a dark grey face) when
// disabled: the caption is engraved in the face colour over its highlight,
// on the gradient that starts from the highlight. On so dark a face it
// reads only faintly, and that is the look the buttons are given.
TEST(FlexButtonPaint, DisabledDarkGradientCaption) {
  TestButton b(200, 25, 14);
  b.setColorScheme(2);
  b.setBackColor(rgb(64, 64, 64));
  b.setForeColor(rgb(255, 255, 255));
  b.setCaption(L"Edit");
  b.texts.clear();
  b.setEnabled(false);
  // Only the last two drawings are compared, as more may come before them. The lower copy is the
  // highlight, 64 + 47 = 111, and it has to be drawn first so that the caption lies on top.
  ASSERT_GE(b.texts.size(), 2u);
  EXPECT_EQ(b.texts[b.texts.size() - 2].box, b.pressedCaptionBox());
  EXPECT_EQ(b.texts[b.texts.size() - 2].colour, rgb(111, 111, 111));
  EXPECT_EQ(b.texts.back().box, b.captionBox());
  EXPECT_EQ(b.texts.back().colour, rgb(64, 64, 64));
}

TEST(FlexButtonPaint, CaptionsAndEchoes) {
  // Type 10 and the unknown type 99 record no text even from their first paint, while type 3 above
  // records some without a caption being set.
  TestButton none(40, 20, 10);
  TestButton odd(40, 20, 99);
  EXPECT_TRUE(none.texts.empty());
  EXPECT_TRUE(odd.texts.empty());

  TestButton b(75, 25, 2);
  b.setCaption(L"Go");
  b.setSpecialEffect(1);
  b.texts.clear();
  b.setShowFocusRect(true);  // repaints the up look
  PixelRect box = b.captionBox();
  // The order is part of the check: both echoes come first and the caption covers them. The dark
  // echo is the face less 40 a channel, the light one the face plus 40.
  ASSERT_EQ(b.texts.size(), 3u);
  EXPECT_EQ(b.texts[0].box, box.moved(1, 1));
  EXPECT_EQ(b.texts[0].colour, rgb(172, 168, 160));  // dark copy below right
  EXPECT_EQ(b.texts[1].box, box.moved(-1, -1));
  EXPECT_EQ(b.texts[1].colour, rgb(252, 248, 240));
  EXPECT_EQ(b.texts[2].colour, 0u);
  b.setEnabled(false);
  ASSERT_GE(b.texts.size(), 2u);
  EXPECT_EQ(b.texts[b.texts.size() - 2].box, b.pressedCaptionBox());  // engraved
  EXPECT_EQ(b.texts.back().colour, rgb(128, 128, 128));
}

TEST(FlexButtonPaint, HoveredSchemeTwoUsesBackOver) {
  TestButton b(40, 20, 8);
  b.setColorScheme(2);
  b.setBackColor(rgb(100, 100, 100));
  b.setBackOver(rgb(0, 0, 200));
  b.mouseMove(0, 0, 5, 5);
  // The bevel follows the hover colour too, 47 above it in each channel. The last two checks make
  // sure that hovering changes only what is painted, not the stored back colour or palette.
  expectPixels(b, {{"hover face", 10, 10, rgb(0, 0, 200)}, {"hover bevel", 10, 0, rgb(47, 47, 247)}});
  EXPECT_EQ(b.backColor(), rgb(100, 100, 100));
  EXPECT_EQ(b.colours().FaceRGB, rgb(100, 100, 100));
}

TEST(FlexButtonLayout, PicturePositions) {
  struct Case {
    // "Go" measures 14 by 13. Beside the picture it keeps a gap of 4 pixels: the picture ends at
    // 31 + 16 = 47 and the caption starts at 51. Above or below it the gap is 2. In position 4
    // both are centred and overlap.
    int position;
    PixelRect caption;
    int picLeft, picTop;
  } cases[] = {
      {0, {51, 14, 65, 27}, 31, 12}, {1, {33, 14, 47, 27}, 51, 12}, {2, {43, 22, 57, 35}, 42, 4},
      {3, {43, 4, 57, 17}, 42, 19},  {4, {43, 14, 57, 27}, 42, 12},
  };
  for (const auto& c : cases) {
    TestButton b(100, 40, 2);
    b.setPictureNormal(makePicture(16, 16, std::vector<std::uint32_t>(256, rgb(1, 1, 1))));
    b.setCaption(L"Go");
    b.setPicturePosition(c.position);
    EXPECT_EQ(b.captionBox(), c.caption) << "position " << c.position;
    EXPECT_EQ(b.picLeft(), c.picLeft) << "position " << c.position;
    EXPECT_EQ(b.picTop(), c.picTop) << "position " << c.position;
    // Reads the picture's first pixel from the canvas, so the reported corner must be the place
    // where it was really drawn.
    EXPECT_EQ(b.pixel(c.picLeft, c.picTop), rgb(1, 1, 1)) << "position " << c.position;
  }
  TestButton blank(100, 40, 2);
  blank.setPictureNormal(makePicture(16, 16, std::vector<std::uint32_t>(256, 0)));
  // A caption of blanks takes no room: the picture sits in the middle, (100 - 16) / 2 = 42 and (40
  // - 16) / 2 = 12.
  blank.setCaption(L"   ");
  EXPECT_EQ(blank.picLeft(), 42);
  EXPECT_EQ(blank.picTop(), 12);
  blank.setPicturePosition(4);
  blank.texts.clear();
  blank.setCaption(L"Go");
  EXPECT_EQ(blank.texts.size(), 2u);  // drawn again over the picture
}

TEST(FlexButtonPictures, GreyFadeAndSilhouettes) {
  TestButton grey(40, 20, 2);
  grey.setUseGreyscale(true);
  grey.setPictureNormal(makePicture(3, 1, {rgb(255, 255, 255), rgb(200, 100, 50), rgb(0, 0, 0)}));
  int x = grey.picLeft(), y = grey.picTop();
  // The mixed pixel follows brightness weights, about 0.299 * 200 + 0.587 * 100 + 0.114 * 50 =
  // 124.2, and not the plain average of 116. White comes out as 254, one short of full.
  expectPixels(grey, {{"white", x, y, rgb(254, 254, 254)}, {"mixed", x + 1, y, rgb(124, 124, 124)},
                      {"black", x + 2, y, 0}});
  grey.mouseMove(0, 0, 5, 5);  // hovered: in colour
  expectPixels(grey, {{"hover colour", x + 1, y, rgb(200, 100, 50)}});

  TestButton fade(40, 20, 9);
  fade.setColorScheme(2);
  fade.setBackColor(0);
  fade.setPictureNormal(makePicture(1, 1, {rgb(255, 255, 255)}));
  // A faded pixel is two thirds picture and one third back colour: white on black gives 170, and
  // black on white gives 85.
  expectPixels(fade, {{"faded", fade.picLeft(), fade.picTop(), rgb(170, 170, 170)}});
  fade.setBackColor(rgb(255, 255, 255));
  fade.setPictureNormal(makePicture(1, 1, {0}));
  expectPixels(fade, {{"faded dark", fade.picLeft(), fade.picTop(), rgb(85, 85, 85)}});

  TestButton dark(40, 20, 5);
  // These two pixels lie on either side of the limit. Three times 128 is 384 and is painted, while
  // one more in red leaves the face showing.
  dark.setPictureNormal(makePicture(2, 1, {rgb(128, 128, 128), rgb(129, 128, 128)}));
  dark.setEnabled(false);
  x = dark.picLeft(), y = dark.picTop();
  expectPixels(dark, {{"sum 384 painted", x, y, rgb(128, 128, 128)}, {"sum 385 left", x + 1, y, kFace}});

  TestButton three(40, 20, 3);
  three.setPictureNormal(makePicture(1, 1, {rgb(200, 100, 50)}));
  three.setEnabled(false);
  // In this disabled look the picture sits one pixel further right and down, so the single pixel
  // is looked for there.
  expectPixels(three, {{"disabled type 3 grey", three.picLeft() + 1, three.picTop() + 1, rgb(124, 124, 124)}});
}

TEST(FlexButtonPictures, MaskRowsAndOverPicture) {
  TestButton b(40, 20, 7);
  // The first pixel has the default mask colour and the second does not, so one picture shows both
  // outcomes.
  b.setPictureNormal(makePicture(2, 1, {rgb(192, 192, 192), rgb(9, 9, 9)}));
  int x = b.picLeft(), y = b.picTop();
  expectPixels(b, {{"mask shows the face", x, y, kFace}, {"drawn", x + 1, y, rgb(9, 9, 9)}});
  b.setUseMaskColor(false);
  expectPixels(b, {{"mask drawn", x, y, rgb(192, 192, 192)}});

  // An odd width of 15 shows whether rows follow each other without padding: entry 14 must end the
  // first row and entry 15 start the second.
  std::vector<std::uint32_t> rows(30, rgb(255, 0, 0));
  for (int i = 15; i < 30; ++i) rows[i] = rgb(0, 0, 255);
  TestButton wide(40, 20, 7);
  wide.setPictureNormal(makePicture(15, 2, rows));
  x = wide.picLeft(), y = wide.picTop();
  expectPixels(wide, {{"row 0 end", x + 14, y, rgb(255, 0, 0)}, {"row 1 start", x, y + 1, rgb(0, 0, 255)}});

  TestButton over(40, 20, 7);
  over.setPictureNormal(makePicture(2, 2, std::vector<std::uint32_t>(4, rgb(1, 1, 1))));
  over.setPictureOver(makePicture(4, 4, std::vector<std::uint32_t>(16, rgb(2, 2, 2))));
  x = over.picLeft(), y = over.picTop();
  over.mouseMove(0, 0, 5, 5);
  // The space is laid out for the 2 by 2 normal picture, and the larger hover picture is cut to
  // it, so column x + 2 still shows the face.
  expectPixels(over, {{"over picture", x + 1, y + 1, rgb(2, 2, 2)}, {"only its top-left part", x + 2, y, kFace}});

  auto icon = std::make_shared<PictureData>();
  icon->type = PictureData::Icon;
  icon->width = 2;
  icon->height = 1;
  icon->pixels = {rgb(5, 5, 5), rgb(6, 6, 6)};
  // An icon carries one opacity entry per pixel, so its second pixel stays clear whatever colour
  // it has.
  icon->opaque = {1, 0};
  TestButton ic(40, 20, 7);
  ic.setPictureNormal(icon);
  x = ic.picLeft(), y = ic.picTop();
  expectPixels(ic, {{"icon pixel", x, y, rgb(5, 5, 5)}, {"clear part", x + 1, y, kFace}});
  ic.setUseMaskColor(false);
  expectPixels(ic, {{"clear part shows the mask colour", x + 1, y, rgb(192, 192, 192)}});
}

TEST(FlexButtonPictures, ShortPixelDataDrawsNoFurther) {
  TestButton b(40, 20, 7);
  b.setPictureNormal(makePicture(4, 4, {rgb(3, 3, 3)}));  // one pixel of sixteen
  EXPECT_EQ(b.pixel(b.picLeft(), b.picTop()), rgb(3, 3, 3));
  // Pixels missing from the data come out as 0, which is black and not the face colour.
  EXPECT_EQ(b.pixel(b.picLeft() + 1, b.picTop()), 0u);
}

TEST(FlexButtonPaint, BackdropType) {
  TestButton b(20, 10, 11);
  // The test button's backdrop stores x, y and 7 as a pixel's channels, so this value shows that
  // type 11 paints the backdrop at the same position.
  expectPixels(b, {{"backdrop", 5, 3, rgb(5, 3, 7)}});
}
