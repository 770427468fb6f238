/*
 * Holds the state of a custom-drawn button and turns property changes and input into redraws and
 * callbacks. A setter stores its value, refreshes what depends on it, such as derived colours or
 * caption layout, and redraws; many also send a notice with the key under which the property bag
 * saves that value. Input handlers draw state 2 for a pressed button and 0 for a released one,
 * while the click itself comes through clickNotice or the release of the space bar. Hovering
 * starts with a mouse move and ends with a timer tick. shown turns painting on, and hidden and
 * destroyed turn it off.
 */
#include "common/FlexButton.h"

#include <cwctype>

#include "common/Twips.h"

FlexButton::FlexButton() {
  // DeriveColors fills C_, so it must run before the default colours are taken from it.
  DeriveColors();
  BackColor_ = BackOver_ = C_.FaceRGB;
  ForeColor_ = ForeOver_ = C_.TextRGB;
}

FlexButton::~FlexButton() = default;

// The classic Windows palette, for a button that has no system to ask.
std::uint32_t FlexButton::systemColour(int index) const {
  switch (index) {
    case kSelection: return rgb(10, 36, 106);
    case kButtonFace: return rgb(212, 208, 200);
    case kButtonShadow: return rgb(128, 128, 128);
    case kButtonText: return rgb(0, 0, 0);
    case kButtonHighlight: return rgb(255, 255, 255);
    case k3dDarkShadow: return rgb(64, 64, 64);
    case k3dLight: return rgb(212, 208, 200);
  }
  return 0;
}

// A fixed-pitch stand-in: 7 pixels a character, 13 a line, wrapping at the
// layout width.
PixelRect FlexButton::measureText(std::wstring_view text, const FontSpec&, PixelRect layout) const {
  int n = 0;
  // An & and the character after it count as one, so &Save counts 4 and A&&B counts 3; a last &
  // counts as itself.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    ++n;
  }
  // The floor of 1 keeps the division below valid for a very narrow layout. At 50 pixels 7
  // characters fit on a line, so 10 characters take 2 lines and measure 49 by 26 pixels.
  int perLine = std::max(1, (layout.right - layout.left) / 7);
  int lines = n == 0 ? 1 : (n + perLine - 1) / perLine;
  int width = 7 * std::min(n, perLine);
  return {layout.left, layout.top, layout.left + width, layout.top + 13 * lines};
}

// --- properties -------------------------------------------------------------

void FlexButton::setBackColor(std::uint32_t c) {
  BackColor_ = c;
  // Outside user mode the hover colour follows the normal one; in user mode a separately chosen
  // BackOver_ is kept.
  if (!hostUserMode()) BackOver_ = c;
  DeriveColors();
  Repaint(PaintedState_);
  notice(L"BCOL");
}

void FlexButton::setBackOver(std::uint32_t c) {
  BackOver_ = c;
  DeriveColors();
  Repaint(PaintedState_);
  notice(L"BCOLO");
}

void FlexButton::setForeColor(std::uint32_t c) {
  ForeColor_ = c;
  if (!hostUserMode()) ForeOver_ = c;
  DeriveColors();
  Repaint(PaintedState_);
  notice(L"FCOL");
}

void FlexButton::setForeOver(std::uint32_t c) {
  ForeOver_ = c;
  DeriveColors();
  Repaint(PaintedState_);
  notice(L"FCOLO");
}

void FlexButton::setMaskColor(std::uint32_t c) {
  MaskColor_ = c;
  DeriveColors();
  Repaint(PaintedState_);
  notice(L"MCOL");
}

void FlexButton::setButtonType(int type) {
  ButtonType_ = type;
  if (!hostUserMode()) {
    if (type == 5) Font_.bold = true;
  } else if (type == 11 && PaintEnabled_) {
    // Type 11 needs a picture of what lies behind it; before painting is on, shown takes the first
    // one.
    GrabBackdrop();
  }
  // The gloss colour depends on the type; without this a button whose type
  // changes after it was shown keeps the other type's gloss.
  DeriveColors();
  // The focus box depends on the type, so the resize path runs again; it also lays out the caption
  // and redraws.
  ResizeProcedure();
  notice(L"BTYPE");
}

void FlexButton::setCaption(std::wstring caption) {
  Caption_ = std::move(caption);
  PickAccessKey();
  LayoutCaption();
  Repaint(0);
  notice(L"TX");
}

void FlexButton::setEnabled(bool enabled) {
  Enabled_ = enabled;
  Repaint(0);
  setInputEnabled(enabled);
  notice(L"ENAB");
}

