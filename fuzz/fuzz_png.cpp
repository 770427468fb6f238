// The PNG reader's own walk, with and without CRC checks.
#include <cstddef>
#include <cstdint>

#include "suitehub/imaging/cPNGparser.h"

namespace {
std::uint32_t crc(std::span<const std::byte> b) {
  std::uint32_t c = 0xFFFFFFFF;
  for (auto v : b) {
    c ^= std::to_integer<std::uint32_t>(v);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320 & (0 - (c & 1)));
  }
  return ~c;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bytes = std::as_bytes(std::span(data, size));
  // Half of the inputs with CRC checks: a picture near the size limit
  // takes seconds under the sanitizers, so each input is decoded once.
  imaging::PngLibraries libraries;
  if (size & 1) libraries.crc32 = crc;
  imaging::cAlphaDIB dib;
  imaging::DecodePngOwn(bytes, dib, libraries);
  return 0;
}
