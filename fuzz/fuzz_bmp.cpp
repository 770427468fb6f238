// The BMP reader.
#include <cstddef>
#include <cstdint>

#include "suitehub/imaging/cBMPparser.h"

// Feeds the raw input to the BMP parser and ignores its result, since rejected input is no
// failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  imaging::cAlphaDIB dib;
  imaging::cBMPparser().LoadStream(std::as_bytes(std::span(data, size)), dib);
  return 0;
}
