/*
 * Keeps the state of the themed button and turns property writes, restored settings, input and
 * hover ticks into repaints and host callbacks. A property write stores its value and goes through
 * changed, which gives notice and then calls PaintButton. The painter asks look for the look to
 * show and calls back into the routines for focus dots, icon and caption, in that order, so the
 * later ones lie on top. These share the pixel image and the text colour, which the painter sets
 * before the caption is drawn. Saved settings pass through one table of rows, and restoring them
 * uses the same setters as the host does, with Loading_ holding back two side effects.
 */
#include "suitehub/imaging/ThemeButton.h"

#include <algorithm>
#include <cmath>

#include "common/Twips.h"
#include "suitehub/imaging/cAlphaDIB.h"

using Twips::roundHalfEven;

namespace {
constexpr std::uint32_t kBlack = 0;
const wchar_t kExtensions[] = L"*.bmp / *.gif / *.jpg / *.ico / *.png / *.wmf / *.emf / *.cur / *.jpeg";

// Range test for the caption and shadow offsets: 0 and 255 pass, -1 and 256 do not.
bool asByte(std::int16_t v) { return v >= 0 && v <= 255; }
}  // namespace

// Copies the colours without their top byte. The loop stops at the shorter of the pixel count and
// the data, so a short pixel array is not read past its end.
ThemeIcon ThemeIcon::fromPicture(const PictureData& picture) {
  ThemeIcon icon;
  icon.colours.resize(picture.width, picture.height);
  size_t n = static_cast<size_t>(picture.width) * picture.height;
  for (size_t i = 0; i < n && i < picture.pixels.size(); ++i) icon.colours.pixels()[i] = picture.pixels[i] & 0xFFFFFF;
  // The yes/no mask becomes 255 or 0. A mask with fewer than n entries is ignored; alpha then
  // stays empty, which DrawIcon takes as opaque throughout.
  if (picture.type == PictureData::Icon && picture.opaque.size() >= n) {
    icon.alpha.resize(n);
    for (size_t i = 0; i < n; ++i) icon.alpha[i] = picture.opaque[i] ? 255 : 0;
  }
  return icon;
}

// An unusable bitmap gives an empty icon, which DrawIcon skips because its width is zero. Alpha is
// filled only when the bitmap says that it has any.
ThemeIcon ThemeIcon::fromAlphaDIB(const imaging::cAlphaDIB& dib) {
  ThemeIcon icon;
  int w = dib.Width(), h = dib.Height();
  if (w <= 0 || h <= 0 || !dib.BitsPointer()) return icon;
  icon.colours.resize(w, h);
  if (dib.Alpha()) icon.alpha.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // The picture's rows are stored bottom up, blue, green, red, alpha.
    const std::uint8_t* row = dib.BitsPointer() + static_cast<size_t>(h - 1 - y) * dib.ScanWidth();
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* px = row + x * 4;
      int a = dib.Alpha() ? px[3] : 255;
      // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64)
      // / 128 = 128. Alpha 0 would divide by zero and has no colour to recover, so it gives black;
      // the cap at 255 covers a stored channel larger than its alpha.
      auto straight = [a](int c) { return a == 0 ? 0 : std::min(255, (c * 255 + a / 2) / a); };
      icon.colours.set(x, y, ThemeButton::rgb(straight(px[2]), straight(px[1]), straight(px[0])));
      if (dib.Alpha()) icon.alpha[static_cast<size_t>(y) * w + x] = static_cast<std::uint8_t>(a);
    }
  }
  return icon;
}

// --- properties --------------------------------------------------------------

void ThemeButton::changed(const wchar_t* name) {
  // The setters store before they call changed, so a notice hook that reads the property back gets
  // the new value. The repaint comes after the hook.
  notice(name);
  PaintButton();
}

