// The nine themes of the themed button, step by step with their colours.
#include "suitehub/imaging/ThemeButtonSteps.h"

namespace theme_steps {

namespace {
using Look = ThemeButton::Look;
constexpr std::uint32_t kWhite = RGB(255, 255, 255);

// Picks one of four colours by look (normal, hover, focus, pressed).
struct ByLook {
  // The braced lists further down fill these fields by position, so each must give its colours as
  // normal, hover, focus, pressed. A swapped pair would still compile and show up only on screen.
  std::uint32_t normal, hover, focus, pressed;
  // Disabled has no field of its own and would fall through to normal, which is why theme2 and
  // theme5 return their disabled steps before they ask for a colour.
  std::uint32_t operator()(Look look) const {
    switch (look) {
      case Look::Hover: return hover;
      case Look::Focus: return focus;
      case Look::Pressed: return pressed;
      default: return normal;
    }
  }
};

// Hover, Focus and Pressed go on top of the Normal steps, so whatever they leave uncovered keeps
// Normal's colours. Disabled gets no such base and has to fill the whole button itself.
Steps theme1(Look look) {
  switch (look) {
    case Look::Disabled:
      // A gradient whose two ends are equal serves as a flat fill. Fills run to W and H, whereas
      // the outline's far corner is W - 1, H - 1, the last column and row.
      return {vgrad(n(0), n(0), wid(1), hei(1), RGB(240, 240, 240), RGB(240, 240, 240)),
              outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(198, 197, 201)),
              outline(n(1), n(1), wid(1, -3), hei(1, -3), kWhite)};
    case Look::Normal:
      // Both fills use the same form for the seam, so they round to the same row and leave no gap:
      // a height of 25 gives 12.5, which becomes 12 for both. Rows 0 to 2 are left out here
      // because the lines and the outline below paint them. The outline comes last so that it
      // covers the ends of the lines that run out to the edge.
      return {vgrad(n(0), n(3), wid(1), hei(0.5), RGB(253, 254, 254), RGB(227, 235, 243)),
              vgrad(n(0), hei(0.5), wid(1), hei(1, -3), RGB(208, 220, 235), RGB(166, 184, 207)),
              line(n(1), n(1), wid(1), n(1), RGB(213, 222, 236)),
              line(n(1), n(2), wid(1), n(2), RGB(249, 253, 255)),
              line(n(1), n(3), wid(1), n(3), RGB(243, 248, 255)),
              vgrad(n(1), n(1), n(2), hei(1, -2), RGB(223, 232, 245), RGB(152, 173, 209)),
              vgrad(wid(1, -3), n(1), wid(1, -2), hei(1, -2), RGB(223, 232, 245), RGB(152, 173, 209)),
              vgrad(n(2), n(2), n(3), hei(1, -2), RGB(249, 252, 255), RGB(205, 215, 228)),
              vgrad(wid(1, -4), n(2), wid(1, -3), hei(1, -2), RGB(249, 252, 255), RGB(205, 215, 228)),
              line(n(1), hei(1, -3), wid(1), hei(1, -3), RGB(144, 168, 205)),
              outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(45, 80, 130))};
    case Look::Hover:
    // Hover and Focus share one geometry and differ in the nine colours below, so a change of
    // place here moves both.
    case Look::Focus: {
      bool h = look == Look::Hover;
      auto c = [h](std::uint32_t hover, std::uint32_t focus) { return h ? hover : focus; };
      std::uint32_t A = c(RGB(245, 232, 161), RGB(113, 161, 217)), B = c(RGB(218, 121, 38), RGB(85, 138, 202)),
                    C = c(RGB(245, 232, 161), RGB(163, 185, 224)), D = c(RGB(230, 170, 69), RGB(128, 161, 210)),
                    E = c(RGB(245, 232, 161), RGB(139, 192, 234)), F = c(RGB(239, 207, 134), RGB(163, 185, 224)),
                    G = c(RGB(241, 184, 96), RGB(94, 129, 188)), H = c(RGB(218, 121, 38), RGB(63, 109, 177)),
                    I = c(RGB(45, 80, 130), RGB(45, 86, 176));
      // The two fills repeat Normal's exactly, which wipes out Normal's inner lines before the
      // coloured frame goes on. Without them, parts of the old lines would show between the new
      // ones.
      return {vgrad(n(0), n(3), wid(1), hei(0.5), RGB(253, 254, 254), RGB(227, 235, 243)),
              vgrad(n(0), hei(0.5), wid(1), hei(1, -3), RGB(208, 220, 235), RGB(166, 184, 207)),
              vgrad(n(1), n(2), n(2), hei(1, -2), A, B),
              vgrad(wid(1, -3), n(2), wid(1, -2), hei(1, -2), A, B),
              vgrad(n(2), n(1), n(3), hei(1, -1), C, D),
              vgrad(wid(1, -4), n(1), wid(1, -3), hei(1, -1), C, D),
              line(n(1), n(1), wid(1), n(1), E),
              line(n(3), n(2), wid(1, -4), n(2), F),
              line(n(2), hei(1, -4), wid(1, -3), hei(1, -4), G),
              line(n(1), hei(1, -3), wid(1), hei(1, -3), H),
              outline(n(0), n(0), wid(1, -1), hei(1, -1), I)};
    }
    case Look::Pressed:
      // The light is turned upside down: the upper fill is Normal's lower one with its ends
      // swapped, and the lower fill is Normal's upper one swapped. The seam also sits one row
      // higher, at 14 instead of 15 for a height of 30.
      return {vgrad(n(0), n(3), wid(1), hei(0.5, -1), RGB(166, 184, 207), RGB(208, 220, 235)),
              vgrad(n(0), hei(0.5, -1), wid(1), hei(1, -2), RGB(227, 235, 243), RGB(253, 254, 254)),
              line(n(1), n(1), wid(1), n(1), RGB(213, 222, 236)),
              line(n(1), n(2), wid(1), n(2), RGB(119, 146, 186)),
              line(n(1), n(1), n(1), hei(1), RGB(119, 146, 186)),
              line(wid(1, -3), n(1), wid(1, -3), hei(1), RGB(119, 146, 186)),
              line(n(1), hei(1, -3), wid(1), hei(1, -3), RGB(217, 233, 255)),
              outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(45, 80, 130))};
  }
  return {};
}

