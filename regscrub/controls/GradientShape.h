#pragma once
// Shapes of the gradient button as pixel masks: the rounded window shape
// (tested pixel by pixel), the system-style rounded-rectangle region of the
// highlight, filled ellipses of the glow and one-pixel lines. Portable: the
// window side turns a mask into a window region.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/PixelCanvas.h"

// A set of pixels over a width x height area; pixels outside it are never in.
class ShapeMask {
 public:
  ShapeMask() = default;
  ShapeMask(int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    bits_.assign(static_cast<size_t>(width_) * height_, 0);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[static_cast<size_t>(y) * width_ + x];
  }
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) bits_[static_cast<size_t>(y) * width_ + x] = 1;
  }
  // Runs of set pixels in one row, as [start, end) pairs: a region is built from them.
  std::vector<std::pair<int, int>> spans(int y) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bits_;
};

namespace gradient_shape {

// The rounded-rectangle test of the button's window shape. Column X and row
// Y are never inside; the shape is symmetric about column X + W/2.
bool isInShape(int x, int y, int X, int Y, int W, int H, int R);
// Every pixel of 0 <= x < X + W, 0 <= y < Y + H that isInShape holds for.
ShapeMask buildShapeRegion(int X, int Y, int W, int H, int R);
// The region the system makes for a rounded rectangle with corners (l, t)
// and (r, b), right and bottom excluded, and corner ellipses ew by eh.
// `width` and `height` bound the mask (the region may reach past them).
ShapeMask roundRectRegion(int width, int height, int l, int t, int r, int b, int ew, int eh);
// Fills the ellipse inscribed in the box (l, t)-(r, b), right and bottom
// excluded, as a filled ellipse without outline.
void fillEllipse(PixelCanvas& canvas, int l, int t, int r, int b, std::uint32_t colour);
// A one-pixel line from (x1, y1) up to but not including (x2, y2).
void line(PixelCanvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t colour);

}  // namespace gradient_shape
