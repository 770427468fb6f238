// The GIF reader on hand-made files.
#include <gtest/gtest.h>

#include <string>

#include "corpus.h"
#include "png_maker.h"
#include "picture_check.h"
#include "suitehub/imaging/GifAnimation.h"
#include "suitehub/imaging/cGIFparser.h"

using testpng::Bytes;
using imaging::cAlphaDIB;

namespace {

void put16(Bytes& b, int v) {
  b.push_back(std::byte(v & 0xFF));
  b.push_back(std::byte(v >> 8));
}

// LZW data for 2-bit indexes, with a clear code after every two pixels so
// that the codes stay 3 bits wide.
Bytes lzw(const std::vector<int>& indexes) {
  testpng::BitWriter w;
  w.bits(4, 3);
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (i && i % 2 == 0) w.bits(4, 3);
    w.bits(std::uint32_t(indexes[i]), 3);
  }
  w.bits(5, 3);
  w.alignToByte();
  Bytes out = {std::byte(2)};
  for (std::size_t pos = 0; pos < w.out.size(); pos += 255) {
    std::size_t n = std::min<std::size_t>(255, w.out.size() - pos);
    out.push_back(std::byte(n));
    out.insert(out.end(), w.out.begin() + pos, w.out.begin() + pos + n);
  }
  out.push_back(std::byte(0));
  return out;
}

Bytes gce(int transparentIndex) {
  Bytes b = testpng::bytes({0x21, 0xF9, 4, transparentIndex >= 0 ? 1 : 0, 0, 0, std::max(transparentIndex, 0), 0});
  return b;
}

// A GIF with a 4-colour global table; `before` goes between the table and
// the image; the image is w x h at (left, top).
Bytes gif(std::string signature, int screenW, int screenH, const Bytes& before, int left, int top, int w, int h,
          const std::vector<int>& indexes, bool trailer = true) {
  Bytes b;
  for (char c : signature) b.push_back(std::byte(c));
  put16(b, screenW);
  put16(b, screenH);
  b.push_back(std::byte(0x81));  // global table of 4 entries
  b.push_back(std::byte(0));
  b.push_back(std::byte(0));
  for (int v : {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}) b.push_back(std::byte(v));
  b.insert(b.end(), before.begin(), before.end());
  b.push_back(std::byte(0x2C));
  put16(b, left);
  put16(b, top);
  put16(b, w);
  put16(b, h);
  b.push_back(std::byte(0));
  Bytes data = lzw(indexes);
  b.insert(b.end(), data.begin(), data.end());
  if (trailer) b.push_back(std::byte(0x3B));
  return b;
}

