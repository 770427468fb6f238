/*
 * Carries colours, fonts and pictures between the program's own data and GDI, and gives windows a
 * common way to paint. Picture pixels are kept as 0x00BBGGRR with the top row first, so wherever
 * they cross into or out of a DIB they pass through topDownInfo and swapRedBlue. Loading goes from
 * file to handle to copied pixels, after which the handle is destroyed and the picture holds no
 * GDI object. The font cache and the back buffer are statics without a lock, so they rely on being
 * used from one thread.
 */
#include "forms/Graphics.h"

#include <algorithm>
#include <map>

#include "common/Twips.h"

namespace forms {

// With the system bit set, the low byte is the index: 0x8000000F asks for GetSysColor(15), the
// button face.
COLORREF resolveColour(Colour c) {
  if (c & kSystemColour) return GetSysColor(static_cast<int>(c & 0xFF));
  return c & 0xFFFFFF;
}

// Equal specs share one handle from the map, so a caller must not delete what it gets.
HFONT fontHandle(const FontSpec& spec) {
  static std::map<FontSpec, HFONT> fonts;
  auto it = fonts.find(spec);
  if (it != fonts.end()) return it->second;
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  LOGFONTW lf{};
  // A negative height asks for the height of the characters, not of the whole line cell: 12 points
  // at 96 dpi give -16.
  lf.lfHeight = -Twips::roundHalfEven(spec.size * dpi / 72.0);
  lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = spec.italic;
  lf.lfUnderline = spec.underline;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Cuts a longer face name to 31 characters and the terminator.
  lstrcpynW(lf.lfFaceName, spec.name.c_str(), LF_FACESIZE);
  HFONT font = CreateFontIndirectW(&lf);
  fonts.emplace(spec, font);
  return font;
}

namespace {

// GetDIBits converts a bitmap of another depth to 32 bits here. At four bytes a pixel the rows
// need no padding, so w * h elements hold them exactly.
std::vector<std::uint32_t> readBits(HDC dc, HBITMAP bitmap, int w, int h) {
  std::vector<std::uint32_t> bits(static_cast<size_t>(w) * h);
  BITMAPINFO bi = topDownInfo(w, h);
  GetDIBits(dc, bitmap, 0, h, bits.data(), &bi, DIB_RGB_COLORS);
  return bits;
}

// The back buffer grows to the largest area painted and stays: making a
// buffer the size of the window for each paint cost more than the painting
// itself.
class BackBuffer {
 public:
  // Each side grows by itself and never shrinks: 800 x 600 followed by 600 x 900 makes a buffer of
  // 800 x 900.
  HDC take(int w, int h) {
    if (w > w_ || h > h_) {
      // GDI does not delete a bitmap that is still selected into a DC, so the DC gets its first
      // one back beforehand.
      if (bitmap_) SelectObject(dc_, old_), DeleteObject(bitmap_), bitmap_ = nullptr;
      if (!dc_) dc_ = CreateCompatibleDC(nullptr);
      w_ = std::max(w, w_), h_ = std::max(h, h_);
      BITMAPINFO info = topDownInfo(w_, h_);
      void* bits = nullptr;
      bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      if (!bitmap_) {
        // Forgetting the size makes the next call try again instead of returning a DC without its
        // bitmap.
        w_ = h_ = 0;
        return nullptr;
      }
      old_ = SelectObject(dc_, bitmap_);
    }
    return dc_;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  int w_ = 0, h_ = 0;
};

}  // namespace

// What an earlier paint drew can still be in the buffer, so a caller must cover every pixel it
// copies out.
HDC backBuffer(int w, int h) {
  static BackBuffer buffer;
  return buffer.take(w, h);
}

bool paintMessage(HWND hwnd, UINT msg, WPARAM wp, const std::function<void(HDC)>& paint, LRESULT& result) {
  switch (msg) {
    case WM_ERASEBKGND:
      // A nonzero result tells Windows that the background is dealt with.
      result = 1;
      return true;
    case WM_PRINTCLIENT:
      // The sender passes its DC in wParam, perhaps with a moved origin and a clip, as
      // paintParentBeneath does; `paint` has to draw within those.
      paint(reinterpret_cast<HDC>(wp));
      result = 0;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also marks the window as up to date; without it WM_PAINT would keep coming.
      HDC dc = BeginPaint(hwnd, &ps);
      paint(dc);
      EndPaint(hwnd, &ps);
      result = 0;
      return true;
    }
  }
  return false;
}

BITMAPINFO topDownInfo(int w, int h) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = w;
  // The minus sign puts the top row first in memory; a positive height would turn pictures upside
  // down.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

HBITMAP makeBitmap(const PictureData& picture) {
  BITMAPINFO bi = topDownInfo(picture.width, picture.height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  auto* out = static_cast<std::uint32_t*>(bits);
  // The loop runs over the pixels, not the bitmap, so a picture must not hold more than width x
  // height of them.
  for (size_t i = 0; i < picture.pixels.size(); ++i) out[i] = swapRedBlue(picture.pixels[i]);
  return bitmap;
}

Picture pictureFromBitmap(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight == 0) return nullptr;
  auto p = std::make_shared<PictureData>();
  p->type = PictureData::Bitmap;
  p->width = bm.bmWidth;
  p->height = std::abs(bm.bmHeight);
  HDC screen = GetDC(nullptr);
  p->pixels = readBits(screen, bitmap, p->width, p->height);
  ReleaseDC(nullptr, screen);
  // The unused top byte is cleared. `opaque` stays empty, which drawPicture takes to mean that
  // every pixel is drawn.
  for (auto& px : p->pixels) px = swapRedBlue(px) & 0xFFFFFF;
  return p;
}

Picture pictureFromIcon(HICON icon) {
  ICONINFO info{};
  // GetIconInfo hands out copies of the icon's bitmaps, which are deleted at the end of this
  // function.
  if (!icon || !GetIconInfo(icon, &info)) return nullptr;
  BITMAP bm{};
  GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
  // A black and white icon has no colour bitmap; its mask holds two halves, one above the other,
  // so a 32 x 64 mask means a 32 x 32 icon.
  int w = bm.bmWidth, h = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
  auto p = std::make_shared<PictureData>();
  p->type = PictureData::Icon;
  p->width = w;
  p->height = h;
  // Draw the icon once on black and once on white: where the two differ the
  // icon lets the background through.
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi = topDownInfo(w, h);
  void* bitsBlack = nullptr;
  void* bitsWhite = nullptr;
  HBITMAP black = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bitsBlack, nullptr, 0);
  HBITMAP white = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bitsWhite, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, black);
  RECT rc{0, 0, w, h};
  FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  DrawIconEx(mem, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
  SelectObject(mem, white);
  FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(mem, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
  // GDI may still be holding back drawing calls; they must be finished before the pixels are read
  // through the pointers.
  GdiFlush();
  auto* b = static_cast<std::uint32_t*>(bitsBlack);
  auto* wt = static_cast<std::uint32_t*>(bitsWhite);
  p->pixels.resize(static_cast<size_t>(w) * h);
  p->opaque.resize(p->pixels.size());
  for (size_t i = 0; i < p->pixels.size(); ++i) {
    // A solid red pixel reads FF0000 on both and is opaque; a clear one reads 000000 and FFFFFF
    // and is not. A half-transparent pixel differs too, so it counts as clear.
    p->opaque[i] = (b[i] & 0xFFFFFF) == (wt[i] & 0xFFFFFF) ? 1 : 0;
    p->pixels[i] = swapRedBlue(b[i]) & 0xFFFFFF;
  }
  SelectObject(mem, old);
  DeleteObject(black);
  DeleteObject(white);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return p;
}

Picture loadPicture(const wchar_t* path) {
  std::wstring p = path ? path : L"";
  auto dot = p.find_last_of(L'.');
  std::wstring ext = dot == std::wstring::npos ? L"" : p.substr(dot);
  // Lowers the extension in place, so that ".ICO" is recognised as well.
  CharLowerW(ext.data());
  if (ext == L".ico" || ext == L".cur") {
    HICON icon = static_cast<HICON>(
        LoadImageW(nullptr, p.c_str(), ext == L".ico" ? IMAGE_ICON : IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
    // A failed load needs no check of its own: pictureFromIcon, like pictureFromBitmap below,
    // answers a null handle with nullptr.
    Picture pic = pictureFromIcon(icon);
    if (icon) DestroyIcon(icon);
    return pic;
  }
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, p.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  Picture pic = pictureFromBitmap(bitmap);
  if (bitmap) DeleteObject(bitmap);
  return pic;
}

void drawPicture(HDC dc, const PictureData& picture, int x, int y, int w, int h) {
  if (w < 0) w = picture.width;
  if (h < 0) h = picture.height;
  if (picture.width <= 0 || picture.height <= 0) return;
  if (picture.opaque.empty()) {
    BITMAPINFO bi = topDownInfo(picture.width, picture.height);
    std::vector<std::uint32_t> bits(picture.pixels.size());
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = swapRedBlue(picture.pixels[i]);
    StretchDIBits(dc, x, y, w, h, 0, 0, picture.width, picture.height, bits.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
    return;
  }
  // An icon: only its opaque pixels are set.
  for (int row = 0; row < std::min(h, picture.height); ++row)
    for (int col = 0; col < std::min(w, picture.width); ++col) {
      // w and h only cut an icon off, they do not scale it: at w = 16 a 32-pixel icon shows its
      // left 16 columns.
      size_t i = static_cast<size_t>(row) * picture.width + col;
      // SetPixelV takes a COLORREF, which has the picture's own byte order, so nothing is swapped
      // here.
      if (picture.opaque[i]) SetPixelV(dc, x + col, y + row, picture.pixels[i]);
    }
}

}  // namespace forms

namespace forms {

HCURSOR loadCursorFile(const std::wstring& path) {
  if (path.empty()) return nullptr;
  return static_cast<HCURSOR>(LoadImageW(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
}

}  // namespace forms
