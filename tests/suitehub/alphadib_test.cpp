// The alpha bitmap itself: sizes, scaling, saving, the shared loader.
#include <gtest/gtest.h>

#include "corpus.h"
#include "suitehub/imaging/cAlphaDIB.h"
#include "tests/support/scratch.h"
#include "platform/files.h"
#include "platform/ui.h"

using imaging::cAlphaDIB;

TEST(AlphaDIB, InitializeDIB) {
  cAlphaDIB dib;
  // A negative height is accepted and reported as its absolute value; at four bytes a pixel, a row
  // of 10 takes 40 bytes.
  ASSERT_TRUE(dib.InitializeDIB(10, -5));
  EXPECT_EQ(dib.Width(), 10);
  EXPECT_EQ(dib.Height(), 5);
  EXPECT_EQ(dib.ScanWidth(), 40);
  EXPECT_NE(dib.Handle(), 0u);
  // The first refusal also drops the 10 x 5 bitmap made above, so a failed call leaves no handle
  // behind. 16384 x 16384 would need 1 GiB and is refused too.
  for (auto [w, h] : {std::pair{10, 0}, {-1, 5}, {16385, 1}, {16384, 16384}}) {
    EXPECT_FALSE(dib.InitializeDIB(w, h)) << w << "x" << h;
    EXPECT_EQ(dib.Handle(), 0u);
  }
}

TEST(AlphaDIB, ScaleImage) {
  // Into a 256 x 256 box, modes 0 and 2 enlarge the small square, while modes 1 and 5 keep its
  // size. Modes 0 and 1 halve 512 x 256 to 256 x 128, keeping its proportions.
  struct Case {
    int w, h, mode, newW, newH;
  } cases[] = {{16, 16, 0, 256, 256}, {16, 16, 1, 16, 16}, {16, 16, 2, 256, 256}, {16, 16, 5, 16, 16},
               {512, 256, 0, 256, 128}, {512, 256, 1, 256, 128}};
  for (auto& c : cases) {
    cAlphaDIB dib;
    ASSERT_TRUE(dib.InitializeDIB(c.w, c.h));
    // No case expects -1, so a result that is never written fails the check.
    int nw = -1, nh = -1;
    dib.ScaleImage(256, 256, nw, nh, c.mode);
    EXPECT_EQ(nw, c.newW) << c.w << "x" << c.h << " mode " << c.mode;
    EXPECT_EQ(nh, c.newH) << c.w << "x" << c.h << " mode " << c.mode;
  }
}

TEST(AlphaDIB, OpacityToConstantAlpha) {
  // The sign is dropped and values above 100 wrap: 150 counts as 50, and 50 * 255 / 100 = 127.5
  // rounds to 128. Nonzero multiples of 100 stay opaque; only 0 gives 0.
  struct Case {
    int opacity, alpha;
  } cases[] = {{0, 0}, {100, 255}, {200, 255}, {-100, 255}, {50, 128}, {-50, 128}, {150, 128}, {1, 3}, {99, 252}};
  for (auto& c : cases) EXPECT_EQ(imaging::BlendConstantAlpha(c.opacity), c.alpha) << c.opacity;
}

TEST(AlphaDIB, LoaderNeedsAtLeast57Bytes) {
  // A 1 x 1 24-bit bitmap is 58 bytes; cut to 56 the loader refuses it
  // before any reader runs, and 57 bytes reach the readers.
  auto bmp = corpus::file("bmp_24.bmp");
  cAlphaDIB dib;
  EXPECT_FALSE(dib.LoadPicture_Stream(bmp.first(56)));
  EXPECT_TRUE(dib.LoadPicture_Stream(bmp));
  // Long enough, but in no format a reader knows; the failure also discards the bitmap loaded just
  // before.
  EXPECT_FALSE(dib.LoadPicture_Stream(std::vector<std::byte>(200, std::byte(0x55))));
  EXPECT_EQ(dib.Handle(), 0u);
}

TEST(AlphaDIB, SaveAndReloadAndKeptBytes) {
  cAlphaDIB dib;
  auto png = corpus::file("png_c6_d8.png");
  ASSERT_TRUE(dib.LoadPicture_Stream(png, 0, 0, true));
  std::vector<std::byte> kept;
  ASSERT_TRUE(dib.GetOrginalFormat(kept));
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), png.begin(), png.end()));
  std::vector<std::byte> saved;
  ASSERT_TRUE(dib.SaveToStream(saved));
  // 54 is the 14-byte file header plus the 40-byte info header; rows of 32-bit pixels need no
  // padding.
  EXPECT_EQ(saved.size(), 54u + dib.Width() * dib.Height() * 4);
  cAlphaDIB back;
  ASSERT_TRUE(back.LoadPicture_Stream(saved));
  EXPECT_EQ(back.ImageType(), imaging::kBitmapPremultiplied);
  EXPECT_TRUE(std::equal(back.pixels().begin(), back.pixels().end(), dib.pixels().begin(), dib.pixels().end()));
  cAlphaDIB copy;
  dib.CopyImageTo(copy, true);
  EXPECT_EQ(copy.ImageType(), dib.ImageType());
  EXPECT_TRUE(copy.GetOrginalFormat(kept));
}

TEST(AlphaDIB, FilesAndTheOverwriteQuestion) {
  testing_support::ScratchFolder folder(L"imaging");
  auto png = corpus::file("png_c2_d8.png");
  ASSERT_TRUE(platform::files().writeFile(folder / L"a.png", png));
  cAlphaDIB dib;
  EXPECT_FALSE(dib.LoadPicture_File(L""));
  EXPECT_FALSE(dib.LoadPicture_File(folder / L"missing.png"));
  ASSERT_TRUE(dib.LoadPicture_File(folder / L"a.png"));

  int asked = 0;
  // The hook answers No in the user's place. It captures a local by reference, so it must be
  // cleared before the test returns.
  platform::setMessageBoxHook([&](const platform::MessageBoxRequest& r) {
    ++asked;
    EXPECT_EQ(r.text, L"Overwrite current file?");
    return platform::kIdNo;
  });
  EXPECT_FALSE(dib.SaveToFile(folder / L"a.png"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(platform::files().readFile(folder / L"a.png")->size(), png.size());
  // With the question turned off the save goes through, although the hook would still answer No.
  EXPECT_TRUE(dib.SaveToFile(folder / L"a.png", false));
  platform::setMessageBoxHook({});
  cAlphaDIB back;
  ASSERT_TRUE(back.LoadPicture_File(folder / L"a.png"));
  EXPECT_EQ(back.Width(), dib.Width());
}
