#pragma once
// The suite's multi-style owner-drawn push button: fourteen drawing styles,
// four colour schemes, an optional picture with a hover variant, a toggle
// mode and hover tracking. This part is portable: it keeps the properties,
// turns mouse, keyboard, focus and timer input into repaints and events, and
// paints the whole button into a 32-bit pixel image. The window side (see
// forms/FlexButtonControl.h) overrides the hooks below to reach the screen.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/PixelCanvas.h"
#include "common/PropertyBag.h"

class FlexButton {
 public:
  // Colours are OLE colours: an RGB value 0x00BBGGRR, or 0x800000nn for
  // system colour nn.
  static constexpr std::uint32_t kSystemColour = 0x80000000u;
  enum SystemColourIndex {
    kSelection = 13, kButtonFace = 15, kButtonShadow = 16, kButtonText = 18, kButtonHighlight = 20,
    k3dDarkShadow = 21, k3dLight = 22,
  };
  static constexpr std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16);
  }

  struct WorkingColours {
    std::uint32_t FaceRGB = 0, LightRGB = 0, HighlightRGB = 0, ShadowRGB = 0, DarkRGB = 0, TextRGB = 0,
                  TextOverRGB = 0, AccentRGB = 0, AccentFillRGB = 0, MaskRGB = 0, GlossRGB = 0;
  };
  // The window's shape: the client rectangle less some pixels, or the
  // ellipse inscribed in it.
  struct WindowShape {
    int width = 0, height = 0;
    bool ellipse = false;
    std::vector<std::pair<int, int>> removed;
  };

  FlexButton();
  virtual ~FlexButton();
  FlexButton(const FlexButton&) = delete;
  FlexButton& operator=(const FlexButton&) = delete;

  // Properties. Every setter stores the value first and then lays out,
  // repaints and gives notice as the control does.
  std::uint32_t backColor() const { return BackColor_; }
  void setBackColor(std::uint32_t c);
  std::uint32_t backOver() const { return BackOver_; }
  void setBackOver(std::uint32_t c);
  std::uint32_t foreColor() const { return ForeColor_; }
  void setForeColor(std::uint32_t c);
  std::uint32_t foreOver() const { return ForeOver_; }
  void setForeOver(std::uint32_t c);
  std::uint32_t maskColor() const { return MaskColor_; }
  void setMaskColor(std::uint32_t c);
  int buttonType() const { return ButtonType_; }
  void setButtonType(int type);
  const std::wstring& caption() const { return Caption_; }
  void setCaption(std::wstring caption);
  bool enabled() const { return Enabled_; }
  void setEnabled(bool enabled);
  const FontSpec& font() const { return Font_; }
  void setFont(FontSpec font);
  bool fontBold() const { return Font_.bold; }
  void setFontBold(bool on);
  bool fontItalic() const { return Font_.italic; }
  void setFontItalic(bool on);
  bool fontUnderline() const { return Font_.underline; }
  void setFontUnderline(bool on);
  short fontSize() const;
  void setFontSize(short size);
  const std::wstring& fontName() const { return Font_.name; }
  void setFontName(std::wstring name);
  int colorScheme() const { return ColorScheme_; }
  void setColorScheme(int scheme);
  bool showFocusRect() const { return ShowFocusRect_; }
  void setShowFocusRect(bool on);
  int mousePointer() const { return MousePointer_; }
  void setMousePointer(int pointer);
  const Picture& mouseIcon() const { return MouseIcon_; }
  void setMouseIcon(Picture icon);
  bool handPointer() const { return HandPointer_; }
  // False when the hand image could not be had: the pointer stays as it was
  // and no notice is given.
  bool setHandPointer(bool on);
  bool softBevel() const { return SoftBevel_; }
  void setSoftBevel(bool on);
  const Picture& pictureNormal() const { return PictureNormal_; }
  void setPictureNormal(Picture picture);
  const Picture& pictureOver() const { return PictureOver_; }
  void setPictureOver(Picture picture);
  int picturePosition() const { return PicturePosition_; }
  void setPicturePosition(int position);
  bool useMaskColor() const { return UseMaskColor_; }
  void setUseMaskColor(bool on);
  bool useGreyscale() const { return UseGreyscale_; }
  void setUseGreyscale(bool on);
  int specialEffect() const { return SpecialEffect_; }
  void setSpecialEffect(int effect);
  bool checkBoxBehaviour() const { return CheckBoxBehaviour_; }
  void setCheckBoxBehaviour(bool on);
  bool value() const { return Value_; }
  void setValue(bool on);
  static std::wstring version() { return L"2.0.6"; }

  // Repaints wait until Refresh, so several changes cost one paint.
  void DisableRefresh();
  void Refresh();

  // Events, each with one owner. Arguments passed by reference may be
  // changed by the handler, and the button then acts on the changed values.
  std::function<void()> onClick;
  std::function<void(int& button, int& shift, float& x, float& y)> onMouseDown, onMouseMove, onMouseUp;
  std::function<void(int& keyAscii)> onKeyPress;
  std::function<void(int& keyCode, int& shift)> onKeyDown, onKeyUp;
  std::function<void()> onMouseOver, onMouseOut;

  // Input, as the window side decodes it. Buttons: 1 left, 2 right, 4
  // middle (a mask while moving).
  void mouseDown(int button, int shift, float x, float y);
  void mouseMove(int button, int shift, float x, float y);
  void mouseUp(int button, int shift, float x, float y);
  void clickNotice();        // the button went down and up over the control
  void doubleClickNotice();  // takes the place of the second click
  void keyDown(int keyCode, int shift);
  void keyPress(int keyAscii);
  void keyUp(int keyCode, int shift);
  void accessKeyPressed();   // Alt+key, or Enter/Escape for a default/cancel button
  void overTimerTick();
  void focusChanged(bool gained);
  void resized(int width, int height);
  void shown();
  void hidden();
  void ambientChanged();
  void destroyed();

  // A newly placed button (no saved properties): the host's name as caption
  // and the host's font.
  void placedNew(std::wstring hostName, FontSpec hostFont);
  // Saved properties: one table, walked both ways.
  void readProperties(const PropertyBag& bag);
  void writeProperties(PropertyBag& bag) const;

  // State for the window side and for tests.
  wchar_t accessKey() const { return AccessKey_; }
  bool hovered() const { return Hovered_; }
  bool focused() const { return Focused_; }
  bool overTimerRunning() const { return OverTimerRunning_; }
  int paintedState() const { return PaintedState_; }
  int paintCount() const { return PaintCount_; }
  const PixelCanvas& image() const { return Image_; }
  const WorkingColours& colours() const { return C_; }
  PixelRect captionBox() const { return CaptionBox_; }
  PixelRect pressedCaptionBox() const { return PressedCaptionBox_; }
  PixelRect focusBox() const { return FocusBox_; }
  int picLeft() const { return PicLeft_; }
  int picTop() const { return PicTop_; }
  int picW() const { return PicW_; }
  int picH() const { return PicH_; }
  const WindowShape& windowShape() const { return Shape_; }

  // Colour arithmetic.
  std::uint32_t NudgeColor(std::uint32_t colour, int amount, bool proportional) const;
  static std::uint32_t PaleColor(std::uint32_t colour, int floor);
  std::uint32_t ResolveColor(std::uint32_t oleColour) const;

 protected:
  // Hooks for the window side. The defaults suit a button without a window:
  // classic system colours, a fixed-pitch text measure and no drawing of text.
  virtual std::uint32_t systemColour(int index) const;
  virtual std::uint32_t parentBackColour() const { return systemColour(kButtonFace); }
  virtual std::uint32_t parentTextColour() const { return systemColour(kButtonText); }
  virtual bool hostUserMode() const { return true; }
  virtual bool hostShowsDefault() const { return false; }
  virtual bool pointerInside() const { return false; }
  virtual void setOverTimer(bool running) {}
  virtual void presentNow() {}
  virtual void imageChanged() {}
  virtual void moveFocus(bool forward) {}
  virtual void setInputEnabled(bool enabled) {}
  virtual void applyShape(const WindowShape& shape) {}
  virtual void notice(std::wstring_view key) {}
  virtual void captureMouse() {}
  virtual void applyPointer(int pointer, const Picture& icon) {}
  virtual bool applyHandPointer(bool on) { return true; }
  // The rectangle that the word-wrapped caption takes when laid out from the
  // top-left corner of `layout`; an "&" marks the next character.
  virtual PixelRect measureText(std::wstring_view text, const FontSpec& font, PixelRect layout) const;
  // Draws the caption centred and word-wrapped in `box`, transparently.
  virtual void drawText(PixelCanvas& canvas, std::wstring_view text, const FontSpec& font, PixelRect box,
                        std::uint32_t colour) {}
  // Copies what the parent shows under the button into `backdrop`.
  virtual void grabBackdrop(PixelCanvas& backdrop) {}
  virtual int screenDpi() const { return 96; }

 private:
  struct BagRow;
  static const std::vector<BagRow>& bagTable();

  // Painting (FlexButtonPainter.cpp).
  void RenderButton(int state, bool force);
  void DeriveColors();
  void ShapeWindow();
  void LayoutCaption();
  void PlacePicture();
  void GrabBackdrop();
  void PaintBox(int x, int y, int w, int h, std::uint32_t colour, bool frameOnly);
  void PaintOval(int x, int y, int w, int h, std::uint32_t pen, std::uint32_t brush);
  void PaintSegment(int x1, int y1, int x2, int y2, std::uint32_t colour);
  void PaintDot(int x, int y, std::uint32_t colour);
  void PaintBevel(std::uint32_t outerLight, std::uint32_t outerDark, std::uint32_t innerLight,
                  std::uint32_t innerDark, int inset, bool outerOnly);
  void PaintFocusMark();
  void Corners(std::uint32_t colour);
  void RenderCaption(int mode);
  void EchoCaption(PixelRect box);
  void DrawCaptionText(PixelRect box, std::uint32_t colour);
  void DrawUp(bool hoveredLook);
  void DrawDown();
  void DrawDisabled();
  void CopyBackdrop();
  void DrawType3Up(int h);
  void DrawType3Down();
  void DrawType4(bool down, int captionMode);
  void DrawType14Face(bool hoverFill);
  void DrawType14Frames();
  void MeasurePicture();
  void RenderPictures(int mode);
  void EchoPicture(int shift, const Picture& picture);
  void Draw(int x, int y, const Picture& picture, long long tint = -1, bool darkOnly = false, bool grey = false,
            bool fade = false);
  void BlendPicture(int x, int y, int w, int h, const PictureData& picture, std::uint32_t key, long long tint,
                    bool darkOnly, bool grey, bool fade);

  void PickAccessKey();
  void Repaint(int state) { RenderButton(state, true); }
  void ResizeProcedure();

  // Properties.
  std::uint32_t BackColor_ = 0, BackOver_ = 0, ForeColor_ = 0, ForeOver_ = 0, MaskColor_ = rgb(192, 192, 192);
  int ButtonType_ = 2;
  std::wstring Caption_;
  bool Enabled_ = true;
  FontSpec Font_;
  int ColorScheme_ = 1;
  bool ShowFocusRect_ = true;
  int MousePointer_ = 0;
  Picture MouseIcon_;
  bool HandPointer_ = false;
  bool SoftBevel_ = false;
  Picture PictureNormal_, PictureOver_;
  int PicturePosition_ = 0;
  bool UseMaskColor_ = true, UseGreyscale_ = false;
  int SpecialEffect_ = 0;
  bool CheckBoxBehaviour_ = false, Value_ = false;

  // Private state.
  bool Hovered_ = false, Focused_ = false;
  int LastMouseButton_ = 0, LastKeyCode_ = 0;
  int PaintedState_ = 0;
  std::wstring PaintedCaption_;
  bool PaintEnabled_ = true, Capturing_ = false;
  int ClientW_ = 0, ClientH_ = 0;
  PixelRect FocusBox_;
  bool OverTimerRunning_ = false;
  wchar_t AccessKey_ = 0;
  int PaintCount_ = 0;

  // Painter state.
  WorkingColours C_;
  PixelRect CaptionBox_, PressedCaptionBox_;
  int CaptionW_ = 0, CaptionH_ = 0;
  int PicLeft_ = 0, PicTop_ = 0, PicW_ = 0, PicH_ = 0;
  int LastCaptionMode_ = 0;
  WindowShape Shape_;
  PixelCanvas Image_;
  PixelCanvas Backdrop_;
  int PenX_ = 0, PenY_ = 0;  // current position of the bevel's pen
};
