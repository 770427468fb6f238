// The Windows side of the picture decoders: GDI+, zlib.dll and our own
// walk give the same PNG pixels, and a picture handed to GDI round-trips.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "corpus.h"
#include "picture_check.h"
#include "suitehub/imaging/AlphaDIB_win32.h"
#include "suitehub/imaging/PngLibraries_win32.h"
#include "suitehub/imaging/SystemPicture_win32.h"
#include "suitehub/imaging/cBMPparser.h"

using imaging::cAlphaDIB;

namespace {

// zlib.dll of the installed program folder. The tests run from a copy of
// their exe, so the folder comes from SUITE_PROGRAM_DIR (a Linux path
// inside the prefix's drive C:), else from beside the exe.
std::wstring zlibPath() {
  if (const char* dir = std::getenv("SUITE_PROGRAM_DIR")) {
    std::string d = dir;
    auto at = d.find("/drive_c/");
    if (at != std::string::npos) {
      std::wstring path = L"C:\\";
      for (char c : d.substr(at + 9)) path += c == '/' ? L'\\' : wchar_t(c);
      return path + L"\\zlib.dll";
    }
  }
  wchar_t exe[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe, n);
  return path.substr(0, path.find_last_of(L'\\')) + L"\\zlib.dll";
}

std::vector<corpus::Reference> pngReferences() {
  std::vector<corpus::Reference> out;
  for (auto& r : corpus::references())
    if (r.name.ends_with(".png")) out.push_back(r);
  return out;
}

}  // namespace

TEST(ImagingWin32, ZlibDllFromTheProgramFolder) {
  imaging::PngLibraries libs;
  if (!imaging::BindZlib(zlibPath(), libs)) GTEST_SKIP() << "no zlib.dll in the program folder";
  ASSERT_TRUE(libs.crc32 && libs.uncompress);
  const char check[] = "123456789";
  EXPECT_EQ(libs.crc32(std::as_bytes(std::span(check, 9))), 0xCBF43926u);
  for (auto& r : pngReferences()) {
    cAlphaDIB dib;
    ASSERT_TRUE(imaging::DecodePngOwn(r.picture, dib, libs)) << r.name;
    EXPECT_TRUE(SamePixels(dib, r.width, r.height, r.rgba)) << r.name;
  }
  imaging::PngLibraries none;
  EXPECT_FALSE(imaging::BindZlib(L"zlib.dll", none));  // a bare name is never searched for
}

// GDI+ premultiplies with rounding where we round down, so colours may
// differ by one; alpha and size must agree.
TEST(ImagingWin32, GdiplusDecodesLikeOurWalk) {
  imaging::PngLibraries libs;
  if (!imaging::BindGdiplus(libs)) GTEST_SKIP() << "no GDI+";
  int compared = 0;
  for (auto& r : pngReferences()) {
    cAlphaDIB theirs, ours;
    if (!libs.platformDecode(r.picture, theirs)) {
      ADD_FAILURE() << "GDI+ refused " << r.name;
      continue;
    }
    ASSERT_TRUE(imaging::DecodePngOwn(r.picture, ours, {}));
    ASSERT_EQ(theirs.Width(), ours.Width()) << r.name;
    ASSERT_EQ(theirs.Height(), ours.Height()) << r.name;
    auto a = theirs.pixels(), b = ours.pixels();
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      bool alphaByte = i % 4 == 3;
      if (!ours.Alpha() && alphaByte) continue;
      worst = std::max(worst, std::abs(int(a[i]) - int(b[i])) * (alphaByte ? 256 : 1));
    }
    EXPECT_LE(worst, 1) << r.name;
    ++compared;
  }
  EXPECT_GT(compared, 30);
}

TEST(ImagingWin32, SectionRoundTripAndRender) {
  cAlphaDIB dib;
  ASSERT_TRUE(dib.LoadPicture_Stream(corpus::file("png_c6_d8.png")));
  HBITMAP section = imaging::CreateSection(dib);
  ASSERT_NE(section, nullptr);
  cAlphaDIB back;
  ASSERT_TRUE(imaging::ReadBitmap(section, back));
  DeleteObject(section);
  EXPECT_TRUE(std::equal(back.pixels().begin(), back.pixels().end(), dib.pixels().begin(), dib.pixels().end()));

  // Drawn fully opaque over black, each pixel shows its premultiplied colour.
  cAlphaDIB target;
  ASSERT_TRUE(target.InitializeDIB(dib.Width(), dib.Height()));
  imaging::AlphaDIBSection canvas(target), picture(dib);
  int width = 0;
  ASSERT_TRUE(picture.Render(canvas.dc(), 0, 0, &width, 0, 200));
  EXPECT_EQ(width, dib.Width());
  GdiFlush();
  cAlphaDIB drawn;
  ASSERT_TRUE(imaging::ReadBitmap(canvas.Handle(), drawn));
  for (std::size_t i = 0; i < drawn.pixels().size(); i += 4)
    for (int c = 0; c < 3; ++c) ASSERT_EQ(drawn.pixels()[i + c], dib.pixels()[i + c]) << "byte " << i + c;
  EXPECT_TRUE(picture.Render(canvas.dc(), 0, 0, nullptr, 0, 0));  // opacity 0: nothing to draw, done
}

// A run-length compressed bitmap, which our reader leaves to the system's
// picture loader.
TEST(ImagingWin32, SystemPictureLoaderTakesWhatWeDoNotDecode) {
  std::vector<std::uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,
                                   40, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0,
                                   10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                   0x10, 0x20, 0x30, 0, 0xC0, 0xB0, 0xA0, 0,  // palette: 2 colours
                                   2, 1, 1, 0, 0, 0, 0, 1, 0, 0};           // 2 x index 1, 1 x index 0
  bmp[2] = std::uint8_t(bmp.size());
  while (bmp.size() < 80) bmp.push_back(0);
  auto bytes = std::as_bytes(std::span(bmp));
  cAlphaDIB dib;
  EXPECT_FALSE(dib.LoadPicture_Stream(bytes));  // without the system loader nothing decodes it
  imaging::InstallSystemPictureLoader();
  ASSERT_TRUE(dib.LoadPicture_Stream(bytes));
  imaging::systemPictureLoader() = {};
  ASSERT_EQ(dib.Width(), 3);
  ASSERT_EQ(dib.Height(), 1);
  EXPECT_EQ(dib.ImageType(), imaging::kBitmapNoAlpha);
  const std::uint8_t* p = dib.BitsPointer();
  EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[4], p[8], p[9], p[10]}),
            (std::vector<int>{0xC0, 0xB0, 0xA0, 0xC0, 0x10, 0x20, 0x30}));
}
