#pragma once
// The drawing steps that the themed button's themes are made of, as data:
// every place is a linear form in the control's width and height, evaluated
// in floating point and rounded half to even where it becomes a whole number.

#include <cstdint>
#include <vector>

#include "suitehub/imaging/ThemeButton.h"

namespace theme_steps {

// a * W + b * H + c
struct Lin {
  double w = 0, h = 0, c = 0;
  double at(int W, int H) const { return w * W + h * H + c; }
};
constexpr Lin n(double c) { return {0, 0, c}; }
constexpr Lin wid(double a, double c = 0) { return {a, 0, c}; }
constexpr Lin hei(double a, double c = 0) { return {0, a, c}; }

enum class Kind { Vertical, Horizontal, FourCorner, Outline, Line, Pixel, Background };

// Vertical/Horizontal/Outline/Line: (a, b)-(c, d). FourCorner: at (a, b), c
// wide, d high. Pixel: (a, b). Colours in drawing order.
struct Step {
  Kind kind;
  Lin a, b, c, d;
  std::uint32_t c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};
using Steps = std::vector<Step>;

constexpr std::uint32_t RGB(int r, int g, int b) { return ThemeButton::rgb(r, g, b); }

inline Step vgrad(Lin x1, Lin y1, Lin x2, Lin y2, std::uint32_t from, std::uint32_t to) {
  return {Kind::Vertical, x1, y1, x2, y2, from, to};
}
inline Step hgrad(Lin x1, Lin y1, Lin x2, Lin y2, std::uint32_t from, std::uint32_t to) {
  return {Kind::Horizontal, x1, y1, x2, y2, from, to};
}
inline Step four(Lin x, Lin y, Lin w, Lin h, std::uint32_t tl, std::uint32_t tr, std::uint32_t bl, std::uint32_t br) {
  return {Kind::FourCorner, x, y, w, h, tl, tr, bl, br};
}
inline Step outline(Lin x1, Lin y1, Lin x2, Lin y2, std::uint32_t c) { return {Kind::Outline, x1, y1, x2, y2, c}; }
inline Step line(Lin x1, Lin y1, Lin x2, Lin y2, std::uint32_t c) { return {Kind::Line, x1, y1, x2, y2, c}; }
inline Step pixel(Lin x, Lin y, std::uint32_t c) { return {Kind::Pixel, x, y, {}, {}, c}; }
inline Step background(std::uint32_t c) { return {Kind::Background, {}, {}, {}, {}, c}; }

// The steps of one look of one theme (1..9); empty for anything else.
// Enabled looks other than Normal are drawn over the normal steps.
Steps stepsFor(int theme, ThemeButton::Look look);

}  // namespace theme_steps
