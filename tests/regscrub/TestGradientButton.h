/*
 * Runs a gradient button without a window so that tests can check its pixels and requests. The
 * constructor loads the style from a property bag and then sets the size, while the overrides
 * store notices, texts and leave-tracking calls in public members. hostBack and routingWorks work
 * the other way: a test sets them to choose what the button is told.
 */
#pragma once
// A GradientButton without a window: it records what it would ask of one.

#include <optional>
#include <string>
#include <vector>

#include "regscrub/controls/GradientButton.h"

struct GradientText {
  std::wstring text;
  int x, y;
  std::uint32_t colour;
  bool disabled;
};

class TestGradientButton : public GradientButton {
 public:
  // A saved instance of the given size and style, read while the host runs.
  explicit TestGradientButton(int w = 100, int h = 30, int style = 0) {
    // The members below are initialised before this body runs, so an override reached from here
    // sees their defaults, not values a test assigns later.
    PropertyBag bag;
    bag.write(L"Style", std::int32_t{style});
    readProperties(bag, Ambient{});
    resized(w, h);
  }

  std::vector<std::wstring> notices;
  std::vector<GradientText> texts;
  std::optional<std::uint32_t> hostBack = rgb(212, 208, 200);
  int tracks = 0;
  bool routingWorks = true;

  std::uint32_t pixel(int x, int y) const { return image().at(x, y); }

 protected:
  void notice(std::wstring_view name) override { notices.emplace_back(name); }
  std::optional<std::uint32_t> hostBackColour() const override { return hostBack; }
  void drawText(PixelCanvas&, std::wstring_view text, const FontSpec&, int x, int y, std::uint32_t colour,
                bool disabled) override {
    texts.push_back({std::wstring(text), x, y, colour, disabled});
  }
  void trackLeave() override { ++tracks; }
  bool startRouting() override { return routingWorks; }
};

inline Picture makeGradientPicture(int w, int h, std::uint32_t colour) {
  auto p = std::make_shared<PictureData>();
  p->width = w;
  p->height = h;
  p->pixels.assign(static_cast<size_t>(w) * h, colour);
  return p;
}
