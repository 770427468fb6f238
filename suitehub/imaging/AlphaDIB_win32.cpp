/*
 * Copies a picture's pixels into a 32-bit GDI section, blends that section onto a device context,
 * and reads bitmaps back into a picture. The pixel copy is made once, in the constructor, so later
 * changes to the source's pixels are not drawn. Size and alpha flag are still read from the source
 * at each Render, so the source must outlive the section object.
 */
#include "suitehub/imaging/AlphaDIB_win32.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace imaging {
namespace {

BITMAPINFO header32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: bottom row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = DWORD(width) * DWORD(height) * 4;
  return info;
}

}  // namespace

bool SystemLacksAlphaBlend() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // If the query fails, the answer is false and Render goes on to AlphaBlend.
  if (!GetVersionExW(&version)) return false;
#pragma GCC diagnostic pop
  return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

HBITMAP CreateSection(const cAlphaDIB& dib) {
  if (!dib.Handle()) return nullptr;
  BITMAPINFO info = header32(dib.Width(), dib.Height());
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  // A 32-bit row is width * 4 bytes and needs no padding, so one block copy moves the whole
  // picture.
  std::memcpy(bits, dib.BitsPointer(), dib.pixels().size());
  return bitmap;
}

bool ReadBitmap(HBITMAP bitmap, cAlphaDIB& dib) {
  BITMAP facts{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(facts), &facts)) return false;
  if (!dib.InitializeDIB(facts.bmWidth, facts.bmHeight)) return false;
  BITMAPINFO info = header32(dib.Width(), dib.Height());
  HDC screen = GetDC(nullptr);
  int rows = GetDIBits(screen, bitmap, 0, UINT(dib.Height()), dib.BitsPointer(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // A short read discards the half-filled picture.
  if (rows != dib.Height()) {
    dib.DestroyDIB();
    return false;
  }
  return true;
}

AlphaDIBSection::AlphaDIBSection(const cAlphaDIB& dib) : dib_(dib) {
  bitmap_ = CreateSection(dib);
  if (!bitmap_) return;
  dc_ = CreateCompatibleDC(nullptr);
  if (dc_) previous_ = SelectObject(dc_, bitmap_);
}

AlphaDIBSection::~AlphaDIBSection() {
  if (dc_) {
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // first.
    if (previous_) SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

bool AlphaDIBSection::Render(HDC destination, int x, int y, int* dX, int dY, int opacity) {
  if (!dc_ || !destination) return false;
  int constantAlpha = BlendConstantAlpha(opacity);
  if (constantAlpha == 0) return true;
  int width = dX ? *dX : 0;
  // With *dX at 0 and a picture 64 wide, it draws 64 wide and stores 64 in *dX.
  if (width < 1) {
    width = dib_.Width();
    if (dX) *dX = width;
  }
  if (dY < 1) dY = dib_.Height();
  if (SystemLacksAlphaBlend())
    return StretchBlt(destination, x, y, width, dY, dc_, 0, 0, dib_.Width(), dib_.Height(), SRCCOPY) != FALSE;
  BLENDFUNCTION blend{};
  blend.BlendOp = AC_SRC_OVER;
  blend.SourceConstantAlpha = BYTE(constantAlpha);
  // Without the flag, only the constant opacity counts.
  blend.AlphaFormat = dib_.Alpha() ? AC_SRC_ALPHA : 0;
  int oldMode = SetStretchBltMode(destination, HALFTONE);
  BOOL ok = AlphaBlend(destination, x, y, width, dY, dc_, 0, 0, dib_.Width(), dib_.Height(), blend);
  SetStretchBltMode(destination, oldMode);
  return ok != FALSE;
}

}  // namespace imaging
