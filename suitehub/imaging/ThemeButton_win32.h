#pragma once
// The themed button on a form: the portable button (ThemeButton.h) in a
// window of its own. The layer feeds it the window's input and the hover
// timer, decodes its icon, and puts image, rounded shape and caption on the
// screen.
//
//   add(Image1, {.Left = 360, .Top = 1725, .Width = 4095, .Height = 1005, .Caption = L"Registry", .Style = 5});
//   Image1.button().onClick = [this] { Image1_Click(); };

#include <functional>
#include <optional>
#include <string>

#include "forms/ButtonWindow.h"
#include "suitehub/imaging/ThemeButton.h"

namespace forms {

class ThemeButtonControl : public ButtonWindow<ThemeButton> {
 public:
  ThemeButtonControl();
  ~ThemeButtonControl() override;

  void readProperties(const PropertyBag& bag) override;
  void writeProperties(PropertyBag& bag) const override;

  // Decodes an icon file. The default uses the suite's own picture readers
  // (PNG, GIF, ICO and CUR, BMP), keeping their alpha; once a program has
  // installed the Windows decoders, also what the system's loader reads.
  // Tests put a stand-in here.
  static std::function<std::optional<ThemeIcon>(const std::wstring& path)>& iconDecoder();

 protected:
  // Props: Caption, Style = theme, Font, ForeColor.
  void apply(const Props& p) override;

  void ucClick() override { core_.click(); }
  // Enter or Escape on a form that has this button as its default or
  // cancel button.
  void onAccessKey() override { core_.click(); }
  void ucDblClick() override { core_.doubleClick(); }
  void ucKeyDown(int key, int shift) override { core_.keyDown(key, shift); }
  void ucKeyUp(int key, int shift) override { core_.keyUp(key, shift); }
  void ucKeyPress(int ch) override { core_.keyPress(ch); }
  void ucFocus(bool gained) override { core_.focusChanged(gained); }
  void ucShow(bool shown) override;
  void ucTick() override;
  void ucCreated() override;

 private:
  class Core : public ThemeButton {
   public:
    explicit Core(ThemeButtonControl& owner) : owner_(owner) {}

   protected:
    void notice(std::wstring_view name) override;
    std::pair<int, int> measureText(std::wstring_view text, const FontSpec& font) const override;
    void drawText(PixelCanvas& canvas, std::wstring_view text, const FontSpec& font, int x, int y,
                  std::uint32_t colour) override;
    void applyRegion(const ThemeRegion& region) override;
    void presentNow() override;
    void setTimer(bool running) override;
    void messageBox(std::wstring_view text, std::wstring_view title, bool errorIcon) override;
    std::optional<ThemeIcon> loadIcon(const std::wstring& path) override;

   private:
    ThemeButtonControl& owner_;
    std::vector<std::uint8_t> shownRegion_;
  };

  Core core_;
  bool loaded_ = false, timerWanted_ = false;
};

}  // namespace forms