// The upper half is one gradient, the next sixth of the height another, and the bottom third is
// four panels side by side that brighten towards the middle of the lower edge.
Steps theme2(Look look) {
  if (look == Look::Disabled)
    return {vgrad(n(0), n(0), wid(1), hei(0.5), RGB(182, 193, 195), RGB(85, 100, 119)),
            vgrad(n(0), hei(0.5), wid(1), hei(1), RGB(0, 0, 0), RGB(50, 50, 54))};
  // The table is built and called with the look in one expression, leaving just the chosen colour.
  std::uint32_t A = ByLook{RGB(196, 204, 204), RGB(196, 204, 204), RGB(196, 204, 204), RGB(182, 193, 195)}(look);
  std::uint32_t B = RGB(85, 100, 119);
  std::uint32_t C = ByLook{RGB(0, 0, 0), RGB(10, 39, 52), RGB(10, 39, 52), RGB(0, 0, 0)}(look);
  std::uint32_t D = ByLook{RGB(13, 29, 51), RGB(16, 64, 84), RGB(16, 64, 84), RGB(17, 39, 70)}(look);
  std::uint32_t E = ByLook{RGB(9, 20, 35), RGB(10, 39, 52), RGB(10, 39, 52), RGB(9, 20, 35)}(look);
  // This is the one colour in which Hover and Focus differ in this theme. It lights the bottom of
  // the panels, so the glow alone tells the two apart.
  std::uint32_t F = ByLook{RGB(25, 79, 111), RGB(84, 172, 188), RGB(52, 128, 160), RGB(44, 141, 196)}(look);
  // Despite its name, third is the row two thirds of the way down, where the panels start, and h3
  // is their height. For a height of 30 they are 20 and 10, which together reach the bottom.
  Lin third = hei(1 - 1.0 / 3), quarter = wid(0.25), h3 = hei(1.0 / 3);
  // The four panels start at 0, 25, 49 and 74 for a width of 100. The outer two fade between E at
  // the side and F towards the middle along their lower edge, while the inner two hold F right
  // across.
  return {vgrad(n(0), n(0), wid(1), hei(0.5), A, B),
          vgrad(n(0), hei(0.5), wid(1), third, C, D),
          four(n(0), third, quarter, h3, D, D, E, F),
          four(quarter, third, quarter, h3, D, D, F, F),
          four(wid(0.5, -1), third, quarter, h3, D, D, F, F),
          four(wid(0.75, -1), third, quarter, h3, D, D, F, E)};
}

