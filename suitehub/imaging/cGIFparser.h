#pragma once
// GIF pictures (87a and 89a) into cAlphaDIB: the first image, with the
// transparent colour of its graphic control extension turned into alpha.
// The frames of an animation are read by ReadGifFrames.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "suitehub/imaging/cAlphaDIB.h"

namespace imaging {

// One image of a GIF, decoded to colour indexes.
struct GifFrame {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  int disposal = 0;            // 0 and 1 keep, 2 clears to background, 3 restores
  int delayCentiseconds = 0;
  int transparentIndex = -1;   // -1: no transparent colour
  std::vector<std::uint8_t> colours;  // RGB triples of the table in use
  std::vector<std::uint8_t> indexes;  // width x height, top row first
};

struct GifFile {
  std::int32_t screenWidth = 0, screenHeight = 0;
  std::vector<GifFrame> frames;
};

// Reads the logical screen and up to `maxFrames` images. False when the
// data are not a GIF or hold no complete image; the frames read before a
// damaged one are kept.
bool ReadGifFrames(std::span<const std::byte> gif, GifFile& out, std::size_t maxFrames = SIZE_MAX);

class cGIFparser {
 public:
  // True when the data were taken as a GIF; a picture resulted only when
  // dib.Handle() is non-zero afterwards.
  bool LoadStream(std::span<const std::byte> gif, cAlphaDIB& dib);
};

// Writes one frame as pixels of the frame's own size: transparent pixels
// all zero, the others opaque; `Alpha` is set when the frame has a
// transparent colour.
bool FrameToDIB(const GifFrame& frame, cAlphaDIB& dib);

}  // namespace imaging