// Offsets are relative to the chosen place, so a new place starts again at zero. While loading
// they must survive, because readProperties restores them before the alignment; without the test a
// saved offset of 4 would be lost.
void ThemeButton::setCaptionAlignment(int v) {
  CaptionAlignment_ = v;
  if (!Loading_) CaptionOffsetX_ = CaptionOffsetY_ = 0;
  changed(L"CaptionAlignment");
}
void ThemeButton::setIconAlignment(int v) { IconAlignment_ = v, changed(L"IconAlignment"); }
void ThemeButton::setCaption(std::wstring v) { Caption_ = std::move(v), changed(L"Caption"); }
void ThemeButton::setIconSource(std::wstring v) { IconSource_ = std::move(v), changed(L"IconSource"); }
void ThemeButton::setForeColor(std::uint32_t v) { ForeColor_ = v, changed(L"ForeColor"); }
void ThemeButton::setCaptionDisableColor(std::uint32_t v) { CaptionDisableColor_ = v, changed(L"CaptionDisableColor"); }
void ThemeButton::setCaptionEffectColor(std::uint32_t v) { CaptionEffectColor_ = v, changed(L"CaptionEffectColor"); }
void ThemeButton::setCaptionEffect(int v) { CaptionEffect_ = v, changed(L"CaptionEffect"); }
void ThemeButton::setCaptionOffsetX(std::int16_t v) { CaptionOffsetX_ = v, changed(L"CaptionOffsetX"); }
void ThemeButton::setCaptionOffsetY(std::int16_t v) { CaptionOffsetY_ = v, changed(L"CaptionOffsetY"); }
void ThemeButton::setShadowOffsetX(std::int16_t v) { ShadowOffsetX_ = v, changed(L"ShadowOffsetX"); }
void ThemeButton::setShadowOffsetY(std::int16_t v) { ShadowOffsetY_ = v, changed(L"ShadowOffsetY"); }
void ThemeButton::setFocusDottedRect(bool v) { FocusDottedRect_ = v, changed(L"FocusDottedRect"); }
void ThemeButton::setEnabled(bool v) { Enabled_ = v, changed(L"Enabled"); }
void ThemeButton::setFont(FontSpec v) { Font_ = std::move(v), changed(L"Font"); }
void ThemeButton::setRoundedValue(int v) { RoundedValue_ = v, changed(L"RoundedValue"); }

// On a disabled button a theme from 1 to 9 also replaces the disabled caption colour, with notice
// given for Theme only. An enabled button keeps its colour, and so does one being loaded, since
// the saved colour was restored just before.
void ThemeButton::setTheme(int v) {
  Theme_ = v;
  if (!Enabled_ && !Loading_) {
    if (v == 1 || v == 2 || v == 4 || v == 5 || v == 6)
      CaptionDisableColor_ = rgb(183, 182, 186);
    else if (v == 3)
      CaptionDisableColor_ = rgb(154, 182, 200);
    else if (v >= 7 && v <= 9)
      CaptionDisableColor_ = rgb(201, 199, 186);
  }
  changed(L"Theme");
}

// Only the length of the source is tested, not whether the file exists; the shortest accepted is
// eight characters, as in C:\a.bmp. A refusal leaves the old value, with no notice and no repaint.
// Switching the icon off is never refused.
void ThemeButton::setIcon(bool v) {
  if (v && IconSource_.size() < 8) {
    bool none = IconSource_.empty();
    std::wstring text = std::wstring(none ? L"Null Value!" : L"Incorrect Source!") + L"\r\n\r\n" +
                        (none ? L"Plaese Enter Icon Image Source in IconSource." : L"Plaese Enter Correct Source in IconSource.") +
                        L"\r\nIcon Image Extention is: \r\n" + kExtensions + L"\r\n\r\nFor Example:\r\nC:\\My Pic.bmp";
    messageBox(text, L"Theme Button 2007 Ver." + VersionText_ + L".", false);
    return;
  }
  Icon_ = v;
  changed(L"Icon");
}

// Despite its name this is an opacity: 100 draws the icon in full and 0 not at all. A value out of
// range becomes 100 instead of the nearest limit, so -5 gives 100 too. After that the value fits
// the byte it is stored in.
void ThemeButton::setTransparencyICO(int v) {
  if (v < 0 || v > 100) {
    messageBox(L"Please Enter Between 0 TO 100 Value", ProgramName_, true);
    v = 100;
  }
  TransparencyICO_ = static_cast<std::uint8_t>(v);
  changed(L"TransparencyICO");
}