void FlexButton::setFont(FontSpec font) {
  Font_ = std::move(font);
  LayoutCaption();
  Repaint(0);
  notice(L"FONT");
}

void FlexButton::setFontBold(bool on) {
  Font_.bold = on;
  LayoutCaption();
  Repaint(0);
}

void FlexButton::setFontItalic(bool on) {
  Font_.italic = on;
  LayoutCaption();
  Repaint(0);
}

void FlexButton::setFontUnderline(bool on) {
  Font_.underline = on;
  LayoutCaption();
  Repaint(0);
}

// Rounds for the caller only: a Font_ size of 8.25 reads as 8 while the font keeps its exact size.
short FlexButton::fontSize() const { return static_cast<short>(Twips::roundHalfEven(Font_.size)); }

void FlexButton::setFontSize(short size) {
  Font_.size = size;
  LayoutCaption();
  Repaint(0);
}

void FlexButton::setFontName(std::wstring name) {
  Font_.name = std::move(name);
  LayoutCaption();
  Repaint(0);
}

void FlexButton::setColorScheme(int scheme) {
  ColorScheme_ = scheme;
  DeriveColors();
  Repaint(0);
  notice(L"COLTYPE");
}

void FlexButton::setShowFocusRect(bool on) {
  ShowFocusRect_ = on;
  Repaint(PaintedState_);
  notice(L"FOCUSR");
}

void FlexButton::setMousePointer(int pointer) {
  MousePointer_ = static_cast<short>(pointer);
  applyPointer(MousePointer_, MouseIcon_);
  notice(L"MPTR");
}

void FlexButton::setMouseIcon(Picture icon) {
  MouseIcon_ = std::move(icon);
  applyPointer(MousePointer_, MouseIcon_);
  notice(L"MICON");
}

bool FlexButton::setHandPointer(bool on) {
  HandPointer_ = on;
  // On failure the pointer number and icon stay as they were and no notice goes out, though
  // HandPointer_ already holds the request.
  if (!applyHandPointer(on)) return false;
  MousePointer_ = on ? 99 : 1;
  if (!on) MouseIcon_.reset();
  notice(L"HAND");
  return true;
}

void FlexButton::setSoftBevel(bool on) {
  SoftBevel_ = on;
  DeriveColors();
  Repaint(PaintedState_);
  notice(L"SOFT");
}

void FlexButton::setPictureNormal(Picture picture) {
  PictureNormal_ = std::move(picture);
  MeasurePicture();
  LayoutCaption();
  Repaint(PaintedState_);
  notice(L"PICN");
}

void FlexButton::setPictureOver(Picture picture) {
  PictureOver_ = std::move(picture);
  // This picture shows only while the pointer is over the button, so otherwise there is nothing to
  // redraw.
  if (Hovered_) Repaint(PaintedState_);
  notice(L"PICH");
}

void FlexButton::setPicturePosition(int position) {
  PicturePosition_ = position;
  notice(L"PICPOS");
  LayoutCaption();
  Repaint(PaintedState_);
}

void FlexButton::setUseMaskColor(bool on) {
  UseMaskColor_ = on;
  if (PictureNormal_) Repaint(PaintedState_);
  notice(L"UMCOL");
}

void FlexButton::setUseGreyscale(bool on) {
  UseGreyscale_ = on;
  if (PictureNormal_) Repaint(PaintedState_);
  notice(L"NGREY");
}

void FlexButton::setSpecialEffect(int effect) {
  SpecialEffect_ = effect;
  Repaint(PaintedState_);
  notice(L"FX");
}

void FlexButton::setCheckBoxBehaviour(bool on) {
  CheckBoxBehaviour_ = on;
  Repaint(PaintedState_);
  notice(L"CHECK");
}

void FlexButton::setValue(bool on) {
  Value_ = on;
  if (CheckBoxBehaviour_) Repaint(0);
  notice(L"VALUE");
}

void FlexButton::DisableRefresh() { PaintEnabled_ = false; }

void FlexButton::Refresh() {
  if (ButtonType_ == 11) GrabBackdrop();
  DeriveColors();
  LayoutCaption();
  PaintEnabled_ = true;
  Repaint(PaintedState_);
}

// --- saved properties -------------------------------------------------------

struct FlexButton::BagRow {
  const wchar_t* key;
  PropertyBag::Value (*get)(const FlexButton&);
  // Writes the field directly, not through the setter, so loading causes no redraw or notice for
  // each key.
  void (*set)(FlexButton&, const PropertyBag::Value&);
  PropertyBag::Value (*fallback)(const FlexButton&);  // when the bag lacks the key
};