std::vector<int> bgra(cAlphaDIB& dib, int x, int y) {
  const std::uint8_t* p = dib.topRow(y) + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(GifReader, Signatures) {
  struct Case {
    const char* signature;
    bool taken;
  } cases[] = {{"GIF89a", true}, {"gif87a", true}, {"GiF89A", true}, {"GIF90a", false}, {"GIF8", false}};
  for (auto& c : cases) {
    cAlphaDIB dib;
    EXPECT_EQ(imaging::cGIFparser().LoadStream(gif(c.signature, 2, 1, {}, 0, 0, 2, 1, {1, 2}), dib), c.taken)
        << c.signature;
    EXPECT_EQ(dib.Handle() != 0, c.taken) << c.signature;
  }
}

TEST(GifReader, FrameOfItsOwnSizeWithItsColours) {
  cAlphaDIB dib;
  ASSERT_TRUE(imaging::cGIFparser().LoadStream(gif("GIF89a", 50, 50, {}, 10, 20, 3, 2, {1, 2, 3, 0, 1, 2}), dib));
  ASSERT_EQ(dib.Width(), 3);
  ASSERT_EQ(dib.Height(), 2);
  EXPECT_FALSE(dib.Alpha());
  EXPECT_EQ(dib.ImageType(), imaging::kGif);
  EXPECT_EQ(bgra(dib, 0, 0), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(bgra(dib, 2, 0), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(bgra(dib, 0, 1), (std::vector<int>{0, 0, 0, 255}));
}

TEST(GifReader, TransparencyFromTheLastControlExtension) {
  struct Case {
    const char* name;
    Bytes before;
    bool alpha;
    int transparentPixel;
  } cases[] = {
      {"flag clear", gce(-1), false, -1},
      {"index 2", gce(2), true, 1},
      {"later extension decides", [] {
         Bytes b = gce(1);
         Bytes c = gce(2);
         b.insert(b.end(), c.begin(), c.end());
         return b;
       }(), true, 1},
  };
  for (auto& c : cases) {
    cAlphaDIB dib;
    ASSERT_TRUE(imaging::cGIFparser().LoadStream(gif("GIF89a", 3, 1, c.before, 0, 0, 3, 1, {1, 2, 3}), dib)) << c.name;
    EXPECT_EQ(dib.Alpha(), c.alpha) << c.name;
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(bgra(dib, x, 0)[3], x == c.transparentPixel ? 0 : 255) << c.name << " pixel " << x;
  }
}

TEST(GifReader, DamagedFiles) {
  Bytes whole = gif("GIF89a", 2, 1, {}, 0, 0, 2, 1, {1, 2});
  cAlphaDIB dib;
  // Data that end inside the first image: a GIF without a picture.
  EXPECT_TRUE(imaging::cGIFparser().LoadStream(Bytes(whole.begin(), whole.end() - 4), dib));
  EXPECT_EQ(dib.Handle(), 0u);
  // Only a header and a trailer: not a usable GIF.
  Bytes empty(whole.begin(), whole.begin() + 25);
  empty.push_back(std::byte(0x3B));
  EXPECT_FALSE(imaging::cGIFparser().LoadStream(empty, dib));
}

TEST(GifReader, AnimationsGiveTheirFirstFrameAndAllFrames) {
  for (int disposal = 0; disposal < 4; ++disposal) {
    std::string name = "gif_anim_dispose" + std::to_string(disposal) + ".gif";
    imaging::GifFile file;
    ASSERT_TRUE(imaging::ReadGifFrames(corpus::file(name), file)) << name;
    EXPECT_EQ(file.frames.size(), 3u) << name;
    EXPECT_EQ(file.frames[1].delayCentiseconds, 7) << name;
  }
}

// The composed frames of each disposal method are ImageMagick's coalesced
// frames.
TEST(GifAnimation, FramesAsAPlayerShowsThem) {
  for (int disposal = 0; disposal < 4; ++disposal) {
    std::string name = "gif_anim_dispose" + std::to_string(disposal) + ".gif";
    std::vector<imaging::AnimationFrame> frames;
    ASSERT_TRUE(imaging::ComposeGifAnimation(corpus::file(name), frames)) << name;
    ASSERT_EQ(frames.size(), 3u) << name;
    auto reference = corpus::file(name + ".frames");
    const std::size_t frameBytes = 16 * 12 * 4;
    ASSERT_EQ(reference.size(), 3 * frameBytes);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(SamePixels(frames[i].picture, 16, 12, reference.subspan(i * frameBytes, frameBytes)))
          << name << " frame " << i;
      EXPECT_EQ(frames[i].delayMs, 50 + 20 * int(i)) << name;
    }
  }
}

// Frames that claim a large size with next to no data: all of them
// together stay within the memory limit, the frames before the limit stay.
TEST(GifReader, ManyLargeFramesStopAtTheMemoryLimit) {
  Bytes frame = gif("GIF89a", 16384, 4096, {}, 0, 0, 16384, 4096, {1});
  Bytes file(frame.begin(), frame.end() - 1);  // without the trailer
  Bytes image(frame.begin() + 25, frame.end() - 1);
  for (int i = 0; i < 5; ++i) file.insert(file.end(), image.begin(), image.end());
  file.push_back(std::byte(0x3B));
  imaging::GifFile out;
  ASSERT_TRUE(imaging::ReadGifFrames(file, out));
  EXPECT_EQ(out.frames.size(), 4u);  // 4 x 64 MiB of colour indexes
}