// --- saved properties ----------------------------------------------------------

// One row per saved property, in the order they are written; reading takes
// them in its own order (below) through the property writes.
struct ThemeButton::BagRow {
  const wchar_t* key;
  PropertyBag::Value (*get)(const ThemeButton&);
  void (*put)(ThemeButton&, const PropertyBag::Value&);
  // Takes the host's settings because the font's default is the host's own font; the other rows
  // ignore the argument.
  PropertyBag::Value (*fallback)(const Ambient&);
};

namespace {
using V = PropertyBag::Value;
// std::get throws when the value holds another type, so a row must read back the same type that
// its getter and fallback produce.
std::int32_t num(const V& v) { return std::get<std::int32_t>(v); }
// Colours travel through the bag as signed 32-bit numbers; the two casts keep the bits, so a
// colour with its top bit set comes back unchanged.
std::uint32_t colour(const V& v) { return static_cast<std::uint32_t>(std::get<std::int32_t>(v)); }
V colourValue(std::uint32_t c) { return static_cast<std::int32_t>(c); }
}  // namespace

const std::vector<ThemeButton::BagRow>& ThemeButton::bagTable() {
  using B = ThemeButton;
  using A = Ambient;
  // Built on the first call and shared by all buttons. The fallbacks are part of the saved form
  // and need not match a newly placed button: placedNew sets the effect colour to 255, 255, 255
  // while the fallback here is 200, 200, 200, so the white is written out.
  static const std::vector<BagRow> rows = {
      {L"Caption", [](const B& b) -> V { return b.Caption_; }, [](B& b, const V& v) { b.setCaption(std::get<std::wstring>(v)); },
       [](const A&) -> V { return std::wstring(); }},
      {L"IconSource", [](const B& b) -> V { return b.IconSource_; },
       [](B& b, const V& v) { b.setIconSource(std::get<std::wstring>(v)); }, [](const A&) -> V { return std::wstring(); }},
      {L"ForeColor", [](const B& b) { return colourValue(b.ForeColor_); }, [](B& b, const V& v) { b.setForeColor(colour(v)); },
       [](const A&) { return colourValue(0); }},
      {L"CaptionDisableColor", [](const B& b) { return colourValue(b.CaptionDisableColor_); },
       [](B& b, const V& v) { b.setCaptionDisableColor(colour(v)); }, [](const A&) { return colourValue(rgb(212, 212, 212)); }},
      {L"CaptionEffectColor", [](const B& b) { return colourValue(b.CaptionEffectColor_); },
       [](B& b, const V& v) { b.setCaptionEffectColor(colour(v)); }, [](const A&) { return colourValue(rgb(200, 200, 200)); }},
      {L"CaptionEffect", [](const B& b) -> V { return std::int32_t{b.CaptionEffect_}; },
       [](B& b, const V& v) { b.setCaptionEffect(num(v)); }, [](const A&) -> V { return std::int32_t{1}; }},
      {L"CaptionOffsetX", [](const B& b) -> V { return std::int32_t{b.CaptionOffsetX_}; },
       [](B& b, const V& v) { b.setCaptionOffsetX(static_cast<std::int16_t>(num(v))); }, [](const A&) -> V { return std::int32_t{0}; }},
      {L"CaptionOffsetY", [](const B& b) -> V { return std::int32_t{b.CaptionOffsetY_}; },
       [](B& b, const V& v) { b.setCaptionOffsetY(static_cast<std::int16_t>(num(v))); }, [](const A&) -> V { return std::int32_t{0}; }},
      {L"ShadowOffsetX", [](const B& b) -> V { return std::int32_t{b.ShadowOffsetX_}; },
       [](B& b, const V& v) { b.setShadowOffsetX(static_cast<std::int16_t>(num(v))); }, [](const A&) -> V { return std::int32_t{2}; }},
      {L"ShadowOffsetY", [](const B& b) -> V { return std::int32_t{b.ShadowOffsetY_}; },
       [](B& b, const V& v) { b.setShadowOffsetY(static_cast<std::int16_t>(num(v))); }, [](const A&) -> V { return std::int32_t{2}; }},
      {L"Theme", [](const B& b) -> V { return std::int32_t{b.Theme_}; }, [](B& b, const V& v) { b.setTheme(num(v)); },
       [](const A&) -> V { return std::int32_t{1}; }},
      {L"FocusDottedRect", [](const B& b) -> V { return b.FocusDottedRect_; },
       [](B& b, const V& v) { b.setFocusDottedRect(std::get<bool>(v)); }, [](const A&) -> V { return true; }},
      {L"Enabled", [](const B& b) -> V { return b.Enabled_; }, [](B& b, const V& v) { b.setEnabled(std::get<bool>(v)); },
       [](const A&) -> V { return true; }},
      {L"Font", [](const B& b) -> V { return b.Font_; }, [](B& b, const V& v) { b.setFont(std::get<FontSpec>(v)); },
       [](const A& a) -> V { return a.font; }},
      {L"Icon", [](const B& b) -> V { return b.Icon_; }, [](B& b, const V& v) { b.setIcon(std::get<bool>(v)); },
       [](const A&) -> V { return false; }},
      {L"RoundedValue", [](const B& b) -> V { return std::int32_t{b.RoundedValue_}; },
       [](B& b, const V& v) { b.setRoundedValue(num(v)); }, [](const A&) -> V { return std::int32_t{5}; }},
      {L"TransparencyICO", [](const B& b) -> V { return std::int32_t{b.TransparencyICO_}; },
       [](B& b, const V& v) { b.setTransparencyICO(num(v)); }, [](const A&) -> V { return std::int32_t{100}; }},
      {L"CaptionAlignment", [](const B& b) -> V { return std::int32_t{b.CaptionAlignment_}; },
       [](B& b, const V& v) { b.setCaptionAlignment(num(v)); }, [](const A&) -> V { return std::int32_t{5}; }},
      {L"IconAlignment", [](const B& b) -> V { return std::int32_t{b.IconAlignment_}; },
       [](B& b, const V& v) { b.setIconAlignment(num(v)); }, [](const A&) -> V { return std::int32_t{1}; }},
  };
  return rows;
}

