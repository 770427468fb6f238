/*
 * Keeps the state of a gradient button and turns property changes and input into redraws and host
 * callbacks. Most setters store the value, send a notice and redraw in the normal look, while
 * loading and saving go through one property table and bypass the setters. Placing a new button or
 * loading a saved one has to come first, since either marks the control ready. The input handlers
 * share the enabled, checked, hover and focus flags, and these decide which look follows a press,
 * a release or a leave.
 */
#include "regscrub/controls/GradientButton.h"

#include <algorithm>
#include <vector>

namespace {
constexpr std::uint32_t kDefaultBright = 0xFFEDB0, kDefaultUpDown = 0xE99950, kDefaultHover = 0xFFC090;
constexpr std::uint32_t kDefaultHighLite = 0x00FF00;
constexpr int kHandPointer = 99, kArrowPointer = 1;
const wchar_t kTypeName[] = L"GradientButton";

struct Scheme {
  std::uint32_t up, hover, down, bright;
};
// Scheme n uses row n - 1, and the four values follow the field order of Scheme: up, hover, down,
// bright. A new row also needs the upper limit in setColorScheme raised, or it can't be reached.
constexpr Scheme kSchemes[] = {
    {0xD06720, 0xE99950, 0xA06710, 0xFFEDB0}, {0xD09060, 0xE06000, 0xA98050, 0xFFFAFA},
    {0x800000, 0xA00000, 0xF00000, 0xFF0000}, {0x000080, 0x0000A0, 0x0000F0, 0x0000FF},
    {0x008000, 0x00A000, 0x00C000, 0x00FF00}, {0x008080, 0x00A0A0, 0x00C0C0, 0x00FFFF},
};
}  // namespace

// --- colours -----------------------------------------------------------------

// The classic Windows palette, for a button that has no system to ask.
std::uint32_t GradientButton::systemColour(int index) const {
  switch (index) {
    case 5: return rgb(255, 255, 255);    // window
    case 8: return rgb(0, 0, 0);          // window text
    case 15: return rgb(212, 208, 200);   // button face
    case 16: return rgb(128, 128, 128);   // button shadow
    case 17: return rgb(128, 128, 128);   // grey text
    case 18: return rgb(0, 0, 0);         // button text
    case 20: return rgb(255, 255, 255);   // button highlight
  }
  // An index outside the list gives 0, which is black.
  return 0;
}

// A colour with the system flag is looked up by its low byte alone, so a flagged colour ending in
// 0x0F gives entry 15, the button face. A plain colour loses its top byte, which leaves the three
// channels that redOf, greenOf and blueOf take apart.
std::uint32_t GradientButton::resolve(std::uint32_t colour) const {
  if (colour & kSystemColour) return systemColour(static_cast<int>(colour & 0xFF));
  return colour & 0xFFFFFF;
}

// The percentage is the share of c2: 0 gives c1 and 100 gives c2. It is a reference, and the
// clamped value goes back to the caller, so a variable holding 130 holds 100 afterwards.
std::uint32_t GradientButton::BlendColors(std::uint32_t c1, std::uint32_t c2, int& percentage) const {
  percentage = std::clamp(percentage, 0, 100);
  c1 = resolve(c1);
  c2 = resolve(c2);
  // Multiplying before dividing keeps the fraction until the end; dividing first would give 0 for
  // every percentage below 100. From 100 to 200 at 25 this is 100 + 2500 / 100 = 125, and from 200
  // to 100 it is 175, as the difference may be negative.
  auto mix = [&](int a, int b) { return a + (b - a) * percentage / 100; };
  return rgb(mix(redOf(c1), redOf(c2)), mix(greenOf(c1), greenOf(c2)), mix(blueOf(c1), blueOf(c2)));
}

void GradientButton::GetRGB(int& r, int& g, int& b, std::uint32_t colour) const {
  colour = resolve(colour);
  r = redOf(colour);
  g = greenOf(colour);
  b = blueOf(colour);
}

// --- properties --------------------------------------------------------------

bool GradientButton::enabled() const {
  // Reading the flag also shows the image again, as the window did.
  const_cast<GradientButton*>(this)->presentNow();
  return Enabled_;
}

void GradientButton::setEnabled(bool on) {
  Enabled_ = on;
  notice(L"Enabled");
  RedrawButton(kNormal);
}