namespace {
using Value = PropertyBag::Value;
std::int32_t asInt(const Value& v) { return std::get<std::int32_t>(v); }
bool asBool(const Value& v) { return std::get<bool>(v); }
// Colours are saved as signed numbers: 0x8000000F becomes -2147483633 and turns back into the same
// bits when assigned on loading.
Value colour(std::uint32_t c) { return static_cast<std::int32_t>(c); }
}  // namespace

// Saved in this order, every key every time.
const std::vector<FlexButton::BagRow>& FlexButton::bagTable() {
  using B = FlexButton;
  // Row order matters on loading: BCOLO falls back to BackColor_ and FCOLO to ForeColor_, which
  // the rows before them have just set. A bag with only BCOL thus gives the normal and the hover
  // state that colour. FONT falls back to the font the button already has.
  static const std::vector<BagRow> table = {
      {L"BTYPE", [](const B& b) -> Value { return b.ButtonType_; }, [](B& b, const Value& v) { b.ButtonType_ = asInt(v); },
       [](const B&) -> Value { return 2; }},
      {L"TX", [](const B& b) -> Value { return b.Caption_; },
       [](B& b, const Value& v) { b.Caption_ = std::get<std::wstring>(v); },
       [](const B&) -> Value { return std::wstring(); }},
      {L"ENAB", [](const B& b) -> Value { return b.Enabled_; }, [](B& b, const Value& v) { b.Enabled_ = asBool(v); },
       [](const B&) -> Value { return true; }},
      {L"FONT", [](const B& b) -> Value { return b.Font_; },
       [](B& b, const Value& v) { b.Font_ = std::get<FontSpec>(v); },
       [](const B& b) -> Value { return b.Font_; }},
      {L"COLTYPE", [](const B& b) -> Value { return b.ColorScheme_; },
       [](B& b, const Value& v) { b.ColorScheme_ = asInt(v); }, [](const B&) -> Value { return 1; }},
      {L"FOCUSR", [](const B& b) -> Value { return b.ShowFocusRect_; },
       [](B& b, const Value& v) { b.ShowFocusRect_ = asBool(v); }, [](const B&) -> Value { return true; }},
      {L"BCOL", [](const B& b) -> Value { return colour(b.BackColor_); },
       [](B& b, const Value& v) { b.BackColor_ = asInt(v); },
       [](const B& b) -> Value { return colour(b.systemColour(kButtonFace)); }},
      {L"BCOLO", [](const B& b) -> Value { return colour(b.BackOver_); },
       [](B& b, const Value& v) { b.BackOver_ = asInt(v); }, [](const B& b) -> Value { return colour(b.BackColor_); }},
      {L"FCOL", [](const B& b) -> Value { return colour(b.ForeColor_); },
       [](B& b, const Value& v) { b.ForeColor_ = asInt(v); },
       [](const B& b) -> Value { return colour(b.systemColour(kButtonText)); }},
      {L"FCOLO", [](const B& b) -> Value { return colour(b.ForeOver_); },
       [](B& b, const Value& v) { b.ForeOver_ = asInt(v); }, [](const B& b) -> Value { return colour(b.ForeColor_); }},
      {L"MCOL", [](const B& b) -> Value { return colour(b.MaskColor_); },
       [](B& b, const Value& v) { b.MaskColor_ = asInt(v); }, [](const B&) -> Value { return 12632256; }},
      {L"MPTR", [](const B& b) -> Value { return b.MousePointer_; },
       [](B& b, const Value& v) { b.MousePointer_ = static_cast<short>(asInt(v)); }, [](const B&) -> Value { return 0; }},
      {L"MICON", [](const B& b) -> Value { return b.MouseIcon_; },
       [](B& b, const Value& v) { b.MouseIcon_ = std::get<Picture>(v); }, [](const B&) -> Value { return Picture(); }},
      {L"PICN", [](const B& b) -> Value { return b.PictureNormal_; },
       [](B& b, const Value& v) { b.PictureNormal_ = std::get<Picture>(v); },
       [](const B&) -> Value { return Picture(); }},
      {L"PICH", [](const B& b) -> Value { return b.PictureOver_; },
       [](B& b, const Value& v) { b.PictureOver_ = std::get<Picture>(v); }, [](const B&) -> Value { return Picture(); }},
      {L"UMCOL", [](const B& b) -> Value { return b.UseMaskColor_; },
       [](B& b, const Value& v) { b.UseMaskColor_ = asBool(v); }, [](const B&) -> Value { return true; }},
      {L"SOFT", [](const B& b) -> Value { return b.SoftBevel_; }, [](B& b, const Value& v) { b.SoftBevel_ = asBool(v); },
       [](const B&) -> Value { return false; }},
      {L"PICPOS", [](const B& b) -> Value { return b.PicturePosition_; },
       [](B& b, const Value& v) { b.PicturePosition_ = asInt(v); }, [](const B&) -> Value { return 0; }},
      {L"NGREY", [](const B& b) -> Value { return b.UseGreyscale_; },
       [](B& b, const Value& v) { b.UseGreyscale_ = asBool(v); }, [](const B&) -> Value { return false; }},
      {L"FX", [](const B& b) -> Value { return b.SpecialEffect_; },
       [](B& b, const Value& v) { b.SpecialEffect_ = asInt(v); }, [](const B&) -> Value { return 0; }},
      {L"HAND", [](const B& b) -> Value { return b.HandPointer_; },
       [](B& b, const Value& v) { b.HandPointer_ = asBool(v); }, [](const B&) -> Value { return false; }},
      {L"CHECK", [](const B& b) -> Value { return b.CheckBoxBehaviour_; },
       [](B& b, const Value& v) { b.CheckBoxBehaviour_ = asBool(v); }, [](const B&) -> Value { return false; }},
      {L"VALUE", [](const B& b) -> Value { return b.Value_; }, [](B& b, const Value& v) { b.Value_ = asBool(v); },
       [](const B&) -> Value { return false; }},
  };
  return table;
}