void ThemeButton::writeProperties(PropertyBag& bag, const Ambient& ambient) const {
  for (const BagRow& row : bagTable()) {
    V value = row.get(*this);
    // A value equal to its fallback is left out and comes from the fallback on reading. Changing a
    // fallback therefore changes what existing bags mean. A button with the host's font saves none
    // and takes the font of whichever host loads it.
    if (value != row.fallback(ambient)) bag.write(row.key, value);
  }
}

// Every saved value goes back through its property write, without the
// offset reset of CaptionAlignment and the disabled colour of Theme; the
// checks of Icon and TransparencyICO do apply.
void ThemeButton::readProperties(const PropertyBag& bag, const Ambient& ambient) {
  // IconSource has to come before Icon, because setIcon tests the length of the source already
  // stored. A new property needs a key here as well as a row in the table, or it would be saved
  // but never restored.
  static const wchar_t* const kReadOrder[] = {
      L"Caption", L"IconSource", L"CaptionDisableColor", L"CaptionEffectColor", L"CaptionEffect", L"CaptionOffsetY",
      L"CaptionOffsetX", L"ShadowOffsetY", L"ShadowOffsetX", L"ForeColor", L"Theme", L"FocusDottedRect", L"Enabled",
      L"Font", L"Icon", L"RoundedValue", L"TransparencyICO", L"CaptionAlignment", L"IconAlignment"};
  // The program name and version are set before any value is restored, because setIcon and
  // setTransparencyICO may show a message box that uses them.
  ProgramName_ = ambient.programName;
  VersionText_ = std::to_wstring(ambient.major) + L"." + std::to_wstring(ambient.minor) + L"." +
                 std::to_wstring(ambient.revision);
  Loading_ = true;
  for (const wchar_t* key : kReadOrder)
    for (const BagRow& row : bagTable())
      if (std::wstring_view(row.key) == key) row.put(*this, bag.readValue(row.key, row.fallback(ambient)));
  // From here on, alignment and theme writes have their side effects again.
  Loading_ = false;
  TimerRunning_ = ambient.running;
  setTimer(TimerRunning_);
}