Steps theme3(Look look) {
  // The upper fill runs from a to b and the lower one from c to d. Frame and corner colours are
  // the same for all looks and so are not kept here.
  struct Colours {
    std::uint32_t a, b, c, d;
  };
  // Zeroed first, so that a look without a case below gives defined colours, not indeterminate
  // ones.
  Colours k{};
  switch (look) {
    case Look::Disabled: k = {RGB(246, 249, 251), RGB(168, 208, 229), RGB(163, 203, 223), RGB(213, 236, 247)}; break;
    case Look::Normal: k = {RGB(246, 249, 251), RGB(168, 208, 229), RGB(146, 193, 217), RGB(213, 236, 247)}; break;
    case Look::Hover: k = {RGB(245, 249, 252), RGB(122, 183, 222), RGB(78, 153, 200), RGB(162, 217, 252)}; break;
    case Look::Focus: k = {RGB(245, 249, 252), RGB(148, 197, 222), RGB(123, 179, 209), RGB(162, 217, 252)}; break;
    case Look::Pressed: k = {RGB(239, 245, 251), RGB(97, 162, 214), RGB(78, 149, 205), RGB(162, 202, 235)}; break;
  }
  // The background comes first because it has no place of its own and everything else lies over
  // it. The two white outlines part the outer line from the fill, and the four white pixels take
  // off the fill's corners: for a width of 20 it starts at column 3 and its right-hand pixels are
  // at column 15.
  return {background(kWhite),
          vgrad(n(3), n(3), wid(1, -4), hei(0.5, -1), k.a, k.b),
          vgrad(n(3), hei(0.5, -1), wid(1, -4), hei(1, -4), k.c, k.d),
          outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(161, 189, 207)),
          outline(n(1), n(1), wid(1, -2), hei(1, -2), kWhite),
          outline(n(2), n(2), wid(1, -3), hei(1, -3), kWhite),
          pixel(n(3), hei(1, -5), kWhite),
          pixel(n(3), n(3), kWhite),
          pixel(wid(1, -5), hei(1, -5), kWhite),
          pixel(wid(1, -5), n(3), kWhite)};
}

