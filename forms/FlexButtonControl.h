#pragma once
// The multi-style button on a form: the portable button (common/FlexButton.h)
// in a window of its own. The layer feeds it the window's input and puts its
// image, shape and caption on the screen.
//
//   add(cmdScan, {.Left = 240, .Top = 3120, .Width = 1455, .Height = 375,
//                 .Caption = L"&Scan", .Style = 3});   // Style: button type
//   cmdScan.onClick = [this] { cmdScan_Click(); };

#include "common/FlexButton.h"
#include "forms/ButtonWindow.h"

namespace forms {

class FlexButtonControl : public ButtonWindow<FlexButton> {
 public:
  FlexButtonControl();
  ~FlexButtonControl() override;

  void readProperties(const PropertyBag& bag) override;
  void writeProperties(PropertyBag& bag) const override;

 protected:
  // True when the pointer is over this button; a demo may show a hovered
  // look without a pointer.
  virtual bool pointerOver() const;

  void apply(const Props& p) override;
  void captionChanged() override;
  void enabledChanged() override;
  void fontChanged() override;
  void colourChanged() override;
  wchar_t accessKey() const override { return core_.accessKey(); }
  void onAccessKey() override { core_.accessKeyPressed(); }

  void ucClick() override { core_.clickNotice(); }
  void ucDblClick() override { core_.doubleClickNotice(); }
  void ucKeyDown(int key, int shift) override { core_.keyDown(key, shift); }
  void ucKeyUp(int key, int shift) override { core_.keyUp(key, shift); }
  void ucKeyPress(int ch) override { core_.keyPress(ch); }
  void ucFocus(bool gained) override { core_.focusChanged(gained); }
  void ucShow(bool shown) override;
  void formShown() override;
  void ambientChanged() override { core_.ambientChanged(); }
  void ucTick() override { core_.overTimerTick(); }
  HCURSOR ucCursor() override;

 private:
  class Core : public FlexButton {
   public:
    explicit Core(FlexButtonControl& owner) : owner_(owner) {}

   protected:
    std::uint32_t systemColour(int index) const override;
    std::uint32_t parentBackColour() const override;
    bool hostShowsDefault() const override { return owner_.isDefault(); }
    bool pointerInside() const override { return owner_.pointerOver(); }
    void setOverTimer(bool running) override;
    void presentNow() override;
    void imageChanged() override;
    void moveFocus(bool forward) override;
    void setInputEnabled(bool enabled) override;
    void applyShape(const WindowShape& shape) override;
    void captureMouse() override;
    void notice(std::wstring_view key) override;
    PixelRect measureText(std::wstring_view text, const FontSpec& font, PixelRect layout) const override;
    void drawText(PixelCanvas& canvas, std::wstring_view text, const FontSpec& font, PixelRect box,
                  std::uint32_t colour) override;
    void grabBackdrop(PixelCanvas& backdrop) override;
    int screenDpi() const override;

   private:
    FlexButtonControl& owner_;
  };

  HCURSOR customCursor();

  Core core_;
  HCURSOR cursor_ = nullptr;
  Picture cursorSource_;  // the picture the cursor was made from
};

}  // namespace forms
