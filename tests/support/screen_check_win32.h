#pragma once
// What the screen shows against what a window draws itself. A window whose
// own image is right can still reach the display as a black or stale
// rectangle; only a capture of the display itself shows that, so window
// tests compare the two:
//
//   testing_support::expectScreenMatchesWindow(form.hwnd(), L"backup_list");
//
// The window's own image is made the way the system prints a window
// (WM_PRINT: background and client area) for the window and for each
// visible child at its place, clipped to its parents; captions, frames and
// borders, which the system draws, are left out of the comparison. The
// display is read in the window's rectangle, leaving out what lies off the
// screen or under other visible top-level windows above it. Pixels whose colours differ by
// more than a few steps count as differing; a small share of them (a
// blinking caret, a focus rectangle drawn on its own) is tolerated. On a
// mismatch both images are saved among the artifacts as
// <name>_screen.bmp and <name>_window.bmp and the failure says which share
// of the pixels differs.
//
// Only windows of the calling process can be printed this way.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/screenshot_win32.h"

namespace testing_support {

namespace screen_check {

// Colour steps (of 255, in any one channel) under which two pixels count as
// the same.
constexpr int kChannelTolerance = 24;
// Share of differing pixels under which the screen matches the window.
constexpr double kDifferingTolerance = 0.01;
// How long the display may take to catch up with pending paints.
constexpr DWORD kSettleMs = 2000;

// One window's client area printed by itself (background, then client)
// over `beneath`, what its parents show there: a control that leaves parts
// of itself unpainted shows them.
inline Shot printClient(HWND hwnd, const Shot& beneath) {
  DibCanvas canvas(beneath.width, beneath.height);
  canvas.load(beneath);
  SendMessageW(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
  return canvas.shot();
}

// The window's own image: its client area with the client areas of its
// visible children on top, each clipped to its parents. Frames, captions
// and borders are the system's to draw and cannot be printed alike, so
// `known` marks the pixels that the image holds.
struct OwnImage {
  Shot image;
  std::vector<bool> known;
};

// Prints `hwnd`'s client area and its visible children into `own`, whose
// top-left corner is the screen point `origin`; nothing lands outside
// `clip` (screen coordinates).
inline void printTree(HWND hwnd, OwnImage& own, POINT origin, RECT clip) {
  RECT wr, client;
  GetWindowRect(hwnd, &wr);
  GetClientRect(hwnd, &client);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  RECT frame, inside;
  if (!IntersectRect(&frame, &wr, &clip)) return;
  bool hasClient = IntersectRect(&inside, &client, &clip);
  Shot drawn;
  if (hasClient) {
    Shot beneath;
    beneath.width = client.right - client.left;
    beneath.height = client.bottom - client.top;
    beneath.pixels.assign(static_cast<size_t>(beneath.width) * beneath.height, 0x808080);
    for (int y = inside.top; y < inside.bottom; ++y)
      for (int x = inside.left; x < inside.right; ++x)
        beneath.pixels[static_cast<size_t>(y - client.top) * beneath.width + (x - client.left)] =
            own.image.pixels[static_cast<size_t>(y - origin.y) * own.image.width + (x - origin.x)];
    drawn = printClient(hwnd, beneath);
  }
  for (int y = frame.top; y < frame.bottom; ++y)
    for (int x = frame.left; x < frame.right; ++x) {
      size_t at = static_cast<size_t>(y - origin.y) * own.image.width + (x - origin.x);
      POINT p{x, y};
      bool isClient = hasClient && PtInRect(&inside, p);
      own.known[at] = isClient;
      if (isClient) own.image.pixels[at] = drawn.at(x - client.left, y - client.top);
    }
  if (!hasClient) return;
  // The bottom of the z-order is drawn first.
  std::vector<HWND> children;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (IsWindowVisible(*it)) printTree(*it, own, origin, inside);
}

inline OwnImage printWindow(HWND hwnd) {
  RECT wr;
  GetWindowRect(hwnd, &wr);
  OwnImage own;
  own.image.width = std::max(0, static_cast<int>(wr.right - wr.left));
  own.image.height = std::max(0, static_cast<int>(wr.bottom - wr.top));
  size_t n = static_cast<size_t>(own.image.width) * own.image.height;
  own.image.pixels.assign(n, 0x808080);
  own.known.assign(n, false);
  printTree(hwnd, own, POINT{wr.left, wr.top}, wr);
  return own;
}

// The part of the window's rectangle that the display can show: on the
// screen and not under a visible top-level window above it. In window
// coordinates; empty when nothing of it shows.
inline HRGN shownPart(HWND hwnd) {
  RECT wr;
  GetWindowRect(hwnd, &wr);
  RECT desk{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
  desk.right = desk.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
  desk.bottom = desk.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  RECT onScreen{};
  IntersectRect(&onScreen, &wr, &desk);
  HRGN shown = CreateRectRgnIndirect(&onScreen);
  HWND top = GetAncestor(hwnd, GA_ROOT);
  for (HWND above = GetWindow(top, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
    if (!IsWindowVisible(above) || IsIconic(above)) continue;
    RECT r;
    GetWindowRect(above, &r);
    HRGN cover = CreateRectRgnIndirect(&r);
    CombineRgn(shown, shown, cover, RGN_DIFF);
    DeleteObject(cover);
  }
  OffsetRgn(shown, -wr.left, -wr.top);
  return shown;
}

inline bool samePixel(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(d) > kChannelTolerance) return false;
  }
  return true;
}

struct Comparison {
  long compared = 0;
  long differing = 0;
  double share() const { return compared ? static_cast<double>(differing) / compared : 0.0; }
  bool matches() const { return compared > 0 && share() <= kDifferingTolerance; }
};

inline Comparison compare(const Shot& screen, const OwnImage& own, HRGN shown) {
  Comparison c;
  const Shot& image = own.image;
  if (screen.width != image.width || screen.height != image.height) return c;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (!own.known[static_cast<size_t>(y) * image.width + x] || !PtInRegion(shown, x, y)) continue;
      ++c.compared;
      if (!samePixel(screen.at(x, y), image.at(x, y))) ++c.differing;
    }
  return c;
}

// Lets pending paints of this thread's windows run, and nothing else.
inline void runPaints(DWORD ms) {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_PAINT);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
}

}  // namespace screen_check

