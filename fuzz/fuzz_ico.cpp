// The ICO and CUR reader, asked for a few sizes.
#include <cstddef>
#include <cstdint>

#include "suitehub/imaging/cICOparser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bytes = std::as_bytes(std::span(data, size));
  for (int want : {0, 16, 256}) {
    imaging::cAlphaDIB dib;
    imaging::cICOparser().LoadStream(bytes, want, want, dib);
  }
  return 0;
}
