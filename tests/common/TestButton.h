/*
 * Lets tests drive a FlexButton and look at what it paints. The overrides answer the button's
 * questions from public fields that a test sets beforehand, and log its requests in vectors that a
 * test reads afterwards. Setting a field does not repaint by itself, so a test follows it with an
 * event.
 */
#pragma once
// A FlexButton without a window: it records what it would ask of one.

#include <string>
#include <vector>

#include "common/FlexButton.h"

struct TextCall {
  std::wstring text;
  PixelRect box;
  std::uint32_t colour;
};

class TestButton : public FlexButton {
 public:
  TestButton(int w = 75, int h = 25, int type = 2) {
    setButtonType(type);
    resized(w, h);
    shown();
  }
  using FlexButton::focusChanged;

  bool inside = true;
  bool isDefault = false;
  bool userMode = true;
  int presents = 0;
  std::vector<int> focusMoves;  // +1 next, -1 previous
  std::vector<std::wstring> notices;
  std::vector<TextCall> texts;
  PixelCanvas parentPixels;

  std::uint32_t pixel(int x, int y) const { return image().at(x, y); }

 protected:
  bool pointerInside() const override { return inside; }
  bool hostShowsDefault() const override { return isDefault; }
  bool hostUserMode() const override { return userMode; }
  void presentNow() override { ++presents; }
  void moveFocus(bool forward) override { focusMoves.push_back(forward ? 1 : -1); }
  void notice(std::wstring_view key) override { notices.emplace_back(key); }
  void drawText(PixelCanvas&, std::wstring_view text, const FontSpec&, PixelRect box, std::uint32_t colour) override {
    // Only the call is recorded and the canvas stays untouched, so captions never cover a pixel
    // that a test checks.
    texts.push_back({std::wstring(text), box, colour});
  }
  void grabBackdrop(PixelCanvas& backdrop) override {
    // Each pixel carries its own coordinates as red and green, so a shifted backdrop shows up as a
    // wrong colour.
    for (int y = 0; y < backdrop.height(); ++y)
      for (int x = 0; x < backdrop.width(); ++x) backdrop.set(x, y, FlexButton::rgb(x, y, 7));
  }
};

// The number of pixels is not checked against w * h, which lets a test pass in too few.
inline Picture makePicture(int w, int h, std::vector<std::uint32_t> pixels) {
  auto p = std::make_shared<PictureData>();
  p->width = w;
  p->height = h;
  p->pixels = std::move(pixels);
  return p;
}
