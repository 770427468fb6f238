// GDI+ as the yardstick on Windows, where the benchmark has no libpng. The
// picture is written with zlib: each row with the Up filter (the first
// with none), in chunks of 8 KiB as libpng writes them.
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "Yardstick.h"
#include "suitehub/imaging/PngLibraries_win32.h"
#include "suitehub/imaging/cAlphaDIB.h"

namespace yardstick {
namespace {

// PNG stores its integers with the high byte first: 13 becomes 0, 0, 0, 13.
void put32(std::vector<std::byte>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::byte(v >> shift));
}

// Appends length, type, data and checksum. The checksum covers type and data but not the length,
// so start is taken after the length is written. The data may be null when the length is 0, as for
// IEND.
void chunk(std::vector<std::byte>& out, const char* type, const std::byte* data, std::size_t length) {
  put32(out, std::uint32_t(length));
  std::size_t start = out.size();
  for (int i = 0; i < 4; ++i) out.push_back(std::byte(type[i]));
  out.insert(out.end(), data, data + length);
  put32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(&out[start]), uInt(out.size() - start))));
}

}  // namespace

const char* const kName = "GDI+ (libpng in Wine)";

std::vector<std::byte> WritePng(const std::vector<std::uint8_t>& rgba, int side) {
  const std::size_t rowBytes = std::size_t(side) * 4;
  std::vector<std::uint8_t> raw(std::size_t(side) * (rowBytes + 1));
  for (int y = 0; y < side; ++y) {
    std::uint8_t* out = &raw[std::size_t(y) * (rowBytes + 1)];
    const std::uint8_t* row = &rgba[std::size_t(y) * rowBytes];
    // Filter type 2 is Up and 0 is None; the first row has no row above to subtract. Differences
    // wrap modulo 256: 3 under 5 is stored as 254, and the decoder's 254 + 5 wraps back to 3.
    out[0] = y ? 2 : 0;
    for (std::size_t i = 0; i < rowBytes; ++i) out[1 + i] = std::uint8_t(row[i] - (y ? row[i - rowBytes] : 0));
  }
  // Starts as the worst-case room; compress2 then lowers it to the bytes written. The vector keeps
  // its larger size, so the chunk loop below must go by packedSize.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<std::byte> packed(packedSize);
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK)
    return {};
  static constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  std::vector<std::byte> png(reinterpret_cast<const std::byte*>(kSignature),
                             reinterpret_cast<const std::byte*>(kSignature) + 8);
  std::byte header[13] = {};
  // Width and height are the same number: 4096 gives 0, 0, 16, 0 twice. The last three header
  // bytes stay 0: standard compression and filtering, no interlacing.
  for (int i = 0; i < 4; ++i) header[i] = header[4 + i] = std::byte(std::uint32_t(side) >> (24 - 8 * i));
  header[8] = std::byte(8);  // bit depth
  header[9] = std::byte(6);  // RGBA
  chunk(png, "IHDR", header, 13);
  // The last chunk takes the rest: 20,000 bytes become 8192, 8192 and 3616.
  for (std::size_t pos = 0; pos < packedSize; pos += 8192)
    chunk(png, "IDAT", packed.data() + pos, std::min<std::size_t>(8192, packedSize - pos));
  chunk(png, "IEND", nullptr, 0);
  return png;
}

bool Decode(std::span<const std::byte> png, int side) {
  // Bound once, on the first call. That cost falls into the first timed round only, and the caller
  // keeps the best of five.
  static imaging::PngLibraries gdiplus = [] {
    imaging::PngLibraries libraries;
    imaging::BindGdiplus(libraries);
    return libraries;
  }();
  imaging::cAlphaDIB dib;
  return gdiplus.platformDecode && gdiplus.platformDecode(png, dib) && dib.Width() == side;
}

}  // namespace yardstick
