// The whole loader: every reader in turn, as a picture file reaches it.
#include <cstddef>
#include <cstdint>

#include "suitehub/imaging/cAlphaDIB.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  imaging::cAlphaDIB dib;
  if (dib.LoadPicture_Stream(std::as_bytes(std::span(data, size)), 32, 32, true)) {
    int w = 0, h = 0;
    dib.ScaleImage(256, 256, w, h);
    std::vector<std::byte> saved;
    dib.SaveToStream(saved);
  }
  return 0;
}