void GradientButton::setColorScheme(int scheme) {
  if (scheme >= 1 && scheme <= 6) {
    const Scheme& s = kSchemes[scheme - 1];
    setColorButtonUp(s.up);
    setColorButtonHover(s.hover);
    setColorButtonDown(s.down);
    setColorBright(s.bright);
  }
  // The number must be stored after the colours, because each colour setter resets a nonzero
  // scheme to 0. Going from scheme 2 to 3, the first setter clears the 2 and this line then puts
  // in the 3. A number outside 1 to 6 is stored as well but leaves the colours as they were.
  ColorScheme_ = scheme;
  notice(L"m_ColorScheme");
  RedrawButton(kNormal);
}

void GradientButton::setBorderBrightness(int value) {
  BorderBrightness_ = std::clamp(value, -100, 100);
  notice(L"m_BorderBrightness");
  RedrawButton(kNormal);
}

// This and the three setters after it only store and notify. They ask for no redraw, so a change
// shows when something else redraws the button.
void GradientButton::setIconHighLite(bool on) {
  IconHighLite_ = on;
  notice(L"IconHighLite");
}

void GradientButton::setIconHighLiteColor(std::uint32_t c) {
  IconHighLiteColor_ = c;
  notice(L"IconHighLiteColor");
}

void GradientButton::setCaptionHighLite(bool on) {
  CaptionHighLite_ = on;
  notice(L"CaptionHighLite");
}

void GradientButton::setCaptionHighLiteColor(std::uint32_t c) {
  CaptionHighLiteColor_ = c;
  notice(L"CaptionHighLiteColor");
}

// A scheme lasts only until one of its colours is changed by hand.
void GradientButton::setColour(std::uint32_t& member, std::uint32_t c, const wchar_t* name) {
  member = c;
  // The scheme notice goes out only when a scheme was in force, so several colour changes in a row
  // announce its end once.
  if (ColorScheme_ != 0) {
    ColorScheme_ = 0;
    notice(L"m_ColorScheme");
  }
  notice(name);
  RedrawButton(kNormal);
}

void GradientButton::setColorBright(std::uint32_t c) { setColour(ColorBright_, c, L"m_ColorBright"); }
void GradientButton::setColorButtonDown(std::uint32_t c) { setColour(ColorButtonDown_, c, L"m_ColorButtonDown"); }
void GradientButton::setColorButtonUp(std::uint32_t c) { setColour(ColorButtonUp_, c, L"m_ColorButtonUp"); }
void GradientButton::setColorButtonHover(std::uint32_t c) { setColour(ColorButtonHover_, c, L"m_ColorButtonHover"); }

void GradientButton::setForeColor(std::uint32_t c) {
  ForeColor_ = c;
  notice(L"ForeColor");
  RedrawButton(kNormal);
}

void GradientButton::setPicture(Picture picture) {
  Picture_ = std::move(picture);
  notice(L"Picture");
  RedrawButton(kNormal);
}

void GradientButton::setChecked(bool on) {
  Checked_ = on;
  // Unchecking goes back to the hover look while the mouse is over the button, otherwise to the
  // normal one.
  RedrawButton(on ? kChecked : (MouseOver_ ? kHovered : kNormal));
  notice(L"Checked");
}

// Setting the present style again does nothing. A real change updates the shape before the redraw,
// the same order as in resized and shown.
void GradientButton::setStyle(int style) {
  if (style == Style_) return;
  Style_ = style;
  notice(L"Style");
  UpdateShape();
  RedrawButton(kNormal);
}

void GradientButton::setPictureAlignment(int alignment) {
  if (alignment == PictureAlignment_) return;
  PictureAlignment_ = alignment;
  notice(L"PictureAlignment");
  RedrawButton(kNormal);
}

void GradientButton::setCaption(std::wstring caption) {
  Caption_ = std::move(caption);
  notice(L"Caption");
  RedrawButton(kNormal);
}

void GradientButton::setFont(FontSpec font) {
  Font_ = std::move(font);
  notice(L"Font");
  RedrawButton(kNormal);
}

// --- saved properties ----------------------------------------------------------

// One row per saved property, in the order they are written. A row without
// a writing default is always written.
struct GradientButton::BagRow {
  const wchar_t* key;
  PropertyBag::Value (*get)(const GradientButton&);
  void (*put)(GradientButton&, const PropertyBag::Value&);
  // The default when reading; the writing default is the same where there is one.
  PropertyBag::Value (*fallback)(const GradientButton&, const Ambient&);
  // True means that the fallback is also the writing default: a value equal to it is left out of
  // the bag and comes back through the fallback on reading. False means that the value is written
  // even when it equals the fallback.
  bool writeDefault;
};