// Runs with Loading_ off, so the setters act in full and their order counts. The offsets follow
// the alignment, which resets them, and the disabled colour comes last because setTheme may
// replace it on a button that was disabled.
void ThemeButton::placedNew(const Ambient& ambient) {
  ProgramName_ = ambient.programName;
  setCaption(ambient.name);
  setIconSource(L"");
  setForeColor(0);
  setTheme(1);
  setFocusDottedRect(true);
  setEnabled(true);
  setFont(ambient.font);
  setIcon(false);
  setRoundedValue(5);
  setTransparencyICO(100);
  setCaptionAlignment(5);
  setCaptionOffsetX(0);
  setCaptionOffsetY(0);
  setShadowOffsetX(2);
  setShadowOffsetY(2);
  setCaptionEffectColor(rgb(255, 255, 255));
  setCaptionEffect(1);
  setIconAlignment(1);
  setCaptionDisableColor(rgb(212, 212, 212));
  TimerRunning_ = ambient.running;
  setTimer(TimerRunning_);
}

// --- input -------------------------------------------------------------------

void ThemeButton::click() {
  if (Enabled_ && onClick) onClick();
}

void ThemeButton::doubleClick() {
  if (Enabled_ && onDoubleClick) onDoubleClick();
}

void ThemeButton::focusChanged(bool gained) {
  if (!Enabled_) return;
  HasFocus_ = gained;
  PaintButton();
}

// The handler gets the key code by reference and runs before the test, so it can set the code to 0
// to keep the button from going down. Key 32 is the space bar; it changes the look here and raises
// no click.
void ThemeButton::keyDown(int keyCode, int shift) {
  if (!Enabled_) return;
  if (onKeyDown) onKeyDown(keyCode, shift);
  if (keyCode == 32) {
    IsPressed_ = true;
    PaintButton();
  }
}

void ThemeButton::keyPress(int keyAscii) {
  if (!Enabled_) return;
  if (onKeyPress) onKeyPress(keyAscii);
  // Enter clicks at once, without the pressed look. The test reads the code after the handler,
  // which may have changed it.
  if (keyAscii == 13 && onClick) onClick();
}

void ThemeButton::keyUp(int keyCode, int shift) {
  if (!Enabled_) return;
  if (onKeyUp) onKeyUp(keyCode, shift);
  if (keyCode == 32) {
    IsPressed_ = false;
    PaintButton();
  }
}

void ThemeButton::mouseDown(int button, int shift, float x, float y) {
  if (!Enabled_) return;
  if (onMouseDown) onMouseDown(button, shift, x, y);
  // Button 1 is the left one. Other buttons reach the handler but leave the look alone, and the
  // handler may change the number before this test.
  if (button == 1) {
    IsPressed_ = true;
    PaintButton();
  }
}

void ThemeButton::mouseMove(int button, int shift, float x, float y) {
  if (Enabled_ && onMouseMove) onMouseMove(button, shift, x, y);
}

void ThemeButton::mouseUp(int button, int shift, float x, float y) {
  if (!Enabled_) return;
  if (onMouseUp) onMouseUp(button, shift, x, y);
  if (button == 1) {
    IsPressed_ = false;
    PaintButton();
  }
}

void ThemeButton::paintRequest() {
  // PaintButton paints no look for a theme outside 1 to 9, so without this fill the old pixels
  // would stay.
  Image_.fill({0, 0, W_, H_}, BackColour_);
  PaintButton();
}

// Size and image are updated before painting, since the painter takes the region and its steps
// from W_ and H_. Negative sizes count as zero.
void ThemeButton::resized(int width, int height) {
  W_ = std::max(width, 0);
  H_ = std::max(height, 0);
  Image_.resize(W_, H_, BackColour_);
  PaintButton();
}