Steps theme4(Look look) {
  // T and third both come to a third of the height, rest and twoThirds to two thirds: 10 and 20
  // for a height of 30. In the four-corner steps the same form is the row of the seam and the
  // height of the upper band. That band starts at row 1, so it reaches one row past the seam, and
  // the lower band, drawn later, covers the overlap.
  Lin T = hei(0.5 - 1.0 / 6), rest = hei(0.5 + 1.0 / 6), third = hei(1.0 / 3), twoThirds = hei(1 - 1.0 / 3);
  // The right half starts at half the width and is one narrower, so for a width of 40 it goes from
  // 20 to 39 and stops short of the outline's column.
  Lin half = wid(0.5), halfLess = wid(0.5, -1);
  switch (look) {
    case Look::Disabled:
      return {vgrad(n(1), n(1), wid(1, -2), T, RGB(240, 240, 240), RGB(230, 230, 230)),
              vgrad(n(1), T, wid(1, -1), hei(1, -2), RGB(225, 225, 225), RGB(240, 240, 240)),
              outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(198, 197, 201))};
    case Look::Normal:
      return {vgrad(n(1), n(1), wid(1, -2), T, RGB(207, 211, 218), RGB(193, 198, 207)),
              vgrad(n(1), T, wid(1, -1), hei(1, -2), RGB(180, 187, 197), RGB(231, 240, 241)),
              outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(174, 176, 180)),
              outline(n(1), n(1), wid(1, -2), hei(1, -2), RGB(232, 234, 237))};
    case Look::Hover:
      // Four panels meet in the middle. The lower right one has the lower left one's colours with
      // left and right exchanged, so both have the same colours where they touch and no vertical
      // seam shows.
      return {four(n(1), n(1), half, third, RGB(255, 253, 228), RGB(254, 253, 232), RGB(255, 231, 145), RGB(255, 233, 169)),
              four(half, n(1), halfLess, third, RGB(255, 253, 228), RGB(255, 253, 228), RGB(255, 233, 169),
                   RGB(255, 231, 145)),
              four(n(1), third, half, twoThirds, RGB(255, 213, 69), RGB(255, 213, 94), RGB(255, 230, 148),
                   RGB(255, 241, 199)),
              four(half, third, halfLess, twoThirds, RGB(255, 213, 94), RGB(255, 213, 69), RGB(255, 241, 199),
                   RGB(255, 230, 148)),
              outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(216, 201, 149))};
    case Look::Focus:
      // Focus keeps Normal's greys but lets the lower band end in the pale yellow that Hover has
      // at its bottom centre, and it takes Hover's outline colour.
      return {vgrad(n(1), n(1), wid(1, -2), T, RGB(207, 211, 218), RGB(193, 198, 207)),
              vgrad(n(1), T, wid(1, -1), hei(1, -2), RGB(180, 187, 197), RGB(255, 241, 199)),
              outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(216, 201, 149))};
    case Look::Pressed:
      // Both right-hand panels mirror their left-hand neighbours exactly. Change a colour on one
      // side and its partner must change too, or a seam appears at half the width.
      return {four(n(1), n(1), half, T, RGB(243, 175, 105), RGB(254, 192, 107), RGB(247, 161, 101), RGB(255, 181, 102)),
              four(half, n(1), halfLess, T, RGB(254, 192, 107), RGB(243, 175, 105), RGB(255, 181, 102),
                   RGB(247, 161, 101)),
              four(n(1), T, half, rest, RGB(253, 151, 62), RGB(255, 169, 78), RGB(254, 196, 114), RGB(255, 209, 137)),
              four(half, T, halfLess, rest, RGB(255, 169, 78), RGB(253, 151, 62), RGB(255, 209, 137),
                   RGB(254, 196, 114)),
              outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(197, 155, 96)),
              outline(n(1), n(1), wid(1, -2), hei(1, -2), RGB(232, 183, 114))};
  }
  return {};
}

