#include "regscrub/controls/GradientButton_win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <map>

#include "forms/CanvasText.h"
#include "forms/Form.h"

namespace forms {

namespace {

// Whether a library offers a function, looked up among the loaded modules
// or, when the library is not loaded, by loading it for the look-up.
bool exports(const wchar_t* library, const char* name) {
  if (HMODULE loaded = GetModuleHandleW(library)) return GetProcAddress(loaded, name) != nullptr;
  HMODULE module = LoadLibraryW(library);
  if (!module) return false;
  bool found = GetProcAddress(module, name) != nullptr;
  FreeLibrary(module);
  return found;
}

constexpr UINT_PTR kRouteId = 1;

// The procedure each routed window had before; wr_CallOldProc calls it.
std::map<HWND, WNDPROC>& oldProcs() {
  static std::map<HWND, WNDPROC> procs;
  return procs;
}

}  // namespace

void writeEventLogError(std::wstring_view source, std::wstring_view line) {
  HANDLE log = RegisterEventSourceW(nullptr, std::wstring(source).c_str());
  if (!log) return;
  std::wstring text(line);
  const wchar_t* strings[] = {text.c_str()};
  ReportEventW(log, EVENTLOG_ERROR_TYPE, 0, 0, nullptr, 1, 0, strings, nullptr);
  DeregisterEventSource(log);
}

// One routed window: the control it reports to and its block in the table.
struct GradientButtonControl::Route {
  GradientButtonControl* owner;
  std::shared_ptr<RoutingTable::Block> block;
};

GradientButtonControl::GradientButtonControl()
    : ButtonWindow(core_), core_(*this), routes_([this](std::wstring_view routine, std::wstring_view message) { reportError(routine, message); }) {}

GradientButtonControl::~GradientButtonControl() { wr_ReleaseAll(); }

// Errors come up from inside the window's message routing, where a modal
// box would hand messages to the very control that is reporting: they go to
// the event log only.
void GradientButtonControl::reportError(std::wstring_view routine, std::wstring_view message) {
  lastError_ = L"GradientButton." + std::wstring(routine) + L": " + std::wstring(message);
  writeEventLogError(L"GradientButton", lastError_);
}

void GradientButtonControl::apply(const Props& p) {
  Control::apply(p);
  // A button placed in code is a saved design with every default.
  if (!core_.ready()) readProperties(PropertyBag{});
  if (!p.Caption.empty()) core_.setCaption(p.Caption);
  if (p.Font) core_.setFont(*p.Font);
  if (p.ForeColor) core_.setForeColor(*p.ForeColor);
  if (p.Picture) core_.setPicture(p.Picture);
}

void GradientButtonControl::readProperties(const PropertyBag& bag) {
  GradientButton::Ambient ambient;
  ambient.font = font_;
  ambient.running = true;
  core_.readProperties(bag, ambient);
  caption_ = core_.caption();
  font_ = core_.font();
  if (hwnd_) {
    core_.shown();
  }
}

void GradientButtonControl::writeProperties(PropertyBag& bag) const {
  GradientButton::Ambient ambient;
  ambient.font = font_;
  core_.writeProperties(bag, ambient);
}

void GradientButtonControl::captionChanged() {
  if (core_.caption() != caption_) core_.setCaption(caption_);
}

// Enabled is the button's own flag: its window stays enabled and still gets
// input, which the button then ignores.
void GradientButtonControl::enabledChanged() { core_.setEnabled(enabled_); }

void GradientButtonControl::fontChanged() { core_.setFont(font_); }

void GradientButtonControl::ucShow(bool shown) {
  if (shown) core_.shown();
}

HCURSOR GradientButtonControl::ucCursor() {
  return core_.mousePointer() == 99 ? LoadCursorW(nullptr, IDC_HAND) : nullptr;
}

// Properties read before the window existed asked for the routing; it is
// made now.
void GradientButtonControl::ucCreated() {
  if (!routingWanted_) return;
  routingWanted_ = false;
  if (!startRouting()) core_.routingFailed();
}

bool GradientButtonControl::startRouting() {
  if (!hwnd_) {
    routingWanted_ = true;
    return true;
  }
  // Properties read again on a live button keep the routing it has.
  if (routes_.routes(reinterpret_cast<std::uintptr_t>(hwnd_))) return true;
  if (!wr_Subclass(hwnd_, 0)) return false;
  wr_WatchMsg(hwnd_, WM_MOUSEMOVE, RoutingTable::kAfter);
  wr_WatchMsg(hwnd_, WM_MOUSELEAVE, RoutingTable::kAfter);
  return true;
}

void GradientButtonControl::trackLeave() {
  if (!core_.trackingAvailable() || !hwnd_) return;
  TRACKMOUSEEVENT request{};
  request.cbSize = sizeof(request);
  request.dwFlags = TME_LEAVE;
  request.hwndTrack = hwnd_;
  request.dwHoverTime = 0;
  if (core_.useSystemTrack()) {
    TrackMouseEvent(&request);
    return;
  }
  using Track = BOOL(WINAPI*)(LPTRACKMOUSEEVENT);
  if (HMODULE cc = GetModuleHandleW(L"comctl32.dll"))
    if (auto track = reinterpret_cast<Track>(reinterpret_cast<void*>(GetProcAddress(cc, "_TrackMouseEvent"))))
      track(&request);
}

// --- the routing layer ---------------------------------------------------------

bool GradientButtonControl::wr_Subclass(HWND window, std::int32_t userValue) {
  if (!IsWindow(window)) {
    reportError(L"wr_Subclass", L"Invalid window handle");
    return false;
  }
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) {
    reportError(L"wr_Subclass", L"Window handle belongs to another process");
    return false;
  }
  auto block = routes_.add(reinterpret_cast<std::uintptr_t>(window), userValue);
  if (!block) return false;
  auto* route = new Route{this, block};
  WNDPROC old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  if (!SetWindowSubclass(window, routeProc, kRouteId, reinterpret_cast<DWORD_PTR>(route))) {
    reportError(L"wr_Subclass", L"SetWindowLong failed, error #" + std::to_wstring(GetLastError()));
    routes_.drop(reinterpret_cast<std::uintptr_t>(window));
    delete route;
    return false;
  }
  oldProcs()[window] = old;
  return true;
}