namespace {
using V = PropertyBag::Value;
// The bag holds colours as signed 32-bit numbers. A colour with its top bit set turns negative
// here, and colourOf restores the same bits.
V colourValue(std::uint32_t c) { return static_cast<std::int32_t>(c); }
// std::get throws std::bad_variant_access when the value holds another type, so a property's get,
// put and fallback must agree on one alternative. The braces around std::int32_t in the table keep
// the integer rows to it.
std::uint32_t colourOf(const V& v) { return static_cast<std::uint32_t>(std::get<std::int32_t>(v)); }
}  // namespace

const std::vector<GradientButton::BagRow>& GradientButton::bagTable() {
  using B = GradientButton;
  using A = Ambient;
  // Built on the first call and shared by all buttons afterwards, so the rows hold no button's
  // state: each function gets the button as an argument. Two fallbacks are not constants: Font
  // takes the ambient's font, and Checked takes the button's present value, so a missing key
  // leaves it unchanged.
  static const std::vector<BagRow> rows = {
      {L"Enabled", [](const B& b) -> V { return b.Enabled_; }, [](B& b, const V& v) { b.Enabled_ = std::get<bool>(v); },
       [](const B&, const A&) -> V { return true; }, true},
      {L"Font", [](const B& b) -> V { return b.Font_; }, [](B& b, const V& v) { b.Font_ = std::get<FontSpec>(v); },
       [](const B&, const A& a) -> V { return a.font; }, true},
      {L"Caption", [](const B& b) -> V { return b.Caption_; },
       [](B& b, const V& v) { b.Caption_ = std::get<std::wstring>(v); },
       [](const B&, const A&) -> V { return std::wstring(kTypeName); }, true},
      {L"IconHighLite", [](const B& b) -> V { return b.IconHighLite_; },
       [](B& b, const V& v) { b.IconHighLite_ = std::get<bool>(v); }, [](const B&, const A&) -> V { return false; },
       true},
      {L"IconHighLiteColor", [](const B& b) { return colourValue(b.IconHighLiteColor_); },
       [](B& b, const V& v) { b.IconHighLiteColor_ = colourOf(v); },
       [](const B&, const A&) { return colourValue(kDefaultHighLite); }, true},
      {L"CaptionHighLite", [](const B& b) -> V { return b.CaptionHighLite_; },
       [](B& b, const V& v) { b.CaptionHighLite_ = std::get<bool>(v); }, [](const B&, const A&) -> V { return false; },
       true},
      {L"CaptionHighLiteColor", [](const B& b) { return colourValue(b.CaptionHighLiteColor_); },
       [](B& b, const V& v) { b.CaptionHighLiteColor_ = colourOf(v); },
       [](const B&, const A&) { return colourValue(kDefaultHighLite); }, true},
      {L"ForeColor", [](const B& b) { return colourValue(b.ForeColor_); },
       [](B& b, const V& v) { b.ForeColor_ = colourOf(v); }, [](const B&, const A&) { return colourValue(0); }, true},
      {L"Picture", [](const B& b) -> V { return b.Picture_; }, [](B& b, const V& v) { b.Picture_ = std::get<Picture>(v); },
       [](const B&, const A&) -> V { return Picture{}; }, true},
      {L"PictureAlignment", [](const B& b) -> V { return std::int32_t{b.PictureAlignment_}; },
       [](B& b, const V& v) { b.PictureAlignment_ = std::get<std::int32_t>(v); },
       [](const B&, const A&) -> V { return std::int32_t{0}; }, true},
      {L"Style", [](const B& b) -> V { return std::int32_t{b.Style_}; },
       [](B& b, const V& v) { b.Style_ = std::get<std::int32_t>(v); },
       [](const B&, const A&) -> V { return std::int32_t{0}; }, true},
      {L"Checked", [](const B& b) -> V { return b.Checked_; }, [](B& b, const V& v) { b.Checked_ = std::get<bool>(v); },
       [](const B& b, const A&) -> V { return b.Checked_; }, false},
      {L"ColorButtonHover", [](const B& b) { return colourValue(b.ColorButtonHover_); },
       [](B& b, const V& v) { b.ColorButtonHover_ = colourOf(v); },
       [](const B&, const A&) { return colourValue(kDefaultHover); }, false},
      {L"ColorButtonUp", [](const B& b) { return colourValue(b.ColorButtonUp_); },
       [](B& b, const V& v) { b.ColorButtonUp_ = colourOf(v); },
       [](const B&, const A&) { return colourValue(kDefaultUpDown); }, false},
      {L"ColorButtonDown", [](const B& b) { return colourValue(b.ColorButtonDown_); },
       [](B& b, const V& v) { b.ColorButtonDown_ = colourOf(v); },
       [](const B&, const A&) { return colourValue(kDefaultUpDown); }, false},
      {L"BorderBrightness", [](const B& b) -> V { return std::int32_t{b.BorderBrightness_}; },
       [](B& b, const V& v) { b.BorderBrightness_ = std::get<std::int32_t>(v); },
       [](const B&, const A&) -> V { return std::int32_t{0}; }, false},
      {L"ColorBright", [](const B& b) { return colourValue(b.ColorBright_); },
       [](B& b, const V& v) { b.ColorBright_ = colourOf(v); },
       [](const B&, const A&) { return colourValue(kDefaultBright); }, false},
      {L"DisplayHand", [](const B& b) -> V { return b.DisplayHand_; },
       [](B& b, const V& v) { b.DisplayHand_ = std::get<bool>(v); }, [](const B&, const A&) -> V { return false; },
       false},
      {L"ColorScheme", [](const B& b) -> V { return std::int32_t{b.ColorScheme_}; },
       [](B& b, const V& v) { b.ColorScheme_ = std::get<std::int32_t>(v); },
       [](const B&, const A&) -> V { return std::int32_t{0}; }, false},
  };
  return rows;
}