Steps theme5(Look look) {
  if (look == Look::Disabled)
    return {vgrad(n(0), n(0), wid(1), hei(1), RGB(238, 238, 238), RGB(238, 238, 238)),
            outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(178, 178, 178)),
            outline(n(1), n(1), wid(1, -2), hei(1, -2), kWhite)};
  // Taking the table as a parameter lets each row below be a bare braced list. Disabled has
  // already returned, so only the four looks of the table get this far.
  auto c = [look](ByLook b) { return b(look); };
  std::uint32_t A = c({RGB(213, 213, 214), RGB(183, 226, 249), RGB(168, 198, 223), RGB(142, 179, 209)});
  std::uint32_t B = c({RGB(239, 239, 239), RGB(220, 244, 248), RGB(227, 244, 248), RGB(218, 239, 248)});
  std::uint32_t C = c({RGB(193, 194, 195), RGB(153, 216, 250), RGB(152, 189, 217), RGB(120, 165, 200)});
  std::uint32_t D = c({RGB(234, 234, 234), RGB(228, 253, 254), RGB(236, 253, 254), RGB(224, 245, 253)});
  std::uint32_t E = c({RGB(178, 177, 180), RGB(128, 207, 250), RGB(126, 173, 207), RGB(85, 142, 186)});
  std::uint32_t F = c({RGB(228, 229, 228), RGB(220, 253, 254), RGB(234, 254, 254), RGB(217, 244, 253)});
  std::uint32_t G = c({RGB(195, 195, 198), RGB(161, 221, 254), RGB(161, 195, 222), RGB(129, 170, 205)});
  std::uint32_t H = c({RGB(236, 236, 236), RGB(224, 255, 252), RGB(237, 255, 255), RGB(225, 246, 254)});
  std::uint32_t I = c({RGB(251, 251, 251), RGB(254, 254, 254), RGB(254, 254, 254), RGB(245, 248, 251)});
  std::uint32_t J = c({RGB(226, 226, 226), RGB(196, 231, 250), RGB(195, 217, 234), RGB(179, 205, 226)});
  std::uint32_t K = c({RGB(219, 220, 220), RGB(170, 217, 246), RGB(169, 201, 227), RGB(138, 181, 212)});
  std::uint32_t L = c({RGB(221, 242, 248), RGB(170, 228, 252), RGB(168, 206, 227), RGB(143, 188, 213)});
  std::uint32_t M = c({RGB(200, 200, 202), RGB(181, 232, 253), RGB(180, 213, 230), RGB(158, 197, 219)});
  std::uint32_t N = c({RGB(255, 255, 255), RGB(231, 255, 251), RGB(249, 252, 253), RGB(249, 252, 253)});
  std::uint32_t O = c({RGB(99, 99, 99), RGB(32, 87, 170), RGB(32, 87, 170), RGB(32, 87, 170)});
  // Both forms are used as a position and as a size. For a height of 40 mid is 19: the upper
  // quarters span 1 to 20, and the lower ones start at 19 and end at 38.
  Lin half = wid(0.5), mid = hei(0.5, -1);
  // The order matters: the side strips cover the quarters' edges, and the bottom strips, from H -
  // 3 to H, fill the rows that the lower quarters do not reach. The horizontal strips have M at
  // the ends and N in the middle, and the outline closes over everything.
  return {four(n(1), n(1), half, mid, A, B, C, D),
          four(n(1), mid, half, mid, E, F, G, H),
          four(half, n(1), half, mid, B, A, D, C),
          four(half, mid, half, mid, F, E, H, G),
          vgrad(n(0), n(0), n(2), mid, I, J),
          vgrad(n(0), mid, n(2), hei(1), K, L),
          vgrad(wid(1, -3), n(0), wid(1), mid, I, J),
          vgrad(wid(1, -3), mid, wid(1), hei(1), K, L),
          hgrad(n(0), hei(1, -3), half, hei(1), M, N),
          hgrad(half, hei(1, -3), wid(1), hei(1), N, M),
          hgrad(n(0), n(1), half, n(2), M, N),
          hgrad(half, n(1), wid(1), n(2), N, M),
          outline(n(0), n(0), wid(1, -1), hei(1, -1), O)};
}

