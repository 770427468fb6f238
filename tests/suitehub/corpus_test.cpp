// Every corpus picture decodes to ImageMagick's pixels.
#include <gtest/gtest.h>

#include "corpus.h"
#include "picture_check.h"
#include "suitehub/imaging/cAlphaDIB.h"

TEST(Corpus, EveryPictureDecodesLikeTheReference) {
  auto refs = corpus::references();
  ASSERT_GT(refs.size(), 60u);
  for (auto& r : refs) {
    imaging::cAlphaDIB dib;
    EXPECT_TRUE(dib.LoadPicture_Stream(r.picture)) << r.name;
    EXPECT_TRUE(SamePixels(dib, r.width, r.height, r.rgba)) << r.name;
  }
}

TEST(Corpus, ImageTypesByFormat) {
  struct Case {
    const char* file;
    int type;
    bool alpha;
  } cases[] = {
      {"png_c6_d8.png", imaging::kPng, true},       {"png_c0_d8.png", imaging::kPng, false},
      {"png_c0_d8_trns.png", imaging::kPng, true},  {"png_c2_d8.png", imaging::kPng, true},
      {"png_c3_d4.png", imaging::kPng, false},      {"gif_plain.gif", imaging::kGif, false},
      {"gif_transparent.gif", imaging::kGif, true}, {"bmp_24.bmp", imaging::kBitmapNoAlpha, false},
      {"bmp_32.bmp", imaging::kBitmapStraightAlpha, true}, {"ico_8.ico", imaging::kIconMasked, true},
      {"cur_8.cur", imaging::kCursorMasked, true},  {"ico_32.ico", imaging::kIconAlpha, true},
      {"cur_32.cur", imaging::kCursorAlpha, true},  {"ico_png.ico", imaging::kPngInIcon, true},
      {"cur_png.cur", imaging::kPngInIcon, true},
  };
  for (auto& c : cases) {
    imaging::cAlphaDIB dib;
    ASSERT_TRUE(dib.LoadPicture_Stream(corpus::file(c.file))) << c.file;
    EXPECT_EQ(dib.ImageType(), c.type) << c.file;
    EXPECT_EQ(dib.Alpha(), c.alpha) << c.file;
  }
}

// Cutting any corpus file anywhere never reads outside it (the sanitizers
// watch that); it gives a whole picture no larger than the file's, or none
// and no picture held.
TEST(Corpus, CutFilesAreHandledSafely) {
  for (auto& r : corpus::references()) {
    for (std::size_t cut = 0; cut < r.picture.size(); cut += 1 + r.picture.size() / 40) {
      imaging::cAlphaDIB dib;
      const bool loaded = dib.LoadPicture_Stream(r.picture.first(cut));
      if (cut == 0) {
        EXPECT_FALSE(loaded) << r.name << " from no bytes";
      }
      if (!loaded) {
        EXPECT_EQ(dib.Handle(), 0u) << r.name << " cut at " << cut;
        continue;
      }
      // What loads is a whole picture of no more than the file's size.
      EXPECT_NE(dib.Handle(), 0u) << r.name << " cut at " << cut;
      EXPECT_GT(dib.Width(), 0) << r.name << " cut at " << cut;
      EXPECT_GT(dib.Height(), 0) << r.name << " cut at " << cut;
      EXPECT_LE(dib.Width(), r.width) << r.name << " cut at " << cut;
      EXPECT_LE(dib.Height(), r.height) << r.name << " cut at " << cut;
      EXPECT_TRUE(dib.BitsPointer()) << r.name << " cut at " << cut;
    }
  }
}
