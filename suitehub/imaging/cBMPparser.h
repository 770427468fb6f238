#pragma once
// Windows bitmaps (BMP files) into cAlphaDIB, and the device-independent
// bitmap decoding that icon entries share with them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "suitehub/imaging/cAlphaDIB.h"
#include "suitehub/imaging/modParsers.h"

namespace imaging {

// Where the parts of one device-independent bitmap lie in the input.
struct DibLayout {
  std::int32_t width = 0, height = 0;  // both positive
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;       // 0 none, 3 bit fields
  std::uint64_t pixelPos = 0;
  std::uint64_t palettePos = 0;
  std::uint32_t paletteEntries = 0;
  int paletteEntrySize = 4;            // 3 in the old OS/2 header
  std::uint32_t masks[4] = {};         // red, green, blue, alpha for bit fields
};

// Reads the header of the bitmap at `headerPos` (BITMAPCOREHEADER or
// BITMAPINFOHEADER and its later versions) into `layout`; the pixel
// position is left to the caller. False when the header is unusable.
bool ReadDibHeader(ByteView v, std::uint64_t headerPos, DibLayout& layout);

// Writes the pixels into `dib`, which already has the layout's size.
// Colours go in as they stand; the alpha byte is the stored one for 32-bit
// pixels (0 without an alpha mask in bit fields) and 255 for the others.
// False when the pixel data or the colour table lie outside the input, or
// the depth or compression is not one we decode.
bool DecodeDibPixels(ByteView v, const DibLayout& layout, cAlphaDIB& dib);

// The system's picture loader (on Windows, the OLE picture loader): decodes
// what our readers do not, such as JPEG, metafiles and run-length
// compressed bitmaps, into `dib`. `bitCount` is the bitmap header's depth,
// or 0 when the data are no bitmap file. Empty until a program installs it.
using SystemPictureLoader = std::function<bool(std::span<const std::byte> data, cAlphaDIB& dib, int bitCount)>;
SystemPictureLoader& systemPictureLoader();

class cBMPparser {
 public:
  // Decodes uncompressed bitmaps itself and hands any other data to the
  // system's picture loader. True when `dib` holds a picture at the end.
  bool LoadStream(std::span<const std::byte> bmp, cAlphaDIB& dib);
};

}  // namespace imaging