Steps theme6(Look look) {
  Lin mid = hei(0.5, -1);
  if (look == Look::Disabled)
    return {vgrad(n(0), n(0), wid(1), hei(1), RGB(238, 238, 238), RGB(238, 238, 238)),
            outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(178, 178, 178)),
            outline(n(1), n(1), wid(1, -2), hei(1, -2), RGB(250, 250, 250))};
  // Pressed has its own layout of three panels across and two down, so it is settled here and does
  // not share the colour rows further below.
  if (look == Look::Pressed) {
    // For a width of 40 the panels start at 1, 10 and 29 and are 10, 20 and 10 wide, so neighbours
    // overlap by one column and leave no gap. The middle ones have equal left and right colours
    // and change from top to bottom only, while the outer ones mirror each other.
    Lin q = wid(0.25), right = wid(0.75, -1);
    return {four(n(1), n(1), q, mid, RGB(222, 245, 255), RGB(243, 255, 255), RGB(138, 204, 237), RGB(155, 226, 255)),
            four(q, n(1), wid(0.5), mid, RGB(243, 255, 255), RGB(243, 255, 255), RGB(155, 226, 255), RGB(155, 226, 255)),
            four(right, n(1), q, mid, RGB(243, 255, 255), RGB(222, 245, 255), RGB(155, 226, 255), RGB(138, 204, 237)),
            four(n(1), mid, q, hei(0.5, -2), RGB(79, 161, 210), RGB(93, 181, 226), RGB(160, 214, 245), RGB(177, 233, 255)),
            four(q, mid, wid(0.5), hei(0.5, -2), RGB(93, 181, 226), RGB(93, 181, 226), RGB(177, 233, 255),
                 RGB(177, 233, 255)),
            four(right, mid, q, hei(0.5, -2), RGB(93, 181, 226), RGB(79, 161, 210), RGB(177, 233, 255),
                 RGB(160, 214, 245)),
            vgrad(n(0), n(0), n(2), mid, RGB(199, 223, 242), RGB(127, 190, 226)),
            vgrad(n(0), mid, n(2), hei(1), RGB(67, 148, 200), RGB(138, 193, 227)),
            vgrad(wid(1, -3), n(0), wid(1), mid, RGB(199, 223, 242), RGB(127, 190, 226)),
            vgrad(wid(1, -3), mid, wid(1), hei(1), RGB(67, 148, 200), RGB(138, 193, 227)),
            line(n(0), n(1), wid(1), n(1), RGB(145, 192, 223)),
            line(n(0), hei(1, -3), wid(1), hei(1, -3), RGB(145, 192, 223)),
            outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(31, 87, 168))};
  }
  // A three-colour cousin of ByLook: Pressed and Disabled have returned by now, so everything but
  // Hover and Focus may fall to normal.
  struct Row {
    std::uint32_t normal, hover, focus;
    std::uint32_t operator()(Look l) const { return l == Look::Hover ? hover : l == Look::Focus ? focus : normal; }
  };
  auto c = [look](Row r) { return r(look); };
  std::uint32_t A = c({RGB(250, 250, 250), RGB(252, 255, 255), RGB(254, 255, 255)});
  std::uint32_t B = c({RGB(224, 225, 225), RGB(207, 247, 255), RGB(207, 231, 245)});
  std::uint32_t C = c({RGB(184, 191, 200), RGB(138, 215, 255), RGB(144, 197, 241)});
  std::uint32_t D = c({RGB(231, 234, 236), RGB(220, 255, 255), RGB(206, 244, 246)});
  std::uint32_t E = c({RGB(247, 249, 250), RGB(255, 255, 255), RGB(239, 247, 252)});
  std::uint32_t F = c({RGB(236, 238, 240), RGB(239, 255, 255), RGB(226, 240, 248)});
  std::uint32_t G = c({RGB(220, 226, 232), RGB(216, 251, 255), RGB(206, 230, 246)});
  std::uint32_t H = c({RGB(237, 240, 242), RGB(235, 255, 255), RGB(221, 242, 248)});
  std::uint32_t I = c({RGB(247, 249, 250), RGB(255, 255, 255), RGB(247, 249, 250)});
  std::uint32_t J = c({RGB(236, 238, 240), RGB(239, 255, 255), RGB(236, 238, 240)});
  std::uint32_t K = c({RGB(220, 226, 232), RGB(216, 251, 255), RGB(220, 226, 232)});
  std::uint32_t L = c({RGB(237, 240, 242), RGB(235, 255, 255), RGB(237, 240, 242)});
  // Normal's 0 is a filler, since the line that uses this colour is added for the other looks
  // alone.
  std::uint32_t M = c({0, RGB(191, 255, 255), RGB(185, 253, 247)});
  std::uint32_t N = c({RGB(75, 86, 93), RGB(31, 87, 168), RGB(31, 87, 168)});
  // The one column of difference does not show, because the right-hand strip drawn later covers W
  // - 3 to W in every look handled here.
  Lin R = look == Look::Normal ? wid(1) : wid(1, -1);
  Steps steps = {vgrad(n(0), n(0), wid(1), mid, A, B),   vgrad(n(0), mid, R, hei(1), C, D),
                 vgrad(n(0), n(0), n(2), mid, E, F),     vgrad(n(0), mid, n(2), hei(1), G, H),
                 vgrad(wid(1, -3), n(0), wid(1), mid, I, J), vgrad(wid(1, -3), mid, wid(1), hei(1), K, L)};
  // Added before the outline so that the outline covers the line's ends at the left and right
  // edges.
  if (look != Look::Normal) steps.push_back(line(n(0), hei(1, -3), wid(1), hei(1, -3), M));
  steps.push_back(outline(n(0), n(0), wid(1, -1), hei(1, -1), N));
  return steps;
}

