#pragma once
// A ThemeButton without a window: it records what it would ask of one.

#include <string>
#include <vector>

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
