#pragma once
// One picture as 32-bit premultiplied-alpha pixels, the target of every
// picture reader. Pixels are blue, green, red, alpha; rows have no gaps and
// the first row in memory is the bottom row of the picture. The Windows
// side hands these pixels to GDI (AlphaDIB_win32.h).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace imaging {

// What a picture was made from.
enum ImageTypes : std::int32_t {
  kNoPicture = 0,
  kBitmapNoAlpha = 1,
  kMetafile = 2,
  kIconMasked = 3,
  kEnhancedMetafile = 4,
  kCursorMasked = 5,
  kBitmapStraightAlpha = 6,
  kBitmapPremultiplied = 7,
  kIconAlpha = 8,
  kGif = 9,
  kPng = 10,
  kPngInIcon = 11,
  kCursorAlpha = 12,
};

class cAlphaDIB {
 public:
  // Loads a picture file. Fails for an empty name, a missing file and a
  // file shorter than 57 bytes; answers whether a picture is held.
  bool LoadPicture_File(std::wstring_view fileName, int iconCx = 0, int iconCy = 0, bool saveFormat = false);
  // The same on bytes in memory.
  bool LoadPicture_Stream(std::span<const std::byte> data, int iconCx = 0, int iconCy = 0, bool saveFormat = false);

  // The drawing size for a box of destWidth x destHeight: mode 0 fits
  // inside, 1 fits inside without enlarging, 2 stretches, any other keeps
  // the picture's size. Does nothing when empty.
  void ScaleImage(int destWidth, int destHeight, int& newWidth, int& newHeight, int scaleMode = 1) const;
  void CopyImageTo(cAlphaDIB& target, bool copyOriginalFormat = false) const;
  bool GetOrginalFormat(std::vector<std::byte>& out) const;

  bool Alpha() const { return alpha_; }
  void setAlpha(bool alpha) { alpha_ = alpha; }
  std::int32_t ImageType() const { return imageType_; }
  void setImageType(std::int32_t type) { imageType_ = type; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  std::int32_t ScanWidth() const { return width_ * 4; }
  std::uint8_t* BitsPointer() { return pixels_.get(); }
  const std::uint8_t* BitsPointer() const { return pixels_.get(); }
  std::span<std::uint8_t> pixels() { return {pixels_.get(), pixelBytes_}; }
  std::span<const std::uint8_t> pixels() const { return {pixels_.get(), pixelBytes_}; }
  // Non-zero while a picture is held.
  std::uintptr_t Handle() const { return held_ ? reinterpret_cast<std::uintptr_t>(this) : 0; }

  // A fresh picture of width x |height|, all bytes zero. Fails on a
  // negative width, a zero height, or a size beyond the decoding limits.
  bool InitializeDIB(std::int32_t width, std::int32_t height);
  void DestroyDIB();

  // The picture as a 32-bit bitmap file: 54 bytes of headers, then the
  // pixels as held.
  bool SaveToStream(std::vector<std::byte>& out) const;
  // Writes SaveToStream's bytes. An existing file is replaced, after the
  // question "Overwrite current file?" when promptOverwrite is set.
  bool SaveToFile(std::wstring_view fileName, bool promptOverwrite = true) const;

  // Pixel row y counted from the top of the picture.
  std::uint8_t* topRow(std::int32_t y) { return pixels_.get() + std::size_t(height_ - 1 - y) * ScanWidth(); }

 private:
  bool loadBytes(std::span<const std::byte> data, int iconCx, int iconCy, bool saveFormat);

  struct FreeMemory {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  // From calloc: a large picture then gets fresh pages that the system
  // has cleared already, instead of being cleared once more by hand.
  std::unique_ptr<std::uint8_t[], FreeMemory> pixels_;
  std::size_t pixelBytes_ = 0;
  std::vector<std::byte> kept_;
  std::int32_t width_ = 0, height_ = 0, imageType_ = 0;
  bool alpha_ = false, held_ = false;
};

// The constant alpha with which a picture is drawn at `opacity` percent:
// 0 draws nothing (answer 0); otherwise the absolute value modulo 100 is the
// percentage, 0 meaning 100 (so 200 and -100 are opaque, 150 is 50), and
// the result is rounded with halves to the even neighbour.
int BlendConstantAlpha(int opacity);

// Alpha analysis of 32-bit pixels read as they stand: all alpha bytes 0
// gives an opaque picture (type 1); colours above their alpha, or colour
// under alpha 0, mean straight alpha, which is premultiplied (type 6);
// otherwise the pixels were premultiplied already (type 7).
void AnalyseAlpha(cAlphaDIB& dib);

}  // namespace imaging