void GradientButton::placedNew(const Ambient& ambient) {
  // Only a button placed while the program is not running gets the default colours and a white
  // image here; a running one keeps what its members already hold.
  if (!ambient.running) {
    ColorButtonUp_ = ColorButtonDown_ = kDefaultUpDown;
    ColorButtonHover_ = kDefaultHover;
    ColorBright_ = kDefaultBright;
    Enabled_ = true;
    Caption_ = kTypeName;
    Image_.resize(SW_, SH_, rgb(255, 255, 255));
  }
  // In both cases the caption ends up as the ambient's name.
  Caption_ = ambient.name;
  Ready_ = true;
}

// Values go straight into the members: no setter runs, nothing is clamped.
void GradientButton::readProperties(const PropertyBag& bag, const Ambient& ambient) {
  // Only keys named here are loaded, though saving walks the whole table. A new property therefore
  // needs a table row and an entry in this list; with the row alone it would be written but never
  // read back. The order differs from the writing order, which does no harm because each value is
  // found by its key.
  static const wchar_t* const kReadOrder[] = {
      L"Enabled", L"Font", L"Caption", L"CaptionHighLite", L"CaptionHighLiteColor", L"IconHighLite",
      L"IconHighLiteColor", L"ForeColor", L"Picture", L"PictureAlignment", L"Style", L"Checked", L"ColorButtonHover",
      L"ColorButtonUp", L"ColorButtonDown", L"ColorBright", L"BorderBrightness", L"DisplayHand", L"ColorScheme"};
  for (const wchar_t* key : kReadOrder)
    for (const BagRow& row : bagTable())
      if (std::wstring_view(row.key) == key) row.put(*this, bag.readValue(row.key, row.fallback(*this, ambient)));
  // The pointer is not saved itself but derived from DisplayHand_, so this has to follow the loop.
  MousePointer_ = DisplayHand_ ? kHandPointer : kArrowPointer;
  applyPointer(MousePointer_);
  if (ambient.running) {
    TrackingAvailable_ = true;
    UseSystemTrack_ = systemHasTrackMouseEvent();
    // The system's own function is preferred and the common controls' one is the fallback; hover
    // tracking is given up only when neither exists.
    if (!UseSystemTrack_ && !commonControlsHaveTrackMouseEvent()) TrackingAvailable_ = false;
    // Without the routing the control simply has no hover look.
    if (TrackingAvailable_ && !startRouting()) TrackingAvailable_ = false;
  }
  Ready_ = true;
}

void GradientButton::writeProperties(PropertyBag& bag, const Ambient& ambient) const {
  for (const BagRow& row : bagTable()) {
    V value = row.get(*this);
    // The comparison uses the ambient of the moment. A font equal to the ambient font is not
    // stored, so the button takes whatever font the ambient has when it is loaded again.
    if (row.writeDefault && value == row.fallback(*this, ambient)) continue;
    bag.write(row.key, value);
  }
}

