#pragma once
// Hand-made GIF files for tests: frames at offsets with their own delay,
// disposal and transparent colour, so that a test shows exactly the
// animation it is about.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testgif {

using Bytes = std::vector<std::byte>;

struct Frame {
  int left = 0, top = 0, width = 0, height = 0;
  int delayCentiseconds = 0;
  int disposal = 0;
  int transparentIndex = -1;  // -1: no transparent colour
  std::vector<std::uint8_t> indexes;  // width x height, top row first
};

// A GIF89a with a 16-colour global table (0x00RRGGBB each; missing entries
// are black), a looping application extension when there is more than one
// frame, and a graphic control extension before every frame.
Bytes gif(int screenWidth, int screenHeight, const std::vector<std::uint32_t>& palette,
          const std::vector<Frame>& frames);

// A frame of one colour with a transparent rectangle (in frame
// coordinates; an empty one makes none).
Frame solid(int left, int top, int width, int height, std::uint8_t index, int holeLeft = 0, int holeTop = 0,
            int holeWidth = 0, int holeHeight = 0);

}  // namespace testgif