// Themes 7, 8 and 9: a plain gradient with an outline, and frame lines for
// hover, focus and pressed.
struct FrameTheme {
  // Hover and Focus read none of these three: they lay their lines over the Normal fill and
  // outline.
  std::uint32_t top[2], bottom[2], outline;  // [normal, pressed]
  // The second index is matched with the places in frameTheme, so the colours must stay in that
  // order: top, left, bottom, right of the outer ring, then the same four of the inner ring.
  std::uint32_t lines[3][8];                 // [hover, focus, pressed]
  // How many entries of the pressed row are drawn, counted from the first and at most 8. With 4
  // just the outer ring appears, and the zeros that follow in the last theme's row are not read.
  int pressedLines;
};

const FrameTheme kFrameThemes[3] = {
    {{RGB(252, 252, 251), RGB(229, 228, 221)},
     {RGB(240, 240, 234), RGB(226, 226, 218)},
     RGB(0, 60, 116),
     {{RGB(255, 240, 207), RGB(250, 195, 88), RGB(229, 151, 0), RGB(252, 202, 105), RGB(253, 216, 137),
       RGB(251, 200, 96), RGB(248, 179, 48), RGB(250, 199, 97)},
      {RGB(206, 231, 255), RGB(156, 187, 234), RGB(105, 130, 238), RGB(156, 187, 235), RGB(188, 212, 246),
       RGB(157, 188, 235), RGB(137, 173, 228), RGB(157, 187, 235)},
      {RGB(209, 204, 193), RGB(215, 212, 203), RGB(242, 241, 238), RGB(228, 227, 219), RGB(220, 216, 207),
       RGB(221, 219, 211), RGB(234, 233, 227), RGB(227, 226, 219)}},
     8},
    {{RGB(254, 255, 242), RGB(238, 230, 210)},
     {RGB(243, 238, 219), RGB(236, 228, 206)},
     RGB(55, 98, 6),
     {{RGB(252, 197, 149), RGB(232, 170, 118), RGB(207, 114, 37), RGB(231, 166, 111), RGB(237, 190, 150),
       RGB(231, 166, 111), RGB(227, 145, 79), RGB(231, 171, 119)},
      {RGB(194, 209, 143), RGB(160, 199, 103), RGB(168, 167, 102), RGB(161, 198, 104), RGB(177, 203, 128),
       RGB(155, 196, 95), RGB(144, 193, 84), RGB(152, 195, 93)},
      {RGB(223, 205, 180), RGB(227, 212, 191), RGB(248, 244, 228), RGB(238, 229, 207), RGB(231, 217, 195),
       RGB(232, 220, 198), RGB(242, 236, 216), RGB(237, 228, 207)}},
     8},
    {{RGB(255, 255, 255), RGB(172, 171, 189)},
     {RGB(198, 197, 215), RGB(255, 255, 255)},
     RGB(0, 60, 116),
     {{RGB(255, 240, 207), RGB(250, 195, 88), RGB(229, 151, 0), RGB(252, 202, 105), RGB(253, 216, 137),
       RGB(251, 200, 96), RGB(248, 179, 48), RGB(250, 199, 97)},
      {RGB(206, 231, 255), RGB(160, 190, 236), RGB(105, 130, 238), RGB(156, 187, 235), RGB(188, 212, 246), kWhite,
       RGB(137, 173, 228), kWhite},
      {kWhite, kWhite, kWhite, kWhite, 0, 0, 0, 0}},
     4},
};