// Expects the display to show, in the window's rectangle, what the window
// and its child controls draw themselves. Pending paints get a moment to
// reach the display first; a mismatch saves <name>_screen.bmp and
// <name>_window.bmp among the artifacts.
inline void expectScreenMatchesWindow(HWND hwnd, const std::wstring& name) {
  using namespace screen_check;
  std::string label(name.begin(), name.end());
  if (!IsWindow(hwnd) || !IsWindowVisible(hwnd)) {
    ADD_FAILURE() << label << ": the window is not shown";
    return;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != GetCurrentProcessId()) {
    ADD_FAILURE() << label << ": only windows of the test's own process can be printed";
    return;
  }
  HDC display = GetDC(nullptr);
  int depth = GetDeviceCaps(display, BITSPIXEL);
  ReleaseDC(nullptr, display);
  if (depth < 24) {
    std::printf("%s: the display has %d bits a pixel; colours are not compared\n", label.c_str(), depth);
    return;
  }
  Shot screen;
  OwnImage own;
  Comparison result;
  DWORD start = GetTickCount();
  for (;;) {
    runPaints(0);
    GdiFlush();
    HRGN shown = shownPart(hwnd);
    own = printWindow(hwnd);
    screen = grab(hwnd);
    result = compare(screen, own, shown);
    DeleteObject(shown);
    if (result.matches() || GetTickCount() - start > kSettleMs) break;
    runPaints(20);
  }
  if (result.compared == 0) {
    ADD_FAILURE() << label << ": no part of the window shows on the display";
    return;
  }
  if (result.matches()) return;
  std::wstring folder = artifactsFolder();
  saveBmp(screen, folder + L"\\" + name + L"_screen.bmp");
  saveBmp(own.image, folder + L"\\" + name + L"_window.bmp");
  ADD_FAILURE() << label << ": the display differs from the window's own image in " << result.differing << " of "
                << result.compared << " pixels (" << 100.0 * result.share() << "%); see " << label
                << "_screen.bmp and " << label << "_window.bmp among the artifacts";
}

}  // namespace testing_support
