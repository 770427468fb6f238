#pragma once
// The suite's rounded, themed push button: nine colour themes in the looks
// disabled, normal, hover, focus and pressed, an icon picture with an
// opacity, and a caption at one of nine places with one of five effects.
// This part is portable: properties and their saved form, input, the hover
// test, and the painter, which draws into a 32-bit pixel image and gives
// the window's rounded shape as a pixel mask. The window side
// (ThemeButton_win32.h) overrides the hooks to reach the screen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/PixelCanvas.h"
#include "common/PropertyBag.h"

namespace imaging {
class cAlphaDIB;
}

// A decoded icon: colours and a per-pixel opacity 0..255.
struct ThemeIcon {
  PixelCanvas colours;
  std::vector<std::uint8_t> alpha;  // one per pixel; empty means opaque
  int width() const { return colours.width(); }
  int height() const { return colours.height(); }
  // From a picture object: an icon's see-through pixels stay see-through.
  static ThemeIcon fromPicture(const PictureData& picture);
  // From one of our picture readers: its alpha stays, its colours are taken
  // back from premultiplied form.
  static ThemeIcon fromAlphaDIB(const imaging::cAlphaDIB& dib);
};

// A set of pixels: the window's rounded shape.
struct ThemeRegion {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bits;
  bool contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && bits[static_cast<std::size_t>(y) * width + x];
  }
};

