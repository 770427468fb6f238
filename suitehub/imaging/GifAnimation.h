#pragma once
// The frames of an animated GIF as a player shows them: each one drawn on
// the logical screen over what the frame before left behind, after that
// frame's disposal method. Transparent pixels stay transparent (alpha 0)
// where no frame has painted, so the host's background shows through.

#include <cstddef>
#include <span>
#include <vector>

#include "suitehub/imaging/cAlphaDIB.h"

namespace imaging {

struct AnimationFrame {
  cAlphaDIB picture;   // the whole logical screen
  int delayMs = 0;     // as stored: hundredths of a second times 10
  int disposal = 0;
};

// Decodes and composes every frame that our GIF reader can read. False
// when no frame could be made. Frames are dropped from the end when all of
// them together would pass the decoders' memory limit.
bool ComposeGifAnimation(std::span<const std::byte> gif, std::vector<AnimationFrame>& frames);

}  // namespace imaging
