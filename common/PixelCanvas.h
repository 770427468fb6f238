#pragma once
// A 32-bit image in memory: 0x00BBGGRR per pixel (the colour layout of the
// whole suite), rows top down. Drawing outside it is clipped.

#include <cstdint>
#include <vector>

// The channels of a 0x00BBGGRR colour.
inline int redOf(std::uint32_t c) { return c & 0xFF; }
inline int greenOf(std::uint32_t c) { return (c >> 8) & 0xFF; }
inline int blueOf(std::uint32_t c) { return (c >> 16) & 0xFF; }

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PixelRect&) const = default;
  PixelRect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

class PixelCanvas {
 public:
  PixelCanvas() = default;
  PixelCanvas(int width, int height, std::uint32_t fill = 0) { resize(width, height, fill); }
  void resize(int width, int height, std::uint32_t fill = 0) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::uint32_t at(int x, int y) const { return contains(x, y) ? pixels_[index(x, y)] : 0; }
  void set(int x, int y, std::uint32_t colour) {
    if (contains(x, y)) pixels_[index(x, y)] = colour & 0xFFFFFF;
  }
  // Fills left..right-1, top..bottom-1 (the right and bottom edges stay out).
  void fill(PixelRect r, std::uint32_t colour) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) set(x, y, colour);
  }
  std::vector<std::uint32_t>& pixels() { return pixels_; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

 private:
  size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};
