/*
 * Builds a form that shows gradient and themed buttons in their styles, with a status line for
 * trying them by hand or from a test. The constructor lays out all controls and connects the
 * handlers; the handlers raise counters held by the form, and showStatus turns counters into the
 * label's text. The icon decoder is installed before any button is given an icon source.
 */
#include "ButtonsDemoForm.h"

#include <string>

namespace {

// A 32 by 32 icon: a blue disc, see-through around it (the suite's picture
// readers will give the real icons from files).
std::optional<ThemeIcon> discIcon(const std::wstring&) {
  ThemeIcon icon;
  icon.colours.resize(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Doubled coordinates keep the centre, which lies between pixels 15 and 16, in whole
      // numbers. The limit 900 is 30 squared, a radius of 15 pixels: at y = 15, x = 1 gives 29*29
      // + 1 = 842 and is inside, while x = 0 gives 962 and is outside.
      int dx = 2 * x - 31, dy = 2 * y - 31;
      bool in = dx * dx + dy * dy <= 900;
      icon.colours.set(x, y, in ? ThemeButton::rgb(30, 90, 200) : 0);
      // Alpha is appended, not indexed, so the loops must run row by row with x innermost; pixel
      // (x, y) then lands at y * 32 + x.
      icon.alpha.push_back(in ? 255 : 0);
    }
  return icon;
}

}  // namespace

ButtonsDemoForm::ButtonsDemoForm() {
  Caption = L"Gradient and themed buttons";
  BorderStyle = forms::Border::Fixed;
  Left = 300;  Top = 300;
  Width = 14400;  Height = 9000;
  BackColor = GradientButton::rgb(255, 255, 255);
  // The decoder is set on the class, not on one button, and it ignores the path it gets, so any
  // icon source yields the disc.
  forms::ThemeButtonControl::iconDecoder() = discIcon;

  // Four buttons to a row: s = 5 lands at Left 2520, Top 720. Colour schemes run from 1 to 6 and
  // then start again, so s = 6 gets scheme 1.
  for (int s = 0; s < 8; ++s) {
    add(cmdStyle[s], {.Left = 120 + (s % 4) * 2400, .Top = 120 + (s / 4) * 600, .Width = 2250, .Height = 495,
                      .Caption = L"Style " + std::to_wstring(s)});
    cmdStyle[s].button().setStyle(s);
    cmdStyle[s].button().setColorScheme(s % 6 + 1);
  }
  cmdStyle[5].button().setBorderBrightness(-100);
  cmdStyle[7].button().setBorderBrightness(100);

  // This button takes its look from a property bag, as a stored design would supply it, instead of
  // from setters. The caption comes from the bag too, since add is given none.
  PropertyBag design;
  design.write(L"Font", FontSpec{L"Tahoma", 14.25, true});
  design.write(L"Caption", std::wstring(L"Optimize and speed up Internet-Network Connections"));
  design.write(L"ForeColor", std::int32_t{16777215});
  design.write(L"CaptionHighLite", true);
  design.write(L"CaptionHighLiteColor", std::int32_t{14737632});
  design.write(L"IconHighLiteColor", std::int32_t{3977354});
  design.write(L"PictureAlignment", std::int32_t{2});
  design.write(L"Style", std::int32_t{2});
  design.write(L"Checked", false);
  design.write(L"ColorButtonUp", std::int32_t{128});
  design.write(L"ColorButtonHover", std::int32_t{160});
  design.write(L"ColorButtonDown", std::int32_t{240});
  design.write(L"ColorBright", std::int32_t{255});
  design.write(L"BorderBrightness", std::int32_t{0});
  design.write(L"ColorScheme", std::int32_t{4});
  design.write(L"DisplayHand", true);
  add(OptSystemCB, {.Left = 120, .Top = 1440, .Width = 9495, .Height = 495, .ToolTipText = L"Start the optimization"});
  OptSystemCB.readProperties(design);
  OptSystemCB.button().onClick = [this] { OptSystemCB_Click(); };
  // The comma makes one expression of counting and redrawing, and the count must come first for
  // the label to include this event.
  OptSystemCB.button().onMouseEnter = [this] { ++gradientEnters, showStatus(); };
  OptSystemCB.button().onMouseLeave = [this] { ++gradientLeaves, showStatus(); };

  // Five to a row, with styles numbered from 1: t = 7 is "Theme 8" with style 8 at Left 3480, Top
  // 3000.
  for (int t = 0; t < 9; ++t)
    add(tbTheme[t], {.Left = 120 + (t % 5) * 1680, .Top = 2280 + (t / 5) * 720, .Width = 1575, .Height = 615,
                     .Caption = L"Theme " + std::to_wstring(t + 1), .Style = t + 1});
  add(Image1, {.Left = 360, .Top = 3840, .Width = 4095, .Height = 1005, .Caption = L"Registry",
               .Font = FontSpec{L"MS Sans Serif", 9.75}, .Style = 5});
  Image1.button().setIconAlignment(2);
  Image1.button().setTransparencyICO(80);
  Image1.button().setFocusDottedRect(false);
  Image1.button().setIconSource(L"Graphics\\cat1.png");
  Image1.button().setIcon(true);
  Image1.button().onClick = [this] { Image1_Click(); };
  Image1.button().onMouseEnters = [this](int, int) { ++themeEnters, showStatus(); };
  Image1.button().onMouseLeaves = [this](int, int) { ++themeLeaves, showStatus(); };
  add(SettingsLCB, {.Left = 4730, .Top = 3840, .Width = 1575, .Height = 615, .Caption = L"Language",
                    .ForeColor = GradientButton::rgb(255, 255, 255), .Style = 2});
  add(ThemeButton1, {.Left = 6600, .Top = 3840, .Width = 375, .Height = 255, .Caption = L"X",
                     .ForeColor = GradientButton::rgb(255, 128, 0), .Font = FontSpec{L"MS Sans Serif", 8.25, true},
                     .Style = 5});
  ThemeButton1.button().setFocusDottedRect(false);
  // The label starts without a caption, and the constructor does not call showStatus, so text
  // appears only with the first counted event.
  add(lblStatus, {.Left = 120, .Top = 5280, .Width = 9000, .Height = 255, .BackTransparent = true});
}

void ButtonsDemoForm::OptSystemCB_Click() {
  ++gradientClicks;
  showStatus();
}

void ButtonsDemoForm::Image1_Click() {
  ++themeClicks;
  showStatus();
}

void ButtonsDemoForm::showStatus() {
  // The whole text is rebuilt from the counters each time, so callers need only change a counter
  // before calling.
  lblStatus.setCaption(L"Gradient: " + std::to_wstring(gradientClicks) + L" clicks, " + std::to_wstring(gradientEnters) +
                       L" enters, " + std::to_wstring(gradientLeaves) + L" leaves; themed: " +
                       std::to_wstring(themeClicks) + L" clicks");
}