// Acts only when the pointer crosses the edge: ticks of over, over, off give one enter, nothing,
// then one leave. The timer is stopped meanwhile, so that a slow handler is not met by further
// ticks. The new state is stored and painted before the handler runs.
void ThemeButton::hoverTick(bool overSelf, int screenX, int screenY) {
  if (!Enabled_) return;
  setTimer(false);
  CursorX_ = screenX;
  CursorY_ = screenY;
  if (IsMouseOver_ && !overSelf) {
    IsMouseOver_ = false;
    PaintButton();
    if (onMouseLeaves) onMouseLeaves(CursorX_, CursorY_);
  } else if (!IsMouseOver_ && overSelf) {
    IsMouseOver_ = true;
    PaintButton();
    if (onMouseEnters) onMouseEnters(CursorX_, CursorY_);
  }
  setTimer(true);
}

// Leaves a blank surface in the background colour; no look is painted, and the pressed, hover and
// focus flags are cleared.
void ThemeButton::ended() {
  TimerRunning_ = false;
  setTimer(false);
  IsPressed_ = IsMouseOver_ = HasFocus_ = false;
  Image_.fill({0, 0, W_, H_}, BackColour_);
}

// --- icon, caption and focus dots ------------------------------------------------

// The icon is decoded once for each IconSource and kept.
const ThemeIcon* ThemeButton::decodedIcon() {
  // The optional tells a source never tried from an empty one. A failed load is remembered too, so
  // a bad path is not tried again at each repaint. A file that changes under the same path is not
  // noticed until IconSource changes.
  if (!DecodedFrom_ || *DecodedFrom_ != IconSource_) {
    DecodedFrom_ = IconSource_;
    ++IconDecodes_;
    Decoded_ = loadIcon(IconSource_);
  }
  return Decoded_ ? &*Decoded_ : nullptr;
}

void ThemeButton::DrawIcon() {
  if (!Icon_) return;
  const ThemeIcon* icon = decodedIcon();
  if (!icon || icon->width() <= 0 || icon->height() <= 0) return;
  int w = icon->width(), h = icon->height();
  // The size that fits a W x W square, never enlarged.
  int newW = w, newH = h;
  if (w > W_ || h > W_) {
    double f = std::min(static_cast<double>(W_) / w, static_cast<double>(W_) / h);
    newW = roundHalfEven(w * f);
    newH = roundHalfEven(h * f);
  }
  int X, Y;
  // Places 1 and 2 keep five pixels from the left or right edge and centre the icon in height.
  // With a 100 by 30 button and a 16 by 16 icon, place 2 gives X = 79 and Y = 7.
  if (IconAlignment_ == 1) {
    X = 5, Y = roundHalfEven(H_ / 2.0 - h / 2.0);
  } else if (IconAlignment_ == 2) {
    X = roundHalfEven(W_ - w - 5.0), Y = roundHalfEven(H_ / 2.0 - h / 2.0);
  } else {
    X = newW, Y = newH;
  }
  int opacity = TransparencyICO_;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int x = X + i, y = Y + j;
      // An icon larger than the button is cut off at the edges of the image.
      if (!Image_.contains(x, y)) continue;
      int a = icon->alpha.empty() ? 255 : icon->alpha[static_cast<size_t>(j) * w + i];
      // Pixel alpha and icon opacity multiply: alpha 128 at opacity 50 gives k of about 0.251, so
      // a source of 200 over 100 becomes 125. The blend reads what is already in the image, so the
      // look has to be painted first.
      double k = a / 255.0 * opacity / 100.0;
      if (k <= 0) continue;
      std::uint32_t src = icon->colours.at(i, j), dst = Image_.at(x, y);
      auto ch = [k](int s, int d) { return roundHalfEven(d + (s - d) * k); };
      Image_.set(x, y, rgb(ch(redOf(src), redOf(dst)), ch(greenOf(src), greenOf(dst)), ch(blueOf(src), blueOf(dst))));
    }
}