// Normal gives fill and outline, Pressed gives its own fill and outline plus lines, and Hover and
// Focus give lines alone, so those two depend on the Normal steps being drawn beneath them.
Steps frameTheme(const FrameTheme& t, Look look) {
  if (look == Look::Disabled)
    return {vgrad(n(0), n(0), wid(1), hei(1), RGB(245, 244, 234), RGB(245, 244, 234)),
            outline(n(0), n(0), wid(1, -1), hei(1, -1), RGB(201, 199, 186))};
  Steps steps;
  if (look == Look::Normal || look == Look::Pressed) {
    // The comparison becomes 0 or 1, which is the index of the normal or pressed colour.
    int k = look == Look::Pressed;
    steps.push_back(vgrad(n(0), n(0), wid(1), hei(1), t.top[k], t.bottom[k]));
    steps.push_back(outline(n(0), n(0), wid(1, -1), hei(1, -1), t.outline));
    if (look == Look::Normal) return steps;
  }
  // Entries 0 to 3 form a ring one pixel inside the outline on the top and left, and 4 to 7 the
  // ring within it. For a width of 50 the right-hand lines stand at columns 47 and 46.
  const Lin places[8][4] = {
      {n(2), n(1), wid(1, -3), n(1)},         {n(1), n(2), n(1), hei(1, -3)},
      {n(2), hei(1, -3), wid(1, -3), hei(1, -3)}, {wid(1, -3), n(2), wid(1, -3), hei(1, -3)},
      {n(2), n(2), wid(1, -3), n(2)},         {n(2), n(2), n(2), hei(1, -3)},
      {n(2), hei(1, -4), wid(1, -3), hei(1, -4)}, {wid(1, -4), n(2), wid(1, -4), hei(1, -3)},
  };
  // Disabled and Normal have returned, so the last choice can only mean Pressed for the looks used
  // here.
  int which = look == Look::Hover ? 0 : look == Look::Focus ? 1 : 2;
  int count = look == Look::Pressed ? t.pressedLines : 8;
  for (int i = 0; i < count; ++i)
    steps.push_back(line(places[i][0], places[i][1], places[i][2], places[i][3], t.lines[which][i]));
  return steps;
}

}  // namespace

// The result holds forms in W and H, not pixels, so the same steps fit a button of any size. A new
// list is built on each call.
Steps stepsFor(int theme, Look look) {
  switch (theme) {
    case 1: return theme1(look);
    case 2: return theme2(look);
    case 3: return theme3(look);
    case 4: return theme4(look);
    case 5: return theme5(look);
    case 6: return theme6(look);
    // The three cases keep the index within the table: theme 7 takes entry 0 and theme 9 entry 2.
    // A further frame theme needs both a case here and an entry there.
    case 7: case 8: case 9: return frameTheme(kFrameThemes[theme - 7], look);
  }
  return {};
}

}  // namespace theme_steps
