#include "suitehub/imaging/ThemeButton_win32.h"

#include "forms/CanvasText.h"
#include "forms/Dialogs.h"
#include "forms/EnterKey.h"
#include "forms/Form.h"
#include "suitehub/imaging/cAlphaDIB.h"

namespace forms {

namespace {

constexpr int kIconSize = 256;

// A path without a drive or a leading backslash is taken in the program folder.
std::wstring inProgramFolder(const std::wstring& path) {
  bool absolute = path.size() >= 2 && (path[1] == L':' || (path[0] == L'\\' && path[1] == L'\\'));
  if (absolute) return path;
  wchar_t exe[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring folder(exe, n);
  folder.erase(folder.find_last_of(L'\\') + 1);
  return folder + path;
}

}  // namespace

std::function<std::optional<ThemeIcon>(const std::wstring&)>& ThemeButtonControl::iconDecoder() {
  static std::function<std::optional<ThemeIcon>(const std::wstring&)> decoder =
      [](const std::wstring& path) -> std::optional<ThemeIcon> {
    // An icon file offers several sizes: the button wants its largest
    // image, which it scales down itself.
    imaging::cAlphaDIB dib;
    if (!dib.LoadPicture_File(path, kIconSize, kIconSize)) return std::nullopt;
    return ThemeIcon::fromAlphaDIB(dib);
  };
  return decoder;
}

ThemeButtonControl::ThemeButtonControl() : ButtonWindow(core_), core_(*this) {}

ThemeButtonControl::~ThemeButtonControl() { core_.ended(); }

void ThemeButtonControl::apply(const Props& p) {
  Control::apply(p);
  PropertyBag bag;
  bag.write(L"Caption", p.Caption);
  if (p.Style) bag.write(L"Theme", std::int32_t{p.Style});
  if (p.ForeColor) bag.write(L"ForeColor", static_cast<std::int32_t>(*p.ForeColor));
  if (p.Font) bag.write(L"Font", *p.Font);
  readProperties(bag);
}

void ThemeButtonControl::readProperties(const PropertyBag& bag) {
  ThemeButton::Ambient ambient;
  ambient.font = font_;
  ambient.running = true;
  wchar_t exe[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring name(exe, n);
  name = name.substr(name.find_last_of(L'\\') + 1);
  ambient.programName = name.substr(0, name.find_last_of(L'.'));
  core_.readProperties(bag, ambient);
  loaded_ = true;
}

void ThemeButtonControl::writeProperties(PropertyBag& bag) const {
  ThemeButton::Ambient ambient;
  ambient.font = font_;
  core_.writeProperties(bag, ambient);
}

void ThemeButtonControl::ucShow(bool shown) {
  if (shown) core_.paintRequest();
}

// The hover test: is the window under the pointer this button's own?
void ThemeButtonControl::ucTick() {
  POINT p;
  if (!GetCursorPos(&p)) return;
  core_.hoverTick(WindowFromPoint(p) == hwnd_, p.x, p.y);
}

void ThemeButtonControl::ucCreated() {
  // Enter raises the button's Click through its key press.
  takeEnterKey(hwnd_);
  if (timerWanted_) startTick(50);
}

// --- the button's hooks -------------------------------------------------------

void ThemeButtonControl::Core::notice(std::wstring_view name) { owner_.takeNotice(name, caption(), font()); }

std::pair<int, int> ThemeButtonControl::Core::measureText(std::wstring_view text, const FontSpec& font) const {
  return lineSize(text, font);
}

void ThemeButtonControl::Core::drawText(PixelCanvas& canvas, std::wstring_view text, const FontSpec& font, int x, int y,
                                        std::uint32_t colour) {
  canvas_win32::drawLine(canvas, fontHandle(font), text, x, y, colour);
}

// The painter gives the shape at every paint; the window gets a new region
// only when it changed, since setting one repaints the window.
void ThemeButtonControl::Core::applyRegion(const ThemeRegion& region) {
  HWND hwnd = owner_.hwnd_;
  if (!hwnd || region.bits == shownRegion_) return;
  shownRegion_ = region.bits;
  HRGN rgn = canvas_win32::regionFrom(region.width, region.height, [&](int x, int y) { return region.contains(x, y); });
  owner_.setShape(rgn);
}

void ThemeButtonControl::Core::presentNow() { owner_.repaintNow(); }

void ThemeButtonControl::Core::setTimer(bool running) {
  owner_.timerWanted_ = running;
  if (!owner_.hwnd_) return;
  if (running)
    owner_.startTick(50);
  else
    owner_.stopTick();
}

void ThemeButtonControl::Core::messageBox(std::wstring_view text, std::wstring_view title, bool errorIcon) {
  msgBox(text, platform::kMbOk | (errorIcon ? platform::kMbIconError : 0), title);
}

std::optional<ThemeIcon> ThemeButtonControl::Core::loadIcon(const std::wstring& path) {
  if (path.empty() || !iconDecoder()) return std::nullopt;
  return iconDecoder()(inProgramFolder(path));
}

}  // namespace forms
