#pragma once
// Bridges between the portable pixel images of the owner-drawn buttons and
// the screen: text drawn by the system into an image, an image on a device
// context, and a window region made from a pixel mask.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/PixelCanvas.h"

namespace canvas_win32 {

// The size of one line of text; "&" marks an access key and is not shown.
SIZE measureLine(HFONT font, std::wstring_view text);
// One line of text with its top-left corner at x, y, on a transparent
// background, the access key underlined. Embossed: the system's disabled
// look (a light copy one pixel down and right under a grey one).
void drawLine(PixelCanvas& canvas, HFONT font, std::wstring_view text, int x, int y, std::uint32_t colour,
              bool embossed = false);
// The text is drawn by the system into a copy of the image, which then
// comes back with the text on it: `draw` gets a device context holding the
// image, with the font chosen and a transparent background.
void drawText(PixelCanvas& canvas, HFONT font, const std::function<void(HDC)>& draw);
// Copies the image to the device context at 0, 0.
void present(HDC dc, const PixelCanvas& image);
// The region of the pixels for which `inside` holds, built row by row from runs.
HRGN regionFrom(int width, int height, const std::function<bool(int, int)>& inside);

}  // namespace canvas_win32
