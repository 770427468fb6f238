#pragma once
// PNG pictures into cAlphaDIB. A load offers the picture first to the
// platform decoder (GDI+ on Windows), then walks the chunks itself, with
// zlib's crc32 and uncompress when the program folder's zlib.dll has them
// and our own inflater otherwise.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "suitehub/imaging/cAlphaDIB.h"

namespace imaging {

// Optional decoders found at run time. Empty members are simply not there.
struct PngLibraries {
  // Decodes a whole PNG into the bitmap; true when a picture resulted.
  std::function<bool(std::span<const std::byte> png, cAlphaDIB& dib)> platformDecode;
  // zlib's crc32 over the bytes, started from 0.
  std::function<std::uint32_t(std::span<const std::byte> bytes)> crc32;
  // zlib's uncompress: true on success, with `produced` the bytes written.
  std::function<bool(std::span<std::byte> out, std::span<const std::byte> zlibStream, std::size_t& produced)>
      uncompress;
};

// The libraries every PNG load uses. Empty until the program installs them.
PngLibraries& pngLibraries();

class cPNGparser {
 public:
  // True when the bytes are PNG (they begin with its signature); a picture
  // resulted only when dib.Handle() is non-zero afterwards.
  bool LoadStream(std::span<const std::byte> png, cAlphaDIB& dib);
  bool LoadFile(std::wstring_view fileName, cAlphaDIB& dib);
};

// The chunk walk and decode alone, without the platform decoder: what a
// load falls back to. Exposed for tests.
bool DecodePngOwn(std::span<const std::byte> png, cAlphaDIB& dib, const PngLibraries& libraries);

}  // namespace imaging
