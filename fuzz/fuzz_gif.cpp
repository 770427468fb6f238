// The GIF reader: the first frame, and every frame of an animation, composed.
#include <cstddef>
#include <cstdint>

#include "suitehub/imaging/GifAnimation.h"
#include "suitehub/imaging/cGIFparser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bytes = std::as_bytes(std::span(data, size));
  imaging::cAlphaDIB dib;
  imaging::cGIFparser().LoadStream(bytes, dib);
  imaging::GifFile file;
  imaging::ReadGifFrames(bytes, file);
  // Composing copies the whole logical screen per frame; screens up to the
  // decoders' limit cost a second each, so the fuzzer keeps to small ones
  // (the code path is the same at any size).
  if (size >= 10 && (data[6] | data[7] << 8) <= 512 && (data[8] | data[9] << 8) <= 512) {
    std::vector<imaging::AnimationFrame> frames;
    imaging::ComposeGifAnimation(bytes, frames);
  }
  return 0;
}