void GradientButtonControl::wr_WatchMsg(HWND window, std::int32_t msg, int when) {
  routes_.watch(reinterpret_cast<std::uintptr_t>(window), msg, when);
}

void GradientButtonControl::wr_UnwatchMsg(HWND window, std::int32_t msg, int when) {
  routes_.unwatch(reinterpret_cast<std::uintptr_t>(window), msg, when);
}

LRESULT GradientButtonControl::wr_CallOldProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = oldProcs().find(window);
  if (it == oldProcs().end() || !routes_.started()) return 0;
  return CallWindowProcW(it->second, window, msg, wp, lp);
}

std::int32_t GradientButtonControl::wr_UserParam(HWND window) {
  return routes_.userParam(reinterpret_cast<std::uintptr_t>(window));
}

void GradientButtonControl::wr_UnSubclass(HWND window) { routes_.unsubclass(reinterpret_cast<std::uintptr_t>(window)); }

void GradientButtonControl::wr_ReleaseAll() {
  if (routes_.started()) routes_.releaseAll();
}

// Before-callbacks, the old procedure unless one of them handled the
// message, after-callbacks; the old procedure goes back only when no call
// of it is in progress.
LRESULT CALLBACK GradientButtonControl::routeProc(HWND window, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                                  DWORD_PTR data) {
  auto* route = reinterpret_cast<Route*>(data);
  RoutingTable::Block& block = *route->block;
  bool handled = false;
  LRESULT result = 0;
  auto number = static_cast<std::int32_t>(msg);
  if (block.before.holds(number)) route->owner->wrOnMessage(true, handled, result, window, msg, wp, lp, block.userValue);
  if (handled) return result;
  ++block.nesting;
  result = DefSubclassProc(window, msg, wp, lp);
  --block.nesting;
  if (block.after.holds(number)) route->owner->wrOnMessage(false, handled, result, window, msg, wp, lp, block.userValue);
  if ((block.release && block.nesting == 0) || msg == WM_NCDESTROY) {
    // A window that goes while it is routed leaves the table too: its handle
    // may come back as another window's. (A released one has left it.)
    if (!block.release) route->owner->routes_.drop(reinterpret_cast<std::uintptr_t>(window));
    RemoveWindowSubclass(window, routeProc, id);
    oldProcs().erase(window);
    delete route;
  }
  return result;
}

void GradientButtonControl::wrOnMessage(bool before, bool& handled, LRESULT& result, HWND window, UINT msg, WPARAM wp,
                                        LPARAM lp, std::int32_t& userValue) {
  if (msg == WM_MOUSEMOVE)
    core_.routedMouseMove(static_cast<std::uintptr_t>(wp), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  else if (msg == WM_MOUSELEAVE)
    core_.routedMouseLeave();
}

// --- the button's hooks -------------------------------------------------------

void GradientButtonControl::Core::notice(std::wstring_view name) { owner_.takeNotice(name, caption(), font()); }

std::optional<std::uint32_t> GradientButtonControl::Core::hostBackColour() const {
  if (!owner_.form()) return std::nullopt;
  return resolveColour(owner_.form()->BackColor);
}

std::pair<int, int> GradientButtonControl::Core::measureText(std::wstring_view text, const FontSpec& font) const {
  return lineSize(text, font);
}

void GradientButtonControl::Core::drawText(PixelCanvas& canvas, std::wstring_view text, const FontSpec& font, int x,
                                           int y, std::uint32_t colour, bool disabled) {
  canvas_win32::drawLine(canvas, fontHandle(font), text, x, y, colour, disabled);
}

void GradientButtonControl::Core::applyShape(const ShapeMask& shape) {
  HWND hwnd = owner_.hwnd_;
  if (!hwnd) return;
  if (shape.empty()) {
    SetWindowRgn(hwnd, nullptr, TRUE);
    return;
  }
  HRGN region = canvas_win32::regionFrom(shape.width(), shape.height(),
                                         [&](int x, int y) { return shape.contains(x, y); });
  owner_.setShape(region);
}

void GradientButtonControl::Core::presentNow() { owner_.repaintNow(); }

bool GradientButtonControl::Core::systemHasTrackMouseEvent() const { return exports(L"user32.dll", "TrackMouseEvent"); }

bool GradientButtonControl::Core::commonControlsHaveTrackMouseEvent() const {
  return exports(L"comctl32.dll", "_TrackMouseEvent");
}

}  // namespace forms
