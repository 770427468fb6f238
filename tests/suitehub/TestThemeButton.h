#pragma once
// A ThemeButton without a window: it records what it would ask of one.

#include <string>
#include <vector>

#include "png_maker.h"
#include "suitehub/imaging/ThemeButton.h"

struct ThemeText {
  std::wstring text;
  int x, y;
  std::uint32_t colour;
};

class TestThemeButton : public ThemeButton {
 public:
  // A saved instance of the given size and theme, read while the host runs.
  explicit TestThemeButton(int w = 105, int h = 41, int theme = 5) {
    PropertyBag bag;
    bag.write(L"Theme", std::int32_t{theme});
    bag.write(L"Caption", std::wstring(L"Go"));
    readProperties(bag, Ambient{});
    resized(w, h);
    paintRequest();
  }

  std::vector<std::wstring> notices;
  std::vector<ThemeText> texts;
  struct Box {
    std::wstring text, title;
    bool error;
  };
  std::vector<Box> boxes;
  std::vector<bool> timer;
  ThemeIcon iconToGive;
  bool iconLoads = true;

  std::uint32_t pixel(int x, int y) const { return image().at(x, y); }
  void clearLog() {
    notices.clear();
    texts.clear();
  }

 protected:
  void notice(std::wstring_view name) override { notices.emplace_back(name); }
  void drawText(PixelCanvas&, std::wstring_view text, const FontSpec&, int x, int y, std::uint32_t colour) override {
    texts.push_back({std::wstring(text), x, y, colour});
  }
  void messageBox(std::wstring_view text, std::wstring_view title, bool error) override {
    boxes.push_back({std::wstring(text), std::wstring(title), error});
  }
  void setTimer(bool running) override { timer.push_back(running); }
  std::optional<ThemeIcon> loadIcon(const std::wstring& path) override {
    if (!iconLoads) return std::nullopt;
    return iconToGive;
  }
};

inline ThemeIcon solidIcon(int w, int h, std::uint32_t colour) {
  ThemeIcon icon;
  icon.colours.resize(w, h, colour);
  return icon;
}

// A 4 x 4 PNG with alpha, one row each: opaque red, fully clear, blue at
// half opacity, opaque green.
inline testpng::Bytes alphaRowsPng() {
  testpng::Bytes raw;
  const int rows[4][4] = {{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 255, 128}, {0, 160, 0, 255}};
  for (const auto& row : rows) {
    raw.push_back(std::byte{0});  // no filter
    for (int x = 0; x < 4; ++x)
      for (int c : row) raw.push_back(std::byte(c));
  }
  return testpng::png({testpng::ihdr(4, 4, 8, 6), testpng::chunk("IDAT", testpng::storedZlib(raw))});
}
