// Every theme in every look on a launcher button of 105 x 41 pixels, pixel
// by pixel on the colours and places that the themes give: the first row of
// each gradient holds its first colour, a four-corner block's top-left
// pixel its top-left colour, and lines, outlines and single pixels their
// own. Each look is checked without and with an icon (the icon covers its
// own square and nothing else), and with the caption colour that goes with
// it. Places, for W = 105 and H = 41 with halves to the even neighbour:
// H/2 = 20, H/2 - 1 = 20, H - H/3 = 27, H/2 - H/6 = 14, W/2 = 52,
// W - W/2 - 1 = 52, W/4 = 26, W - W/4 - 1 = 78.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "TestThemeButton.h"

namespace {

using Look = ThemeButton::Look;
// Being constexpr, this only works while ThemeButton::rgb is constexpr as well; kWhite and the
// colours in the test depend on it.
constexpr std::uint32_t RGB(int r, int g, int b) { return ThemeButton::rgb(r, g, b); }
constexpr std::uint32_t kWhite = RGB(255, 255, 255);

// One expected pixel: x and y count from the top-left corner, and `what` only feeds the failure
// message. frameTheme also uses the type as a template, with colour 0 to be filled in from its
// tables.
struct Probe {
  int x, y;
  std::uint32_t colour;
  const char* what;
};

// Puts a freshly painted button into a look.
void enter(TestThemeButton& b, Look look) {
  // Each look is reached through the button's own events rather than by setting a state. The
  // button has to be fresh because events add up: a hovered or focused button that is then pressed
  // is a different case. Normal needs no event at all.
  switch (look) {
    case Look::Hover: b.hoverTick(true, 0, 0); break;
    case Look::Focus: b.focusChanged(true); break;
    case Look::Pressed: b.mouseDown(1, 0, 50, 20); break;
    case Look::Disabled: b.setEnabled(false); break;
    case Look::Normal: break;
  }
}

const char* nameOf(Look look) {
  switch (look) {
    case Look::Disabled: return "disabled";
    case Look::Normal: return "normal";
    case Look::Hover: return "hover";
    case Look::Focus: return "focus";
    case Look::Pressed: return "pressed";
  }
  // Reached only by a value that is none of the five looks. The switch has no default, so a
  // compiler that warns about unhandled enumerators can point out a newly added look.
  return "?";
}

// Theme 2: A..F by look, and the disabled gradients.
std::vector<Probe> theme2(Look look) {
  // Disabled has to return here: the table below has no row for it, and std::map::at throws on a
  // missing key.
  if (look == Look::Disabled)
    return {{50, 0, RGB(182, 193, 195), "upper gradient"}, {50, 20, RGB(0, 0, 0), "lower gradient"}};
  struct Colours {
    std::uint32_t A, C, D;
  };
  // Hover and Focus share all three colours, so these probes cannot tell the two looks apart. A
  // also stays the same from Normal to Focus and changes only when pressed.
  const std::map<Look, Colours> table{
      {Look::Normal, {RGB(196, 204, 204), RGB(0, 0, 0), RGB(13, 29, 51)}},
      {Look::Hover, {RGB(196, 204, 204), RGB(10, 39, 52), RGB(16, 64, 84)}},
      {Look::Focus, {RGB(196, 204, 204), RGB(10, 39, 52), RGB(16, 64, 84)}},
      {Look::Pressed, {RGB(182, 193, 195), RGB(0, 0, 0), RGB(17, 39, 70)}}};
  const Colours& c = table.at(look);
  // The rows and columns are block starts, where the first colour is still unmixed. For H = 41 the
  // bottom third starts at 41 - 13.67 = 27.33, so row 27. For W = 105 the four blocks start at 0,
  // 26.25 -> 26, 52.5 -> 52 and 77.75 -> 78. Column 104 stays white because the last block ends
  // one column before the edge.
  return {{50, 0, c.A, "A: upper gradient"},
          {50, 20, c.C, "C: lower gradient"},
          {0, 27, c.D, "D: first block"},
          {26, 27, c.D, "D: second block"},
          {52, 27, c.D, "D: third block"},
          {78, 27, c.D, "D: fourth block"},
          {104, 30, kWhite, "the last column of the bottom third is not painted"}};
}

// Theme 5: the thirteen steps by look, and the disabled face.
std::vector<Probe> theme5(Look look) {
  // As in theme 2, the disabled look has its own places and no row in the table, so it returns
  // before the lookup.
  if (look == Look::Disabled)
    return {{50, 20, RGB(238, 238, 238), "face"},
            {50, 0, RGB(178, 178, 178), "outline"},
            {50, 1, kWhite, "inner outline"}};
  struct Colours {
    std::uint32_t F, I, K, M, N, O;
  };
  // The values of each row follow the member order F, I, K, M, N, O. The initialisers are
  // positional, so moving a member without moving the colours would still compile and check the
  // wrong places.
  const std::map<Look, Colours> table{
      {Look::Normal,
       {RGB(228, 229, 228), RGB(251, 251, 251), RGB(219, 220, 220), RGB(200, 200, 202), RGB(255, 255, 255),
        RGB(99, 99, 99)}},
      {Look::Hover,
       {RGB(220, 253, 254), RGB(254, 254, 254), RGB(170, 217, 246), RGB(181, 232, 253), RGB(231, 255, 251),
        RGB(32, 87, 170)}},
      {Look::Focus,
       {RGB(234, 254, 254), RGB(254, 254, 254), RGB(169, 201, 227), RGB(180, 213, 230), RGB(249, 252, 253),
        RGB(32, 87, 170)}},
      {Look::Pressed,
       {RGB(217, 244, 253), RGB(245, 248, 251), RGB(138, 181, 212), RGB(158, 197, 219), RGB(249, 252, 253),
        RGB(32, 87, 170)}}};
  const Colours& c = table.at(look);
  // Column 52 is where the right half begins, and 102 is W - 3. The outline runs along W - 2 and H
  // - 2 on these sides, so column 104 and row 40 lie outside it; that is why (104, 0) and (0, 40)
  // show a strip although the outline takes row 0 and column 0 elsewhere.
  return {{52, 20, c.F, "F: lower right block"}, {1, 20, c.K, "K: lower left strip"},
          {102, 20, c.K, "K: lower right strip"}, {104, 0, c.I, "I: upper right strip"},
          {0, 40, c.M, "M: bottom strip, left"},  {52, 40, c.N, "N: bottom strip, right"},
          {52, 1, c.N, "N: top line, right"},      {50, 0, c.O, "O: outline, top"},
          {0, 20, c.O, "O: outline, left"}};
}

std::vector<Probe> theme1(Look look) {
  switch (look) {
    case Look::Disabled:
      // Columns 101 and 102 are a pair: the white inner outline must sit on W - 4 exactly, and the
      // next column must already show the face again. An outline shifted by one column fails both
      // probes.
      return {{50, 20, RGB(240, 240, 240), "face"},
              {50, 0, RGB(198, 197, 201), "outline"},
              {50, 1, kWhite, "inner outline, top"},
              {101, 20, kWhite, "inner outline, right side at W - 4"},
              {102, 20, RGB(240, 240, 240), "inside the outlines at W - 3"}};
    case Look::Normal:
      return {{50, 20, RGB(208, 220, 235), "lower gradient"},  {50, 1, RGB(213, 222, 236), "line 1"},
              {50, 2, RGB(249, 253, 255), "line 2"},          {50, 3, RGB(243, 248, 255), "line 3"},
              {1, 1, RGB(223, 232, 245), "left strip"},       {102, 1, RGB(223, 232, 245), "right strip"},
              {2, 2, RGB(249, 252, 255), "inner left strip"}, {101, 2, RGB(249, 252, 255), "inner right strip"},
              {50, 38, RGB(144, 168, 205), "bottom line"},    {50, 0, RGB(45, 80, 130), "outline"}};
    case Look::Hover:
    case Look::Focus: {
      bool hover = look == Look::Hover;
      // Hover and Focus paint the same places in different colours, so one list serves both and c
      // picks the first argument for Hover and the second for Focus. Only the lower gradient is
      // common to both, with the colour it has in Normal.
      auto c = [hover](std::uint32_t h, std::uint32_t f) { return hover ? h : f; };
      return {{1, 2, c(RGB(245, 232, 161), RGB(113, 161, 217)), "A: left strip"},
              {102, 2, c(RGB(245, 232, 161), RGB(113, 161, 217)), "A: right strip"},
              {50, 1, c(RGB(245, 232, 161), RGB(139, 192, 234)), "E: top line"},
              {50, 2, c(RGB(239, 207, 134), RGB(163, 185, 224)), "F: second line"},
              {50, 37, c(RGB(241, 184, 96), RGB(94, 129, 188)), "G: line above the bottom"},
              {50, 38, c(RGB(218, 121, 38), RGB(63, 109, 177)), "H: bottom line"},
              {50, 0, c(RGB(45, 80, 130), RGB(45, 86, 176)), "I: outline"},
              {50, 20, RGB(208, 220, 235), "lower gradient"}};
    }
    case Look::Pressed:
      // The lines at columns 1 and 102 and the one in row 2 share a colour, while row 1 and row 38
      // have their own. The upper gradient is probed in row 3, the first row below those lines.
      return {{50, 3, RGB(166, 184, 207), "upper gradient"},   {50, 20, RGB(227, 235, 243), "lower gradient"},
              {50, 1, RGB(213, 222, 236), "top line"},         {50, 2, RGB(119, 146, 186), "second line"},
              {1, 10, RGB(119, 146, 186), "left line"},        {102, 10, RGB(119, 146, 186), "right line"},
              {50, 38, RGB(217, 233, 255), "bottom line"},     {50, 0, RGB(45, 80, 130), "outline"}};
  }
  // Only a look outside the switch gets here. The empty list is no silent pass: the test asserts
  // that there are probes.
  return {};
}

std::vector<Probe> theme3(Look look) {
  struct Colours {
    std::uint32_t A, C;
  };
  // Disabled has a row of its own here, so unlike in the themes above every look goes through the
  // table and no early return is needed.
  const std::map<Look, Colours> table{{Look::Disabled, {RGB(246, 249, 251), RGB(163, 203, 223)}},
                                      {Look::Normal, {RGB(246, 249, 251), RGB(146, 193, 217)}},
                                      {Look::Hover, {RGB(245, 249, 252), RGB(78, 153, 200)}},
                                      {Look::Focus, {RGB(245, 249, 252), RGB(123, 179, 209)}},
                                      {Look::Pressed, {RGB(239, 245, 251), RGB(78, 149, 205)}}};
  const Colours& c = table.at(look);
  // Three outlines fill rows 0, 1 and 2, so the gradient's first row is row 3. The single white
  // pixel at (3, 3) lies in that same row and must therefore be set after the gradient, or A would
  // cover it. Its counterpart at (100, 36) is W - 5, H - 5.
  return {{50, 3, c.A, "A: upper gradient"},          {50, 20, c.C, "C: lower gradient"},
          {50, 0, RGB(161, 189, 207), "outline"},      {50, 1, kWhite, "second outline"},
          {50, 2, kWhite, "third outline"},            {3, 3, kWhite, "pixel at the top left"},
          {100, 36, kWhite, "pixel at the bottom right"}, {101, 21, kWhite, "the white background"}};
}

std::vector<Probe> theme4(Look look) {
  switch (look) {
    case Look::Disabled:
      // Row 14 is H/2 - H/6 = 20.5 - 6.83 = 13.67, rounded. The upper gradient is probed in row 1,
      // directly below the outline, a row that belongs to the inner outline in the Normal look.
      return {{50, 1, RGB(240, 240, 240), "upper gradient"},
              {50, 14, RGB(225, 225, 225), "lower gradient from row 14"},
              {50, 0, RGB(198, 197, 201), "outline"}};
    case Look::Normal:
      return {{50, 14, RGB(180, 187, 197), "lower gradient from row 14"},
              {50, 0, RGB(174, 176, 180), "outline"},
              {50, 1, RGB(232, 234, 237), "inner outline"}};
    case Look::Hover:
      // Each probe is the top-left pixel of its block: columns 1 and 52, rows 1 and 14. The two
      // lower blocks start in colours that differ only in blue, 69 against 94, so swapped blocks
      // are still noticed.
      return {{1, 1, RGB(255, 253, 228), "upper left block"},  {52, 1, RGB(255, 253, 228), "upper right block"},
              {1, 14, RGB(255, 213, 69), "lower left block"},  {52, 14, RGB(255, 213, 94), "lower right block"},
              {50, 0, RGB(216, 201, 149), "outline"}};
    case Look::Focus:
      // Row 1 shows the gradient here but the inner outline in Normal and Pressed. The paint order
      // matters: drawing the inner outline last in this look would change the pixel.
      return {{50, 1, RGB(207, 211, 218), "upper gradient over the inner outline"},
              {50, 14, RGB(180, 187, 197), "lower gradient"},
              {50, 0, RGB(216, 201, 149), "outline"}};
    case Look::Pressed:
      return {{52, 14, RGB(255, 169, 78), "lower right block"},
              {50, 0, RGB(197, 155, 96), "outline"},
              {50, 1, RGB(232, 183, 114), "inner outline"}};
  }
  return {};
}

std::vector<Probe> theme6(Look look) {
  switch (look) {
    case Look::Disabled:
      return {{50, 20, RGB(238, 238, 238), "face"},
              {50, 0, RGB(178, 178, 178), "outline"},
              {50, 1, RGB(250, 250, 250), "inner outline"}};
    case Look::Pressed:
      // Pressed has blocks and lines at places of its own, so it returns before the table. Its
      // middle block starts at W/4 = 26.25 -> 26 and its right one at W - W/4 - 1 = 77.75 -> 78.
      return {{26, 20, RGB(93, 181, 226), "lower middle block"}, {78, 20, RGB(93, 181, 226), "lower right block"},
              {1, 20, RGB(67, 148, 200), "lower left strip"},     {102, 20, RGB(67, 148, 200), "lower right strip"},
              {104, 0, RGB(199, 223, 242), "upper right strip"},  {50, 1, RGB(145, 192, 223), "top line"},
              {50, 38, RGB(145, 192, 223), "bottom line"},        {50, 0, RGB(31, 87, 168), "outline"}};
    default: break;
  }
  struct Colours {
    std::uint32_t C, G, I, K, N;
  };
  const std::map<Look, Colours> table{
      {Look::Normal, {RGB(184, 191, 200), RGB(220, 226, 232), RGB(247, 249, 250), RGB(220, 226, 232), RGB(75, 86, 93)}},
      {Look::Hover, {RGB(138, 215, 255), RGB(216, 251, 255), RGB(255, 255, 255), RGB(216, 251, 255), RGB(31, 87, 168)}},
      // The right-hand strips keep the normal colours.
      {Look::Focus, {RGB(144, 197, 241), RGB(206, 230, 246), RGB(247, 249, 250), RGB(220, 226, 232), RGB(31, 87, 168)}}};
  // at() cannot throw for the five looks: Disabled and Pressed have returned above, and the other
  // three have rows.
  const Colours& c = table.at(look);
  std::vector<Probe> probes{{50, 20, c.C, "C: lower gradient"}, {1, 20, c.G, "G: lower left strip"},
                            {104, 0, c.I, "I: upper right strip"}, {102, 20, c.K, "K: lower right strip"},
                            {50, 0, c.N, "N: outline"}};
  // The line in row 38, H - 3, has an expected colour only for Hover and Focus; Normal simply gets
  // no probe there.
  if (look == Look::Hover) probes.push_back({50, 38, RGB(191, 255, 255), "M: line above the bottom"});
  if (look == Look::Focus) probes.push_back({50, 38, RGB(185, 253, 247), "M: line above the bottom"});
  return probes;
}

// Themes 7, 8 and 9: gradient top, outline and the frame lines L1..L8.
struct FrameTheme {
  // The outline and the gradient top hold for every enabled look, except that Pressed starts its
  // gradient with pressedTop. Disabled reads nothing from here, as its colours are the same for
  // the three themes. Since 0 marks a line that is not drawn, a black line cannot be expressed in
  // the arrays.
  std::uint32_t top, outline, pressedTop;
  std::array<std::uint32_t, 8> hover, focus, pressed;  // 0: not drawn
};

std::vector<Probe> frameTheme(const FrameTheme& t, Look look) {
  if (look == Look::Disabled)
    return {{50, 20, RGB(245, 244, 234), "face"}, {104, 0, RGB(245, 244, 234), "face, top right"},
            {50, 0, RGB(201, 199, 186), "outline"}};
  // Row 0 belongs to the outline at x = 50, so the gradient's first row is read at (104, 0), a
  // column the outline does not reach.
  std::vector<Probe> probes{{50, 0, t.outline, "outline"},
                            {104, 0, look == Look::Pressed ? t.pressedTop : t.top, "gradient top"}};
  // Normal has no frame lines, so the pointer stays null and only the two probes above remain.
  const std::array<std::uint32_t, 8>* lines = look == Look::Hover     ? &t.hover
                                               : look == Look::Focus   ? &t.focus
                                               : look == Look::Pressed ? &t.pressed
                                                                       : nullptr;
  // One point of each line away from the others and from the focus dots.
  const Probe at[8] = {{50, 1, 0, "L1"},  {1, 21, 0, "L2"},  {50, 38, 0, "L3"}, {102, 21, 0, "L4"},
                       {50, 2, 0, "L5"},  {2, 21, 0, "L6"},  {50, 37, 0, "L7"}, {101, 21, 0, "L8"}};
  // Entries of 0 are left out. Hover in theme 7 thus gives 2 + 8 = 10 probes, while theme 9
  // pressed gives 2 + 4 = 6, because its L5 to L8 are 0. A left-out line is not checked for being
  // absent.
  if (lines)
    for (int i = 0; i < 8; ++i)
      if ((*lines)[i]) probes.push_back({at[i].x, at[i].y, (*lines)[i], at[i].what});
  return probes;
}

// The order is top, outline, pressedTop, then L1 to L8 for hover, focus and pressed. L1 to L4 form
// the outer frame (top, left, bottom, right) and L5 to L8 the inner one in the same order.
const FrameTheme kTheme7{
    RGB(252, 252, 251), RGB(0, 60, 116), RGB(229, 228, 221),
    {RGB(255, 240, 207), RGB(250, 195, 88), RGB(229, 151, 0), RGB(252, 202, 105), RGB(253, 216, 137),
     RGB(251, 200, 96), RGB(248, 179, 48), RGB(250, 199, 97)},
    {RGB(206, 231, 255), RGB(156, 187, 234), RGB(105, 130, 238), RGB(156, 187, 235), RGB(188, 212, 246),
     RGB(157, 188, 235), RGB(137, 173, 228), RGB(157, 187, 235)},
    {RGB(209, 204, 193), RGB(215, 212, 203), RGB(242, 241, 238), RGB(228, 227, 219), RGB(220, 216, 207),
     RGB(221, 219, 211), RGB(234, 233, 227), RGB(227, 226, 219)}};
// In Hover, L4 and L6 have the same colour, so only the focus and pressed rows would reveal a
// mix-up of those two lines.
const FrameTheme kTheme8{
    RGB(254, 255, 242), RGB(55, 98, 6), RGB(238, 230, 210),
    {RGB(252, 197, 149), RGB(232, 170, 118), RGB(207, 114, 37), RGB(231, 166, 111), RGB(237, 190, 150),
     RGB(231, 166, 111), RGB(227, 145, 79), RGB(231, 171, 119)},
    {RGB(194, 209, 143), RGB(160, 199, 103), RGB(168, 167, 102), RGB(161, 198, 104), RGB(177, 203, 128),
     RGB(155, 196, 95), RGB(144, 193, 84), RGB(152, 195, 93)},
    {RGB(223, 205, 180), RGB(227, 212, 191), RGB(248, 244, 228), RGB(238, 229, 207), RGB(231, 217, 195),
     RGB(232, 220, 198), RGB(242, 236, 216), RGB(237, 228, 207)}};
// The outline and the hover lines equal those of theme 7, but the focus lines do not: L2 differs,
// and L6 and L8 are white. The tables therefore cannot be shared as a whole.
const FrameTheme kTheme9{
    RGB(255, 255, 255), RGB(0, 60, 116), RGB(172, 171, 189),
    {RGB(255, 240, 207), RGB(250, 195, 88), RGB(229, 151, 0), RGB(252, 202, 105), RGB(253, 216, 137),
     RGB(251, 200, 96), RGB(248, 179, 48), RGB(250, 199, 97)},
    {RGB(206, 231, 255), RGB(160, 190, 236), RGB(105, 130, 238), RGB(156, 187, 235), RGB(188, 212, 246),
     RGB(255, 255, 255), RGB(137, 173, 228), RGB(255, 255, 255)},
    {kWhite, kWhite, kWhite, kWhite, 0, 0, 0, 0}};

std::vector<Probe> probesFor(int theme, Look look) {
  switch (theme) {
    case 1: return theme1(look);
    case 2: return theme2(look);
    case 3: return theme3(look);
    case 4: return theme4(look);
    case 5: return theme5(look);
    case 6: return theme6(look);
    case 7: return frameTheme(kTheme7, look);
    case 8: return frameTheme(kTheme8, look);
    case 9: return frameTheme(kTheme9, look);
  }
  // An unlisted theme number yields no probes, which the test reports as a failure instead of
  // passing unchecked.
  return {};
}

}  // namespace

