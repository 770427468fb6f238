#pragma once
// Colours, fonts and pictures as Windows objects.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "common/PropertyBag.h"

namespace forms {

// 0x00BBGGRR, or 0x800000nn for system colour nn (as COLOR_BTNFACE).
using Colour = std::uint32_t;
inline constexpr Colour kSystemColour = 0x80000000u;
inline constexpr Colour systemColour(int index) { return kSystemColour | static_cast<Colour>(index); }
COLORREF resolveColour(Colour c);

// The header of a 32-bit top-down DIB of that size.
BITMAPINFO topDownInfo(int w, int h);
// DIB pixels are 0x00RRGGBB; our colours are 0x00BBGGRR.
inline std::uint32_t swapRedBlue(std::uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// The one back buffer that windows paint in, at least w x h pixels (all
// painting happens on the window thread, one paint at a time); nullptr when
// no bitmap of that size can be made. Callers save and restore its state.
HDC backBuffer(int w, int h);

// The paint messages of a window that draws all of its client area itself:
// the background is never erased first, and WM_PRINTCLIENT and WM_PAINT
// both draw through `paint`. True, with the message's result, when `msg`
// was one of them.
bool paintMessage(HWND hwnd, UINT msg, WPARAM wp, const std::function<void(HDC)>& paint, LRESULT& result);

// Fonts are made once per spec and kept for the life of the program.
HFONT fontHandle(const FontSpec& spec);

// A bitmap made from the picture's pixels (the caller deletes it).
HBITMAP makeBitmap(const PictureData& picture);
// Reads a picture file that the system picture loader understands (BMP,
// ICO); nullptr when the file is missing or damaged.
Picture loadPicture(const wchar_t* path);
// A mouse pointer from a cursor file (.cur, .ani); nullptr when the file is
// missing or damaged. It lives as long as the program.
HCURSOR loadCursorFile(const std::wstring& path);
// The pixels of a bitmap or icon handle.
Picture pictureFromBitmap(HBITMAP bitmap);
Picture pictureFromIcon(HICON icon);
// Draws a picture with its top-left corner at x, y, honouring icon opacity.
void drawPicture(HDC dc, const PictureData& picture, int x, int y, int w = -1, int h = -1);

}  // namespace forms
