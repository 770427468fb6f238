/*
 * Paints GIF frames in turn onto one canvas and stores a full copy of it for each. The order
 * within a frame matters: save the canvas if the frame is to be undone, paint, copy the result
 * out, then apply the disposal so that the next frame starts from the right picture. Later frames
 * are clipped to the canvas size set before the loop.
 */
#include "suitehub/imaging/GifAnimation.h"

#include <algorithm>
#include <cstring>

#include "suitehub/imaging/cGIFparser.h"
#include "suitehub/imaging/modParsers.h"

namespace imaging {
namespace {

struct Rect {
  int left, top, right, bottom;  // clipped to the screen
};

// On a screen 100 wide, a frame at left 90 and 20 wide gives 90 to 100; one starting at 120 gives
// 100 to 100, so nothing is painted.
Rect clip(const GifFrame& f, int width, int height) {
  return {std::min(f.left, width), std::min(f.top, height), std::min(f.left + f.width, width),
          std::min(f.top + f.height, height)};
}

}  // namespace

bool ComposeGifAnimation(std::span<const std::byte> gif, std::vector<AnimationFrame>& frames) {
  frames.clear();
  GifFile file;
  if (!ReadGifFrames(gif, file)) return false;
  // A screen smaller than the first frame grows to hold it, as players do.
  int width = std::max<int>(file.screenWidth, file.frames[0].left + file.frames[0].width);
  int height = std::max<int>(file.screenHeight, file.frames[0].top + file.frames[0].height);
  if (!PictureSizeAllowed(width, height)) return false;
  std::size_t frameBytes = std::size_t(width) * std::size_t(height) * 4;
  // Each frame costs a whole canvas, 40000 bytes at 100 x 100, whatever its own size; at least one
  // is kept.
  std::size_t count = std::min<std::size_t>(file.frames.size(), std::max<std::size_t>(1, kMaxDecodedBytes / frameBytes));

  cAlphaDIB canvas;
  if (!canvas.InitializeDIB(width, height)) return false;
  std::vector<std::uint8_t> saved;
  for (std::size_t i = 0; i < count; ++i) {
    const GifFrame& f = file.frames[i];
    Rect r = clip(f, width, height);
    if (f.disposal == 3) saved.assign(canvas.pixels().begin(), canvas.pixels().end());
    std::size_t entries = f.colours.size() / 3;
    for (int y = r.top; y < r.bottom; ++y) {
      // Source rows advance by the frame's unclipped width.
      const std::uint8_t* in = f.indexes.data() + std::size_t(y - f.top) * f.width;
      std::uint8_t* out = canvas.topRow(y);
      for (int x = r.left; x < r.right; ++x) {
        int index = in[x - f.left];
        if (index == f.transparentIndex) continue;
        std::uint8_t* px = out + x * 4;
        // An index past the colour table paints opaque black.
        bool known = std::size_t(index) < entries;
        px[0] = known ? f.colours[index * 3 + 2] : 0;
        px[1] = known ? f.colours[index * 3 + 1] : 0;
        px[2] = known ? f.colours[index * 3] : 0;
        px[3] = 255;
      }
    }
    AnimationFrame shown;
    canvas.CopyImageTo(shown.picture);
    shown.picture.setAlpha(true);
    shown.picture.setImageType(kGif);
    shown.delayMs = f.delayCentiseconds * 10;
    shown.disposal = f.disposal;
    frames.push_back(std::move(shown));
    // Disposal: 2 clears the frame's area to the background (transparent),
    // 3 brings back what was there before; the others keep the frame.
    if (f.disposal == 2) {
      for (int y = r.top; y < r.bottom; ++y)
        if (r.right > r.left) std::memset(canvas.topRow(y) + r.left * 4, 0, std::size_t(r.right - r.left) * 4);
    } else if (f.disposal == 3 && saved.size() == canvas.pixels().size()) {
      std::copy(saved.begin(), saved.end(), canvas.pixels().begin());
    }
  }
  return !frames.empty();
}

}  // namespace imaging
