#include "forms/CanvasText.h"

#include "forms/Graphics.h"

#include <vector>

namespace canvas_win32 {

using forms::swapRedBlue;

SIZE measureLine(HFONT font, std::wstring_view text) {
  SIZE size{0, 0};
  if (text.empty()) return size;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void drawText(PixelCanvas& canvas, HFONT font, const std::function<void(HDC)>& draw) {
  int w = canvas.width(), h = canvas.height();
  if (w == 0 || h == 0) return;
  BITMAPINFO bi = forms::topDownInfo(w, h);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return;
  auto* px = static_cast<std::uint32_t*>(bits);
  for (size_t i = 0; i < canvas.pixels().size(); ++i) px[i] = swapRedBlue(canvas.pixels()[i]);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldBitmap = SelectObject(dc, dib);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  draw(dc);
  GdiFlush();
  for (size_t i = 0; i < canvas.pixels().size(); ++i) canvas.pixels()[i] = swapRedBlue(px[i]) & 0xFFFFFF;
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  DeleteObject(dib);
}

void drawLine(PixelCanvas& canvas, HFONT font, std::wstring_view text, int x, int y, std::uint32_t colour,
              bool embossed) {
  if (text.empty()) return;
  const int w = canvas.width(), h = canvas.height();
  drawText(canvas, font, [&](HDC dc) {
    auto put = [&](int px0, int py0, COLORREF c) {
      SetTextColor(dc, c);
      RECT r{px0, py0, w + 1000, h + 1000};
      DrawTextW(dc, text.data(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_NOCLIP);
    };
    if (embossed) {
      put(x + 1, y + 1, GetSysColor(COLOR_3DHILIGHT));
      put(x, y, GetSysColor(COLOR_3DSHADOW));
    } else {
      put(x, y, colour & 0xFFFFFF);
    }
  });
}

void present(HDC dc, const PixelCanvas& image) {
  if (image.width() == 0 || image.height() == 0) return;
  BITMAPINFO bi = forms::topDownInfo(image.width(), image.height());
  std::vector<std::uint32_t> bits(image.pixels().size());
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = swapRedBlue(image.pixels()[i]);
  SetDIBitsToDevice(dc, 0, 0, image.width(), image.height(), 0, 0, 0, image.height(), bits.data(), &bi,
                    DIB_RGB_COLORS);
}

HRGN regionFrom(int width, int height, const std::function<bool(int, int)>& inside) {
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (int y = 0; y < height; ++y) {
    int x = 0;
    while (x < width) {
      while (x < width && !inside(x, y)) ++x;
      int start = x;
      while (x < width && inside(x, y)) ++x;
      if (x > start) {
        HRGN run = CreateRectRgn(start, y, x, y + 1);
        CombineRgn(region, region, run, RGN_OR);
        DeleteObject(run);
      }
    }
  }
  return region;
}

}  // namespace canvas_win32