void FlexButton::readProperties(const PropertyBag& bag) {
  for (const BagRow& row : bagTable()) row.set(*this, bag.readValue(row.key, row.fallback(*this)));
  // The table bypassed the setters, so their side effects are made up for here. Colours are not
  // derived and nothing is drawn yet; shown does both.
  setInputEnabled(Enabled_);
  applyPointer(MousePointer_, MouseIcon_);
  MeasurePicture();
  LayoutCaption();
  PickAccessKey();
}

void FlexButton::writeProperties(PropertyBag& bag) const {
  for (const BagRow& row : bagTable()) bag.write(row.key, row.get(*this));
}

void FlexButton::placedNew(std::wstring hostName, FontSpec hostFont) {
  Enabled_ = ShowFocusRect_ = UseMaskColor_ = true;
  Caption_ = std::move(hostName);
  Font_ = std::move(hostFont);
  ButtonType_ = 2;
  ColorScheme_ = 1;
  DeriveColors();
  BackColor_ = BackOver_ = C_.FaceRGB;
  // The same value that the bag table uses when MCOL is missing; button type and colour scheme
  // match their fallbacks too.
  MaskColor_ = 12632256;
  ForeColor_ = ForeOver_ = C_.TextRGB;
  PickAccessKey();
  LayoutCaption();
}

// --- input ------------------------------------------------------------------

void FlexButton::mouseDown(int button, int shift, float x, float y) {
  if (onMouseDown) onMouseDown(button, shift, x, y);
  // clickNotice and doubleClickNotice get no button number, so the last one pressed is kept for
  // them.
  LastMouseButton_ = button;
  if (button != 2) RenderButton(2, false);
}

void FlexButton::mouseMove(int button, int shift, float x, float y) {
  if (onMouseMove) onMouseMove(button, shift, x, y);
  if (button >= 2) return;
  // Dragged off the button or already outside it: show it released. Hovered_ is left for the timer
  // to clear.
  if (!pointerInside()) {
    RenderButton(0, false);
    return;
  }
  if (button == 0 && !Hovered_) {
    // A pointer that has left the window may send no further mouse move, so a timer watches for
    // that. Hovered_ is set before drawing, and it keeps onMouseOver from being called on every
    // move.
    OverTimerRunning_ = true;
    setOverTimer(true);
    Hovered_ = true;
    RenderButton(0, true);
    if (onMouseOver) onMouseOver();
  } else if (button == 1) {
    // Hovered_ is set for this draw alone. Once it is cleared, the next move without a button
    // counts as a new entry and calls onMouseOver again.
    Hovered_ = true;
    RenderButton(2, false);
    Hovered_ = false;
  }
}

void FlexButton::mouseUp(int button, int shift, float x, float y) {
  if (onMouseUp) onMouseUp(button, shift, x, y);
  if (button != 2) RenderButton(0, false);
}

void FlexButton::clickNotice() {
  if (LastMouseButton_ != 1 || !Enabled_) return;
  if (CheckBoxBehaviour_) Value_ = !Value_;
  RenderButton(0, true);
  // Brings the released look to the screen now, since the handler may run for long.
  presentNow();
  if (onClick) onClick();
}

void FlexButton::doubleClickNotice() {
  if (LastMouseButton_ != 1) return;
  // The second press of a double click comes as this notice instead of a mouse down, so it is
  // replayed as one, at 0, 0. The capture lets the release reach the button even outside it.
  mouseDown(1, 0, 0, 0);
  captureMouse();
}

