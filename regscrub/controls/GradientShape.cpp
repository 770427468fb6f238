/*
 * Works out coverage pixel by pixel from integer geometry. The mask builders test the pixels of an
 * area and set those that pass in a ShapeMask, whose rows spans reads back as runs; fillEllipse
 * and line write their colour straight to the canvas. Nothing is kept between calls.
 */
#include "regscrub/controls/GradientShape.h"

#include <cmath>
#include <cstdlib>

#include "common/Twips.h"

std::vector<std::pair<int, int>> ShapeMask::spans(int y) const {
  std::vector<std::pair<int, int>> runs;
  int x = 0;
  while (x < width_) {
    while (x < width_ && !contains(x, y)) ++x;
    int start = x;
    while (x < width_ && contains(x, y)) ++x;
    // Clear pixels at the right end leave start at width_ and add no run: 0110 gives just [1, 3).
    if (x > start) runs.emplace_back(start, x);
  }
  return runs;
}

namespace gradient_shape {

namespace {
// The circle's rounded half-height at column offset dx limits the row. With R = 10 and dx = -8 the
// root is 6, so dy 5 is in and dy 4 is out.
bool isInCorner(int dx, int dy, int R) {
  long long room = 1LL * R * R - 1LL * dx * dx;
  if (room < 0) return false;
  return std::abs(dy - R) < Twips::roundHalfEven(std::sqrt(static_cast<double>(room)));
}
}  // namespace

bool isInShape(int x, int y, int X, int Y, int W, int H, int R) {
  int xr = x - X, yr = y - Y;
  if (R < yr && yr < H - R && R < xr && xr < W - R) return true;
  if (yr <= R && xr < R) return isInCorner(xr - R, yr, R);
  if (yr <= R && xr > W - R) return isInCorner(xr - W + R, yr, R);
  // The shift brings bottom rows onto the scale of the top ones: yr = H - R becomes R, the centre
  // row.
  if (yr >= H - R && xr < R) return isInCorner(xr - R, yr - H + 2 * R, R);
  if (yr >= H - R && xr > W - R) return isInCorner(xr - W + R, yr - H + 2 * R, R);
  return 0 < xr && xr < W && 0 < yr && yr < H;
}

ShapeMask buildShapeRegion(int X, int Y, int W, int H, int R) {
  ShapeMask mask(X + W, Y + H);
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if (isInShape(x, y, X, Y, W, H, R)) mask.set(x, y);
  return mask;
}

ShapeMask roundRectRegion(int width, int height, int l, int t, int r, int b, int ew, int eh) {
  ShapeMask mask(width, height);
  if (r <= l || b <= t) return mask;
  // The system never lets the corner ellipse be larger than the rectangle.
  double ax = std::min(ew, r - l) / 2.0, ay = std::min(eh, b - t) / 2.0;
  for (int y = std::max(t, 0); y < std::min(b, height); ++y) {
    for (int x = std::max(l, 0); x < std::min(r, width); ++x) {
      double px = x + 0.5, py = y + 0.5;
      bool in = true;
      // A zero radius keeps square corners and must not reach the divisions below.
      if (ax > 0 && ay > 0) {
        // Between the corner centres cx equals px, so nx is 0 and only the corners are cut.
        double cx = px < l + ax ? l + ax : (px > r - ax ? r - ax : px);
        double cy = py < t + ay ? t + ay : (py > b - ay ? b - ay : py);
        double nx = (px - cx) / ax, ny = (py - cy) / ay;
        in = nx * nx + ny * ny <= 1.0;
      }
      if (in) mask.set(x, y);
    }
  }
  return mask;
}

void fillEllipse(PixelCanvas& canvas, int l, int t, int r, int b, std::uint32_t colour) {
  if (r <= l || b <= t) return;
  double ax = (r - l) / 2.0, ay = (b - t) / 2.0;
  double cx = l + ax, cy = t + ay;
  int y0 = std::max(t, 0), y1 = std::min(b, canvas.height());
  int x0 = std::max(l, 0), x1 = std::min(r, canvas.width());
  for (int y = y0; y < y1; ++y) {
    double ny = (y + 0.5 - cy) / ay;
    for (int x = x0; x < x1; ++x) {
      double nx = (x + 0.5 - cx) / ax;
      if (nx * nx + ny * ny <= 1.0) canvas.set(x, y, colour);
    }
  }
}

void line(PixelCanvas& canvas, int x1, int y1, int x2, int y2, std::uint32_t colour) {
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    canvas.set(x, y, colour);
    // Both tests use the error from before the step, so one pass can move diagonally: (0, 0) to
    // (4, 2) sets (0, 0), (1, 0), (2, 1), (3, 1).
    int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace gradient_shape
