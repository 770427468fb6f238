#pragma once
// The gradient push button of regscrub's windows (also on netboost's): eight
// face styles with a picture and a caption, and looks for pressed, hovered,
// focused and checked. This part is portable: it keeps the properties and
// their saved form, turns input into redraws and events, and paints the face
// into a 32-bit pixel image with the window shape as a pixel mask. The
// window side (GradientButton_win32.h) overrides the hooks to reach the
// screen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/PixelCanvas.h"
#include "common/PropertyBag.h"
#include "regscrub/controls/GradientShape.h"

class GradientButton {
 public:
  static constexpr std::uint32_t kSystemColour = 0x80000000u;
  static constexpr std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
  }
  enum State { kNormal = 0, kPressed = 1, kFocused = 2, kHovered = 3, kChecked = 4 };

  // What the host offers: its font, whether it runs (or is being designed),
  // the name it gives this instance.
  struct Ambient {
    FontSpec font{L"MS Sans Serif", 8.25};
    bool running = true;
    std::wstring name = L"GradientButton1";
  };
  // The parameters of the gloss painter.
  struct GlossParams {
    int Gain = 0, HiLeft = 0, HiTop = 0, HiRight = 0, HiBottom = 0, HiRadius = 0;
    int GlowWidthPct = 0, GlowHeightPct = 0, GlowCenterX = 0, GlowCenterY = 0, GlowStep = 0;
  };

  GradientButton() = default;
  virtual ~GradientButton() = default;
  GradientButton(const GradientButton&) = delete;
  GradientButton& operator=(const GradientButton&) = delete;

  // Properties.
  bool displayHand() const { return DisplayHand_; }
  void setDisplayHand(bool on) { DisplayHand_ = on; }
  bool enabled() const;
  void setEnabled(bool on);
  int colorScheme() const { return ColorScheme_; }
  void setColorScheme(int scheme);
  int borderBrightness() const { return BorderBrightness_; }
  void setBorderBrightness(int value);
  bool iconHighLite() const { return IconHighLite_; }
  void setIconHighLite(bool on);
  std::uint32_t iconHighLiteColor() const { return IconHighLiteColor_; }
  void setIconHighLiteColor(std::uint32_t c);
  bool captionHighLite() const { return CaptionHighLite_; }
  void setCaptionHighLite(bool on);
  std::uint32_t captionHighLiteColor() const { return CaptionHighLiteColor_; }
  void setCaptionHighLiteColor(std::uint32_t c);
  std::uint32_t colorBright() const { return ColorBright_; }
  void setColorBright(std::uint32_t c);
  std::uint32_t colorButtonDown() const { return ColorButtonDown_; }
  void setColorButtonDown(std::uint32_t c);
  std::uint32_t colorButtonUp() const { return ColorButtonUp_; }
  void setColorButtonUp(std::uint32_t c);
  std::uint32_t colorButtonHover() const { return ColorButtonHover_; }
  void setColorButtonHover(std::uint32_t c);
  std::uint32_t foreColor() const { return ForeColor_; }
  void setForeColor(std::uint32_t c);
  const Picture& picture() const { return Picture_; }
  void setPicture(Picture picture);
  bool checked() const { return Checked_; }
  void setChecked(bool on);
  int style() const { return Style_; }
  void setStyle(int style);
  int pictureAlignment() const { return PictureAlignment_; }
  void setPictureAlignment(int alignment);
  const std::wstring& caption() const { return Caption_; }
  void setCaption(std::wstring caption);
  const FontSpec& font() const { return Font_; }
  void setFont(FontSpec font);

  // Public methods. BlendColors clamps the percentage in the caller's variable.
  std::uint32_t BlendColors(std::uint32_t c1, std::uint32_t c2, int& percentage) const;
  std::uint32_t blend(std::uint32_t c1, std::uint32_t c2, int percentage) const {
    return BlendColors(c1, c2, percentage);
  }
  void GetRGB(int& r, int& g, int& b, std::uint32_t colour) const;
  void DrawIconWCaption(int state);

  // Events. Mouse arguments may be changed by the handler.
  std::function<void()> onStatus, onClick, onDblClick, onMouseEnter, onMouseLeave;
  std::function<void(int& button, int& shift, float& x, float& y)> onMouseMove, onMouseUp, onMouseDown;

  // Input as the window side decodes it. Buttons: 1 left, 2 right, 4 middle.
  void mouseDown(int button, int shift, float x, float y);
  void mouseUp(int button, int shift, float x, float y);
  void mouseMove(int button, int shift, float x, float y);
  void click();
  void dblClick();
  void keyDown(int keyCode, int shift);
  void keyUp(int keyCode, int shift);
  void focusChanged(bool gained);
  void resized(int width, int height);
  void shown();
  void mouseEntered();
  void mouseLeft();
  // The routed mouse messages, after the window's own procedure: a move
  // with its raw button flags and client position, and the leave notice.
  void routedMouseMove(std::uintptr_t buttonFlags, int x, int y);
  void routedMouseLeave() { mouseLeft(); }
  // The routing could not be made after all: no hover tracking.
  void routingFailed() { TrackingAvailable_ = false; }

  // A new control without saved properties, and the saved properties.
  void placedNew(const Ambient& ambient);
  void readProperties(const PropertyBag& bag, const Ambient& ambient);
  void writeProperties(PropertyBag& bag, const Ambient& ambient) const;

  // Painting.
  void RedrawButton(int state);
  void UpdateShape();

  // State, for the window side and for tests.
  bool mouseOver() const { return MouseOver_; }
  bool hasFocus() const { return HasFocus_; }
  bool ready() const { return Ready_; }
  bool trackingAvailable() const { return TrackingAvailable_; }
  bool useSystemTrack() const { return UseSystemTrack_; }
  int cornerRadius() const { return CornerRadius_; }
  int mousePointer() const { return MousePointer_; }
  int lastState() const { return LastState_; }
  int redraws() const { return Redraws_; }
  const PixelCanvas& image() const { return Image_; }
  // The window's shape; empty when the whole rectangle shows.
  const ShapeMask& windowShape() const { return WindowShape_; }
  const ShapeMask& innerRegion() const { return InnerRegion_; }
  GlossParams glossParams(int width, int height) const;
  int clientWidth() const { return SW_; }
  int clientHeight() const { return SH_; }

 protected:
  // Hooks for the window side. The defaults suit a button without a window.
  virtual void notice(std::wstring_view name) {}
  virtual std::uint32_t systemColour(int index) const;
  // The host window's background colour; none when it has no such property.
  virtual std::optional<std::uint32_t> hostBackColour() const { return rgb(212, 208, 200); }
  // Width and height of a caption in the control's font ("&" marks a key).
  virtual std::pair<int, int> measureText(std::wstring_view text, const FontSpec& font) const;
  virtual void drawText(PixelCanvas& canvas, std::wstring_view text, const FontSpec& font, int x, int y,
                        std::uint32_t colour, bool disabled) {}
  virtual void applyShape(const ShapeMask& shape) {}
  virtual void presentNow() {}
  virtual void applyPointer(int pointer) {}
  virtual void trackLeave() {}
  // Whether the system offers a leave notice: from the user library, else
  // from the common controls.
  virtual bool systemHasTrackMouseEvent() const { return true; }
  virtual bool commonControlsHaveTrackMouseEvent() const { return true; }
  // Starts routing the control's window (the window side); false on failure.
  virtual bool startRouting() { return true; }

 private:
  struct BagRow;
  static const std::vector<BagRow>& bagTable();
  std::uint32_t resolve(std::uint32_t colour) const;
  void setColour(std::uint32_t& member, std::uint32_t c, const wchar_t* name);
  std::uint32_t faceFor(int state) const;
  // Painters (GradientButtonPainter.cpp).
  void DrawFixedFace(int state);
  void DrawFlatFace(int state);
  void DrawGlossFace(int state);
  void PaintGloss(int width, int height, std::uint32_t face, const GlossParams& p);
  void DrawGlow(const GlossParams& p, int width, int height, std::uint32_t face, std::uint32_t bright);
  void DrawBevelFace(int state);
  void PaintBevel(int w, int h, std::uint32_t face);
  void FrameRows(int state, bool flat);
  void Frame(std::uint32_t corner, std::uint32_t diagonal, std::uint32_t edge);
  void GradientRow(int y, int x1, double t, std::uint32_t from, std::uint32_t to);
  void DrawPicture(int x, int y, int state);

  // Properties. A created control has every member 0, False or empty.
  bool DisplayHand_ = false, Enabled_ = false;
  int ColorScheme_ = 0, BorderBrightness_ = 0;
  bool IconHighLite_ = false, CaptionHighLite_ = false;
  std::uint32_t IconHighLiteColor_ = 0, CaptionHighLiteColor_ = 0;
  std::uint32_t ColorBright_ = 0, ColorButtonDown_ = 0, ColorButtonUp_ = 0, ColorButtonHover_ = 0, ForeColor_ = 0;
  Picture Picture_;
  bool Checked_ = false;
  int Style_ = 0, PictureAlignment_ = 0;
  std::wstring Caption_;
  FontSpec Font_;

  // Private state.
  bool MouseOver_ = false, HasFocus_ = false, Ready_ = false;
  int CornerRadius_ = 0;
  ShapeMask InnerRegion_, WindowShape_;
  bool TrackingAvailable_ = false, UseSystemTrack_ = false;
  int MousePointer_ = 0;
  int SW_ = 0, SH_ = 0;
  int LastState_ = -1, Redraws_ = 0;
  PixelCanvas Image_;
};