// --- input -------------------------------------------------------------------

void GradientButton::mouseDown(int button, int shift, float x, float y) {
  if (!Enabled_) return;
  // The focus flag is set here without waiting for focusChanged, so that a release away from the
  // button finds it and shows the focused look.
  HasFocus_ = true;
  RedrawButton(kPressed);
  if (onMouseDown) onMouseDown(button, shift, x, y);
}

void GradientButton::mouseUp(int button, int shift, float x, float y) {
  if (!Enabled_) return;
  // A checked button is not redrawn on release. Otherwise hover outranks focus, and with neither
  // flag set the look stays as it is.
  if (!Checked_) {
    if (MouseOver_)
      RedrawButton(kHovered);
    else if (HasFocus_)
      RedrawButton(kFocused);
  }
  if (onMouseUp) onMouseUp(button, shift, x, y);
}

void GradientButton::click() {
  if (Enabled_ && onClick) onClick();
}

void GradientButton::dblClick() {
  if (!Enabled_) return;
  RedrawButton(kPressed);
  if (onDblClick) onDblClick();
}

void GradientButton::mouseMove(int button, int shift, float x, float y) {
  if (!Enabled_) return;
  if (onMouseMove) onMouseMove(button, shift, x, y);
  // The edges count as inside here: on a button 80 wide, x = 80 is still in and 81 is out.
  bool outside = x < 0 || x > SW_ || y < 0 || y > SH_;
  if (outside && button == 1) {
    // Dragging out with the left button held ends the hover look without raising onMouseLeave.
    // With the flag cleared, the release in mouseUp falls through to the focused look.
    // routedMouseMove ignores moves with only that button held, so the hover does not return until
    // it is let go.
    MouseOver_ = false;
    RedrawButton(kNormal);
  }
}

// Enter shows the pressed look and raises the button events, but no click.
void GradientButton::keyDown(int keyCode, int shift) {
  // The host is told button 1, shift 0 and the point 0, 0, whatever shift state came with the key.
  // A disabled button is stopped inside mouseDown.
  if (keyCode == 13) mouseDown(1, 0, 0, 0);
}

void GradientButton::keyUp(int keyCode, int shift) {
  if (keyCode == 13) mouseUp(1, 0, 0, 0);
}

void GradientButton::focusChanged(bool gained) {
  // Recorded before the early return, so the flag stays right while the button is disabled or
  // checked; mouseLeft and mouseUp rely on it later.
  HasFocus_ = gained;
  if (!Enabled_ || Checked_) return;
  if (gained) {
    if (!MouseOver_) RedrawButton(kFocused);
  } else {
    RedrawButton(kNormal);
  }
}

void GradientButton::resized(int width, int height) {
  // Negative sizes become 0. The image takes the new size before the shape and the redraw, which
  // follow from it.
  SW_ = std::max(width, 0);
  SH_ = std::max(height, 0);
  Image_.resize(SW_, SH_, rgb(255, 255, 255));
  UpdateShape();
  RedrawButton(kNormal);
}

void GradientButton::shown() {
  UpdateShape();
  RedrawButton(kNormal);
}

void GradientButton::mouseEntered() {
  MouseOver_ = true;
  if (onMouseEnter) onMouseEnter();
  RedrawButton(kHovered);
}

void GradientButton::mouseLeft() {
  MouseOver_ = false;
  if (onMouseLeave) onMouseLeave();
  // A checked button keeps its look when the mouse leaves; any other goes back to focused or
  // normal, depending on where the focus is.
  if (!Checked_) RedrawButton(HasFocus_ ? kFocused : kNormal);
}

// A move with the left button alone held never counts as entering, and
// column 0 and row 0 lie outside.
void GradientButton::routedMouseMove(std::uintptr_t buttonFlags, int x, int y) {
  // The flags are compared as a whole, so the left button together with Shift (1 + 4 = 5) does
  // count as entering. The MouseOver_ test makes onMouseEnter fire once per stay rather than on
  // each move.
  if (buttonFlags == 1 || MouseOver_) return;
  if (x >= 1 && x < SW_ && y >= 1 && y < SH_) {
    MouseOver_ = true;
    // Asked for on each entry, because a TrackMouseEvent leave request ends once it has been
    // delivered. Without it mouseLeft would not be called and MouseOver_ would block the next
    // entry.
    trackLeave();
    if (onMouseEnter) onMouseEnter();
    RedrawButton(kHovered);
  }
}