class ThemeButton {
 public:
  static constexpr std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
  }
  enum class Look { Disabled, Normal, Hover, Focus, Pressed };

  // What the host offers.
  struct Ambient {
    FontSpec font{L"MS Sans Serif", 8.25};
    bool running = true;
    std::wstring name = L"ThemeButton1";
    std::wstring programName = L"suitehub";  // the host program's file name without extension
    int major = 1, minor = 0, revision = 0;
  };

  ThemeButton() = default;
  virtual ~ThemeButton() = default;
  ThemeButton(const ThemeButton&) = delete;
  ThemeButton& operator=(const ThemeButton&) = delete;

  // Properties. Every write stores, gives notice under the property's name
  // and repaints.
  int captionAlignment() const { return CaptionAlignment_; }
  void setCaptionAlignment(int v);
  int iconAlignment() const { return IconAlignment_; }
  void setIconAlignment(int v);
  const std::wstring& caption() const { return Caption_; }
  void setCaption(std::wstring v);
  const std::wstring& iconSource() const { return IconSource_; }
  void setIconSource(std::wstring v);
  std::uint32_t foreColor() const { return ForeColor_; }
  void setForeColor(std::uint32_t v);
  std::uint32_t captionDisableColor() const { return CaptionDisableColor_; }
  void setCaptionDisableColor(std::uint32_t v);
  std::uint32_t captionEffectColor() const { return CaptionEffectColor_; }
  void setCaptionEffectColor(std::uint32_t v);
  int captionEffect() const { return CaptionEffect_; }
  void setCaptionEffect(int v);
  std::int16_t captionOffsetX() const { return CaptionOffsetX_; }
  void setCaptionOffsetX(std::int16_t v);
  std::int16_t captionOffsetY() const { return CaptionOffsetY_; }
  void setCaptionOffsetY(std::int16_t v);
  std::int16_t shadowOffsetX() const { return ShadowOffsetX_; }
  void setShadowOffsetX(std::int16_t v);
  std::int16_t shadowOffsetY() const { return ShadowOffsetY_; }
  void setShadowOffsetY(std::int16_t v);
  int theme() const { return Theme_; }
  void setTheme(int v);
  bool focusDottedRect() const { return FocusDottedRect_; }
  void setFocusDottedRect(bool v);
  bool enabled() const { return Enabled_; }
  void setEnabled(bool v);
  const FontSpec& font() const { return Font_; }
  void setFont(FontSpec v);
  bool icon() const { return Icon_; }
  void setIcon(bool v);
  int transparencyICO() const { return TransparencyICO_; }
  void setTransparencyICO(int v);
  int roundedValue() const { return RoundedValue_; }
  void setRoundedValue(int v);

  // Events.
  std::function<void()> onClick, onDoubleClick;
  std::function<void(int& keyCode, int& shift)> onKeyDown, onKeyUp;
  std::function<void(int& keyAscii)> onKeyPress;
  std::function<void(int& button, int& shift, float& x, float& y)> onMouseDown, onMouseMove, onMouseUp;
  std::function<void(int x, int y)> onMouseEnters, onMouseLeaves;

  // Input from the window side.
  void click();
  void doubleClick();
  void focusChanged(bool gained);
  void keyDown(int keyCode, int shift);
  void keyPress(int keyAscii);
  void keyUp(int keyCode, int shift);
  void mouseDown(int button, int shift, float x, float y);
  void mouseMove(int button, int shift, float x, float y);
  void mouseUp(int button, int shift, float x, float y);
  void paintRequest();  // clears the surface to the background colour, then paints
  void resized(int width, int height);
  // The hover timer: whether the window under the cursor is the control's
  // own, and the cursor in screen pixels.
  void hoverTick(bool overSelf, int screenX, int screenY);
  void ended();

  // A new control in a designer, and the saved properties.
  void placedNew(const Ambient& ambient);
  void readProperties(const PropertyBag& bag, const Ambient& ambient);
  void writeProperties(PropertyBag& bag, const Ambient& ambient) const;

  // The painter and its public four-corner gradient.
  void PaintButton();
  void DrawGradientFourColour(PixelCanvas& canvas, int left, int top, int width, int height, std::uint32_t topLeft,
                              std::uint32_t topRight, std::uint32_t bottomLeft, std::uint32_t bottomRight) const;
  void About() {}

  // State, for the window side and for tests.
  bool isPressed() const { return IsPressed_; }
  bool isMouseOver() const { return IsMouseOver_; }
  bool hasFocus() const { return HasFocus_; }
  bool timerRunning() const { return TimerRunning_; }
  std::uint32_t backColour() const { return BackColour_; }
  const PixelCanvas& image() const { return Image_; }
  const ThemeRegion& region() const { return Region_; }
  int paints() const { return Paints_; }
  int iconDecodes() const { return IconDecodes_; }
  Look look() const;

 protected:
  // Hooks for the window side. The defaults suit a button without a window.
  virtual void notice(std::wstring_view name) {}
  virtual std::pair<int, int> measureText(std::wstring_view text, const FontSpec& font) const;
  virtual void drawText(PixelCanvas& canvas, std::wstring_view text, const FontSpec& font, int x, int y,
                        std::uint32_t colour) {}
  virtual void applyRegion(const ThemeRegion& region) {}
  virtual void presentNow() {}
  virtual void setTimer(bool running) {}
  virtual void messageBox(std::wstring_view text, std::wstring_view title, bool errorIcon) {}
  // Decodes the picture file that IconSource names; none when it cannot.
  virtual std::optional<ThemeIcon> loadIcon(const std::wstring& path) { return std::nullopt; }

 private:
  struct BagRow;
  static const std::vector<BagRow>& bagTable();
  void changed(const wchar_t* name);
  // Drawing routines (ThemeButton.cpp).
  void DrawIcon();
  void DrawCaption(std::wstring_view text, int alignment);
  void DrawFocusDots();
  const ThemeIcon* decodedIcon();
  // Painter (ThemeButtonPainter.cpp).
  void paintLook(Look look);

  // Properties as a new control in a running host has them.
  std::wstring Caption_;
  std::uint32_t CaptionDisableColor_ = rgb(212, 212, 212), ForeColor_ = 0;
  int CaptionAlignment_ = 5;
  FontSpec Font_;
  std::uint32_t CaptionEffectColor_ = rgb(255, 255, 255);
  int CaptionEffect_ = 1;
  std::int16_t CaptionOffsetX_ = 0, CaptionOffsetY_ = 0, ShadowOffsetX_ = 2, ShadowOffsetY_ = 2;
  int IconAlignment_ = 1;
  bool Icon_ = false;
  std::wstring IconSource_;
  std::uint8_t TransparencyICO_ = 100;
  int Theme_ = 1;
  bool IsPressed_ = false, IsMouseOver_ = false, HasFocus_ = false;
  bool Enabled_ = true, FocusDottedRect_ = true;
  int RoundedValue_ = 5;
  int CursorX_ = 0, CursorY_ = 0;

  // Window-side state.
  bool Loading_ = false, TimerRunning_ = false;
  std::uint32_t BackColour_ = rgb(255, 255, 255);
  std::uint32_t TextColour_ = 0;
  int W_ = 0, H_ = 0;
  PixelCanvas Image_;
  ThemeRegion Region_;
  int Paints_ = 0;
  // The icon, decoded once for the IconSource it came from.
  std::optional<std::wstring> DecodedFrom_;
  std::optional<ThemeIcon> Decoded_;
  int IconDecodes_ = 0;
  std::wstring ProgramName_ = L"suitehub", VersionText_ = L"1.0.0";
};