// Relies on PaintButton having set TextColour_, which serves the disabled caption and effect 1. An
// alignment outside 1 to 9 draws at the top left corner, with the offsets ignored.
void ThemeButton::DrawCaption(std::wstring_view text, int alignment) {
  int X = 0, Y = 0;
  if (alignment >= 1 && alignment <= 9) {
    // Offsets are used as bytes: one outside 0..255 leaves the caption undrawn.
    if (!asByte(CaptionOffsetX_) || !asByte(CaptionOffsetY_)) return;
    double ox = CaptionOffsetX_, oy = CaptionOffsetY_;
    auto [tw, th] = measureText(text, Font_);
    // Places run down the columns: 1 to 3 left, 4 to 6 middle, 7 to 9 right. Alignment 6 gives
    // column 5 / 3 = 1 and row 5 % 3 = 2, the middle of the bottom edge.
    int column = (alignment - 1) / 3, row = (alignment - 1) % 3;
    if (column == 0) X = static_cast<int>(ox) + 1;
    else if (column == 1) X = roundHalfEven(ox + (W_ / 2.0 - tw / 2.0 - 1));
    else X = roundHalfEven(W_ - tw - 3 + ox);
    if (row == 0) Y = static_cast<int>(oy);
    else if (row == 1) Y = roundHalfEven(oy + (H_ / 2.0 - th / 2.0 - 1));
    else Y = roundHalfEven(H_ - th - 1 + oy);
  }
  // A disabled caption is drawn once, in the disabled colour, whatever the effect.
  if (!Enabled_) {
    drawText(Image_, text, Font_, X, Y, TextColour_);
    return;
  }
  auto print = [&](int x, int y, std::uint32_t c) { drawText(Image_, text, Font_, x, y, c); };
  switch (CaptionEffect_) {
    case 1: print(X, Y, TextColour_); return;
    case 2:
      // Effects 2 to 5 draw their shifted copies first, so that the caption printed after the
      // switch covers them.
      print(X - 1, Y - 1, CaptionEffectColor_);
      print(X + 1, Y + 1, rgb(128, 128, 128));
      break;
    case 3:
      print(X + 1, Y + 1, CaptionEffectColor_);
      print(X - 1, Y, rgb(128, 128, 128));
      break;
    case 4:
      // Four copies, one pixel to each side, form an outline around the letters.
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, -1}, {0, 1}}) print(X + dx, Y + dy, CaptionEffectColor_);
      break;
    case 5:
      // A shadow offset outside 0 to 255 drops the whole caption, not just its shadow.
      if (!asByte(ShadowOffsetX_) || !asByte(ShadowOffsetY_)) return;
      print(X + ShadowOffsetX_, Y + ShadowOffsetY_, CaptionEffectColor_);
      break;
    // An unknown effect number draws no caption at all.
    default: return;
  }
  print(X, Y, ForeColor_);
  TextColour_ = ForeColor_;
}

// Sets every second pixel along a frame inside the border. On a button 20 wide the dots of the top
// and bottom lines are at x = 3, 5 and so on up to 15.
void ThemeButton::DrawFocusDots() {
  int right = roundHalfEven(W_ - 5.0), bottom = roundHalfEven(H_ - 4.0);
  for (int x = 3; x <= right; x += 2) {
    Image_.set(x, 2, kBlack);
    Image_.set(x, H_ - 4, kBlack);
  }
  for (int y = 4; y <= bottom; y += 2) {
    Image_.set(2, y, kBlack);
    Image_.set(W_ - 4, y, kBlack);
  }
}

// A fixed-pitch stand-in for a button without a window: 6 pixels a
// character and 13 a line.
std::pair<int, int> ThemeButton::measureText(std::wstring_view text, const FontSpec&) const {
  return {6 * static_cast<int>(text.size()), 13};
}

// The order decides which state wins. Hover and focus both give way to pressed, and hover hides
// focus, so a focused button under the pointer shows the hover look and gets no focus dots from
// the painter until it is pressed.
ThemeButton::Look ThemeButton::look() const {
  if (!Enabled_) return Look::Disabled;
  if (IsMouseOver_ && !IsPressed_) return Look::Hover;
  if (HasFocus_ && !IsPressed_) return Look::Focus;
  if (IsPressed_) return Look::Pressed;
  return Look::Normal;
}
