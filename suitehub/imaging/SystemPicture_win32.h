#pragma once
// The OLE picture loader as the last decoder of the picture loader: JPEG,
// Windows and enhanced metafiles, compressed bitmaps and the like.

#include <span>

#include "suitehub/imaging/cAlphaDIB.h"

namespace imaging {

// Decodes `data` with the system's picture loader into `dib`. Metafiles
// become transparent where they draw nothing; 32-bit bitmaps go through
// the alpha analysis; everything else is opaque.
bool LoadWithSystemPictureLoader(std::span<const std::byte> data, cAlphaDIB& dib, int bitCount);

// Makes it the BMP reader's fallback for every load of the program.
void InstallSystemPictureLoader();

// What a program calls once at start: GDI+ and zlib.dll for PNG, and the
// system's picture loader for everything else.
void InstallWindowsDecoders();

}  // namespace imaging
