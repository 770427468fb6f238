#pragma once
// Hands a cAlphaDIB to GDI: as a 32-bit bottom-up DIB section, drawn with
// per-pixel alpha and a constant opacity, and read back from a bitmap.

#include <windows.h>

#include "suitehub/imaging/cAlphaDIB.h"

namespace imaging {

// A DIB section holding a copy of the picture's pixels; null when empty.
HBITMAP CreateSection(const cAlphaDIB& dib);

// Reads any bitmap back as 32-bit pixels (alpha bytes as GDI leaves them).
bool ReadBitmap(HBITMAP bitmap, cAlphaDIB& dib);

// The picture as GDI draws it, with its section selected into a memory
// context for as long as the object lives (the ManageOwnDC form).
class AlphaDIBSection {
 public:
  explicit AlphaDIBSection(const cAlphaDIB& dib);
  ~AlphaDIBSection();
  AlphaDIBSection(const AlphaDIBSection&) = delete;
  AlphaDIBSection& operator=(const AlphaDIBSection&) = delete;

  HBITMAP Handle() const { return bitmap_; }
  HDC dc() const { return dc_; }

  // Draws at (x, y) in dX x dY (below 1: the picture's own size, written
  // back to dX). Opacity 0 draws nothing; otherwise its absolute value
  // modulo 100 is the percentage, 0 meaning 100. True when drawn.
  bool Render(HDC destination, int x = 0, int y = 0, int* dX = nullptr, int dY = 0, int opacity = 100);

 private:
  const cAlphaDIB& dib_;
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// True on Windows 95, 98 and Me, which cannot blend per-pixel alpha and
// get a plain stretched copy instead.
bool SystemLacksAlphaBlend();

}  // namespace imaging