void FlexButton::keyDown(int keyCode, int shift) {
  if (onKeyDown) onKeyDown(keyCode, shift);
  LastKeyCode_ = keyCode;
  switch (keyCode) {
    // Space presses the button; the click waits for keyUp. Left and up move the focus back, right
    // and down move it on.
    case 32: RenderButton(2, false); break;
    case 37:
    case 38: moveFocus(false); break;
    case 39:
    case 40: moveFocus(true); break;
  }
}

void FlexButton::keyPress(int keyAscii) {
  if (onKeyPress) onKeyPress(keyAscii);
}

void FlexButton::keyUp(int keyCode, int shift) {
  if (onKeyUp) onKeyUp(keyCode, shift);
  // The space bar must also have been the last key pressed here: space, then an arrow, then
  // releasing space gives no click.
  if (LastKeyCode_ != 32 || keyCode != 32) return;
  if (CheckBoxBehaviour_) Value_ = !Value_;
  RenderButton(0, false);
  presentNow();
  if (onClick) onClick();
}

void FlexButton::accessKeyPressed() {
  // clickNotice lets only button 1 through, and the last real press may have been another one.
  LastMouseButton_ = 1;
  clickNotice();
}

void FlexButton::overTimerTick() {
  if (pointerInside()) return;
  // The timer is stopped before onMouseOut is called, so leaving is reported once.
  OverTimerRunning_ = false;
  setOverTimer(false);
  Hovered_ = false;
  RenderButton(0, true);
  if (onMouseOut) onMouseOut();
}

void FlexButton::focusChanged(bool gained) {
  Focused_ = gained;
  RenderButton(PaintedState_, true);
}

void FlexButton::ambientChanged() {
  if (ColorScheme_ == 2) return;
  DeriveColors();
  RenderButton(PaintedState_, true);
}

void FlexButton::resized(int width, int height) {
  // Size reports are ignored while Capturing_ is set, so ClientW_ and ClientH_ keep the earlier
  // size.
  if (Capturing_) return;
  ClientW_ = width;
  ClientH_ = height;
  ResizeProcedure();
}

void FlexButton::ResizeProcedure() {
  if (Capturing_) return;
  if (Image_.width() != ClientW_ || Image_.height() != ClientH_) Image_.resize(ClientW_, ClientH_);
  // A 100 by 30 button of type 2 gets the box 4, 4, 96, 26; type 14 gets 5, 5, 95, 25 and then
  // moves by one to 6, 6, 96, 26.
  int inset = ButtonType_ >= 7 && ButtonType_ <= 13 ? 3 : ButtonType_ == 14 ? 5 : 4;
  FocusBox_ = {inset, inset, ClientW_ - inset, ClientH_ - inset};
  if (ButtonType_ == 14) FocusBox_ = FocusBox_.moved(1, 1);
  LayoutCaption();
  ShapeWindow();
  applyShape(Shape_);
  if (ClientH_ != 0) RenderButton(0, true);
}

void FlexButton::shown() {
  // Taken only if there is none yet; Refresh takes a new one later.
  if (ButtonType_ == 11 && Backdrop_.width() == 0) {
    Backdrop_.resize(ClientW_, ClientH_);
    GrabBackdrop();
  }
  PaintEnabled_ = true;
  DeriveColors();
  RenderButton(0, true);
}

void FlexButton::hidden() { PaintEnabled_ = false; }

void FlexButton::destroyed() {
  PaintEnabled_ = false;
  if (OverTimerRunning_) setOverTimer(false);
  OverTimerRunning_ = false;
}

// The letter after the first single "&"; after a doubled pair only the next
// "&" is looked at.
void FlexButton::PickAccessKey() {
  // 0 means no access key, and it stays so on each early return below.
  AccessKey_ = 0;
  const std::wstring& c = Caption_;
  if (c.size() < 2) return;
  size_t p = c.find(L'&');
  if (p == std::wstring::npos || p + 1 >= c.size()) return;
  wchar_t candidate;
  if (c[p + 1] == L'&') {
    // Save && &Exit has the pair at 5 and the single & at 8, giving e. In A&&B&&C&D the next &
    // begins another pair, so there is no key.
    size_t q = c.find(L'&', p + 2);
    if (q == std::wstring::npos || q + 1 >= c.size() || c[q + 1] == L'&') return;
    candidate = c[q + 1];
  } else {
    candidate = c[p + 1];
  }
  AccessKey_ = static_cast<wchar_t>(std::towlower(candidate));
}