TEST(ThemeButtonLooks, EveryThemeAndLookOnItsColours) {
  // The icon colour occurs in none of the probe tables, so finding it can only mean the icon. The
  // two caption colours differ from each other so that a wrong choice shows.
  constexpr std::uint32_t kIcon = RGB(1, 200, 1), kFore = RGB(10, 20, 30), kDisabledCaption = RGB(183, 182, 186);
  for (int theme = 1; theme <= 9; ++theme)
    for (Look look : {Look::Disabled, Look::Normal, Look::Hover, Look::Focus, Look::Pressed})
      for (bool withIcon : {false, true}) {
        // The trace is attached to each failure inside this scope; without it a failing probe
        // would not tell which of the 9 x 5 x 2 = 90 cases it belongs to.
        SCOPED_TRACE(testing::Message() << "theme " << theme << ", " << nameOf(look) << (withIcon ? ", icon" : ""));
        // A new button for every case, because enter() relies on one that has seen no events yet.
        TestThemeButton b(105, 41, theme);
        b.setForeColor(kFore);
        b.setCaptionDisableColor(kDisabledCaption);
        // The picture is supplied before the source and the icon switch are set, so that any
        // decoding they trigger already finds it.
        b.iconToGive = solidIcon(16, 16, kIcon);
        if (withIcon) {
          b.setIconSource(L"C:\\Program Files\\Zentravio\\xfce-man.png");
          b.setIcon(true);
        }
        // The look comes last, once the colours and the icon are in place.
        enter(b, look);
        const auto probes = probesFor(theme, look);
        // Without this, a theme or look missing from the tables would run the loop zero times and
        // pass.
        ASSERT_FALSE(probes.empty());
        // The same probes run with and without the icon, so a new probe has to stay outside the
        // icon's square, columns 5 to 20 and rows 12 to 27; inside it, the run with the icon would
        // fail.
        for (const Probe& p : probes)
          EXPECT_EQ(b.pixel(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y << ": 0x" << std::hex
                                                 << b.pixel(p.x, p.y);
        // The icon at the left: x 5, y round(20.5 - 8) = 12, 16 x 16.
        if (withIcon) {
          // The first and the last pixel of the square: 5 + 16 - 1 = 20 and 12 + 16 - 1 = 27.
          // Together they fix both place and size.
          EXPECT_EQ(b.pixel(5, 12), kIcon);
          EXPECT_EQ(b.pixel(20, 27), kIcon);
        } else {
          EXPECT_NE(b.pixel(12, 20), kIcon);
        }
        // Calling back() on an empty vector is undefined, hence the assertion. Repaints may have
        // added several texts; the last one belongs to the current look.
        ASSERT_FALSE(b.texts.empty());
        EXPECT_EQ(b.texts.back().colour, look == Look::Disabled ? kDisabledCaption : kFore);
      }
}
