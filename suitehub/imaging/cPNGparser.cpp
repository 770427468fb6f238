/*
 * Decodes PNG bytes into a bitmap of premultiplied pixels. A load checks the signature and tries
 * the installed platform decoder; when that yields no picture, a PngDecoder walks the chunks,
 * gathers header, palette, transparency and the joined image data, and only then unpacks,
 * unfilters and writes the rows one by one. An accepted header must come before any pixel work,
 * since the sizes and the sample layout are taken from it. A failed decode leaves the bitmap
 * destroyed while the load still answers true, so callers have to look at the handle.
 */
#include "suitehub/imaging/cPNGparser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "suitehub/imaging/Inflate.h"
#include "suitehub/imaging/PngFilters.h"
#include "suitehub/imaging/PngRawRows.h"
#include "suitehub/imaging/modParsers.h"

namespace imaging {

PngLibraries& pngLibraries() {
  static PngLibraries libraries;
  return libraries;
}

namespace {

constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// Adam7 passes 1 to 7, then the whole image as one pass.
struct Pass {
  int firstRow, firstColumn, rowStep, columnStep;
};
constexpr Pass kPasses[8] = {{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                             {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}, {0, 0, 1, 1}};
constexpr int kWholeImage = 7;

// memcmp is not a checked read like those of ByteView: the caller must know that four bytes stand
// at pos. walk makes sure of it with has(pos, 12).
bool isType(ByteView v, std::size_t pos, const char* name) {
  return std::memcmp(v.data() + pos, name, 4) == 0;
}

// Pixels of one pass along a side, rounded up. A width of 10 with first 0 and step 8 gives (10 +
// 7) / 8 = 2, columns 0 and 8. A width of 4 with first 4 gives 0; the test keeps the unsigned
// subtraction from wrapping.
std::uint32_t passSpan(std::uint32_t size, int first, int step) {
  return size > std::uint32_t(first) ? (size - first + step - 1) / step : 0;
}

class PngDecoder {
 public:
  PngDecoder(ByteView png, const PngLibraries& libs) : png_(png), libs_(libs) {}

  void run(cAlphaDIB& dib) {
    if (!walk() || idat_.empty() || !haveHeader_) return;
    // Length of a full-width row with its filter byte. No interlace pass has a longer row, so
    // buffers of this size serve each of them. Ten RGB pixels at 8 bits take 30 + 1 bytes.
    std::size_t longestRow = (std::size_t(bitsPerPixel_) * width_ + 7) / 8 + 1;
    // zlib inflates the whole data at once into a buffer of the expected
    // size (every byte of it written by zlib or cleared past what zlib
    // produced); our own inflater works a few rows ahead of the rows
    // being unfiltered.
    std::unique_ptr<std::byte[]> whole;
    std::optional<PngRawRows> rows;
    if (libs_.uncompress) {
      whole.reset(new std::byte[expectedRaw_]);
      std::span<std::byte> raw(whole.get(), expectedRaw_);
      std::size_t produced = 0;
      if (libs_.uncompress(raw, idat_, produced)) rows.emplace(raw, produced);
      else whole.reset();
    }
    // Reached without rows when zlib is not there or reports failure; idat_ is unchanged, so our
    // inflater starts afresh from the same data.
    if (!rows) rows.emplace(idat_, expectedRaw_, longestRow);
    if (!dib.InitializeDIB(width_, height_)) return;
    // Rows go into the bitmap as they are decoded, so a late failure leaves a half-filled picture.
    // It is destroyed, or its handle would pass for success.
    if (!decode(*rows, longestRow, dib) || !rows->finish()) {
      dib.DestroyDIB();
      return;
    }
    bool transparency = colourType_ == 2 || colourType_ == 4 || colourType_ == 6 || trnsStored_;
    dib.setAlpha(transparency);
    dib.setImageType(kPng);
  }

 private:
  bool crcMatches(std::size_t chunk, std::uint32_t length) const {
    if (!libs_.crc32) return true;
    // The CRC stands right after the data and covers the four type bytes and the data, but not the
    // length field.
    std::uint32_t stored = png_.be32(chunk + 8 + length);
    return stored == 0 || libs_.crc32(png_.sub(chunk + 4, length + 4)) == stored;
  }

  bool walk() {
    std::size_t pos = 8;
    for (;;) {
      // Twelve bytes are the length, type and CRC fields that even an empty chunk has. Data that
      // run out before IEND fail here, and as pos grows by at least 12 each round, the loop ends.
      if (!png_.has(pos, 12)) return false;
      std::uint32_t length = png_.be32(pos);
      if (length >= 0x80000000u || !png_.has(pos, 12 + std::uint64_t(length))) return false;
      ByteView data(png_.sub(pos + 8, length));
      if (length == 0) {
        if (isType(png_, pos + 4, "IEND")) return true;
      } else if (isType(png_, pos + 4, "IHDR")) {
        if (!crcMatches(pos, length) || !header(data)) return false;
      } else if (isType(png_, pos + 4, "PLTE")) {
        if (colourType_ != 0 && colourType_ != 4) {
          if (!crcMatches(pos, length) || length % 3) return false;
          palette_.assign(data.data(), data.data() + length);
          paletteStored_ = true;
        }
      } else if (isType(png_, pos + 4, "tRNS")) {
        // A tRNS that fails its CRC is passed over and the picture goes on without it, whereas a
        // bad header, palette or image chunk ends the walk.
        if (colourType_ != 4 && colourType_ != 6 && crcMatches(pos, length)) transparency(data);
      } else if (isType(png_, pos + 4, "IDAT")) {
        if (!crcMatches(pos, length)) return false;
        // The image data is never longer than the file.
        if (idat_.empty()) idat_.reserve(png_.size());
        auto bytes = data.bytes();
        // A picture may split its zlib stream over several IDAT chunks at any byte, so they are
        // joined before inflating.
        idat_.insert(idat_.end(), bytes.begin(), bytes.end());
      } else if (isType(png_, pos + 4, "IEND")) {
        return true;
      }
      pos += 12 + std::size_t(length);
    }
  }

  bool header(ByteView data) {
    if (data.size() < 13) return false;
    // The cast turns sides of 0x80000000 and above negative, so the test for below 1 refuses them
    // too.
    std::int64_t width = std::int32_t(data.be32(0)), height = std::int32_t(data.be32(4));
    std::uint8_t depth = data.u8(8), type = data.u8(9);
    if (width < 1 || height < 1 || data.u8(10) != 0 || data.u8(11) != 0 || data.u8(12) > 1) return false;
    // Only the depth and colour-type pairs that PNG allows.
    bool pairOk = false;
    switch (type) {
      case 0: pairOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
      case 3: pairOk = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
      case 2: case 4: case 6: pairOk = depth == 8 || depth == 16; break;
    }
    if (!pairOk || !PictureSizeAllowed(width, height)) return false;
    width_ = std::int32_t(width);
    height_ = std::int32_t(height);
    depth_ = depth;
    colourType_ = type;
    interlaced_ = data.u8(12) == 1;
    // Indexed by colour type. The zeros stand at types 1 and 5, which pairOk has already refused.
    static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    channels_ = kChannels[type];
    bitsPerPixel_ = channels_ * depth_;
    std::uint64_t raw = 0;
    for (int p = interlaced_ ? 0 : kWholeImage; p < (interlaced_ ? 7 : 8); ++p) {
      std::uint64_t w = passSpan(width_, kPasses[p].firstColumn, kPasses[p].columnStep);
      std::uint64_t h = passSpan(height_, kPasses[p].firstRow, kPasses[p].rowStep);
      // A row is its samples, rounded up to whole bytes, plus one filter byte: 10 x 10 pixels of
      // 8-bit RGBA without interlace come to 10 * (40 + 1) = 410.
      raw += h * ((bitsPerPixel_ * w + 7) / 8 + 1);
    }
    if (raw == 0 || raw > kMaxDecodedBytes) return false;
    expectedRaw_ = std::size_t(raw);
    haveHeader_ = true;
    return true;
  }

  void transparency(ByteView data) {
    trns_.assign(data.data(), data.data() + data.size());
    trnsStored_ = true;
    keyed_ = false;
    if (colourType_ == 3) {
      // Palette entries past the end of a short tRNS are opaque.
      if (trns_.size() < 256) trns_.resize(256, 255);
      return;
    }
    int samples = colourType_ == 2 ? 3 : 1;
    if (data.size() < std::size_t(2 * samples)) return;
    // Samples of up to 8 bits are compared with the low byte of the stored
    // value, as PNG decoders do; 16-bit samples with the whole value.
    for (int i = 0; i < samples; ++i) {
      std::uint16_t v = std::uint16_t(data.u8(2 * i) << 8 | data.u8(2 * i + 1));
      key_[i] = depth_ == 16 ? v : std::uint16_t(v & ((1u << depth_) - 1) & 0xFF);
    }
    keyed_ = true;
  }

  std::uint32_t sample(const std::uint8_t* row, std::size_t index) const {
    switch (depth_) {
      case 8: return row[index];
      case 16: return std::uint32_t(row[2 * index]) << 8 | row[2 * index + 1];
      default: {
        // Small samples are packed from the high bit down. At depth 2, index 5 starts at bit 10:
        // byte 1, shifted right by 8 - 2 - 2 = 4.
        std::size_t bit = index * depth_;
        return (row[bit >> 3] >> (8 - depth_ - (bit & 7))) & ((1u << depth_) - 1);
      }
    }
  }

  // Unfilters each row into one of two row buffers (the other holds the
  // row above) and hands it to the bitmap at once, while it is in the
  // cache.
  bool decode(PngRawRows& rows, std::size_t longestRow, cAlphaDIB& dib) {
    // A palette picture without a PLTE is still decoded, with black entries and, at one bit, a
    // white entry 1.
    if (colourType_ == 3 && !paletteStored_) {
      palette_.assign(256 * 3, 0);
      if (depth_ == 1) std::fill_n(palette_.begin() + 3, 3, 255);
    }
    // Filters refer back to the byte one whole pixel earlier: 4 bytes for 8-bit RGBA, and 1 when a
    // pixel is smaller than a byte.
    std::size_t dist = std::max(1, bitsPerPixel_ / 8);
    std::unique_ptr<std::uint8_t[]> buffers(new std::uint8_t[2 * longestRow]);
    std::uint8_t* line = buffers.get();
    std::uint8_t* above = line + longestRow;
    for (int p = interlaced_ ? 0 : kWholeImage; p < (interlaced_ ? 7 : 8); ++p) {
      const Pass& pass = kPasses[p];
      std::uint32_t w = passSpan(width_, pass.firstColumn, pass.columnStep);
      std::uint32_t h = passSpan(height_, pass.firstRow, pass.rowStep);
      if (w == 0 || h == 0) continue;
      std::size_t rowBytes = (std::size_t(bitsPerPixel_) * w + 7) / 8;
      // Each pass is filtered as a picture of its own, so its row 0 gets no row above, whatever
      // the buffer still holds from the pass before.
      for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint8_t* raw = rows.next(rowBytes + 1);
        if (!raw) return false;
        // A row of an unknown filter type is taken as it stands, except in
        // an interlaced picture.
        if (!UnfilterRow(raw[0], raw + 1, line, y ? above : nullptr, rowBytes, dist) && interlaced_) return false;
        if (!transfer(pass, y, w, line, dib)) return false;
        std::swap(line, above);
      }
    }
    return true;
  }

  // Row r of a pass, `w` pixels of unfiltered samples, into the bitmap.
  bool transfer(const Pass& pass, std::uint32_t r, std::uint32_t w, const std::uint8_t* line, cAlphaDIB& dib) {
    // A 16-bit sample becomes the nearest 8-bit one (v / 257, rounded), as
    // other decoders reduce it; other depths pass as they are.
    const bool wide = depth_ == 16;
    // 128 gives 65535 >> 16 = 0 and 129 gives 65790 >> 16 = 1, on either side of half of 257.
    auto to8 = [wide](std::uint32_t v) { return wide ? (v * 255 + 32895) >> 16 : v; };
    std::uint8_t* out = dib.topRow(pass.firstRow + r * pass.rowStep);
    if (colourType_ == 6 && depth_ == 8) {
      // The common case, without the general sample reader and without
      // branches: a pixel of alpha 0 gets the zeros it already has, and one
      // of alpha 255 its colour unchanged.
      std::uint8_t* px = out + std::size_t(pass.firstColumn) * 4;
      if (pass.columnStep == 1) {
        PremultiplyRgbaRow(line, px, w);
        return true;
      }
      const std::size_t step = std::size_t(pass.columnStep) * 4;
      for (std::uint32_t i = 0; i < w; ++i, line += 4, px += step) {
        std::uint32_t alpha = line[3];
        // The bitmap holds blue, green, red, alpha, while the PNG row has red first.
        px[0] = PremultiplyFast(line[2], alpha);
        px[1] = PremultiplyFast(line[1], alpha);
        px[2] = PremultiplyFast(line[0], alpha);
        px[3] = std::uint8_t(alpha);
      }
      return true;
    }
    for (std::uint32_t i = 0; i < w; ++i) {
      std::uint32_t red, green, blue, alpha = 255;
      std::size_t s = std::size_t(i) * channels_;
      switch (colourType_) {
        case 6:
          red = to8(sample(line, s));
          green = to8(sample(line, s + 1));
          blue = to8(sample(line, s + 2));
          alpha = to8(sample(line, s + 3));
          break;
        case 4:
          red = green = blue = to8(sample(line, s));
          alpha = to8(sample(line, s + 1));
          break;
        case 2: {
          std::uint32_t r16 = sample(line, s), g16 = sample(line, s + 1), b16 = sample(line, s + 2);
          if (keyed_ && r16 == key_[0] && g16 == key_[1] && b16 == key_[2]) alpha = 0;
          red = to8(r16);
          green = to8(g16);
          blue = to8(b16);
          break;
        }
        case 3: {
          std::uint32_t index = sample(line, s);
          // A two-colour palette has 6 bytes: index 1 reaches byte 5 and passes, index 2 would
          // need byte 8 and fails the picture.
          if (index * 3 + 2 >= palette_.size()) return false;
          red = palette_[index * 3];
          green = palette_[index * 3 + 1];
          blue = palette_[index * 3 + 2];
          // A tRNS read before the header was not widened to the palette.
          if (trnsStored_) alpha = index < trns_.size() ? trns_[index] : 255;
          break;
        }
        default: {
          std::uint32_t grey = sample(line, s);
          // Compared before scaling, because key_ holds the value at the file's own depth.
          if (keyed_ && grey == key_[0]) alpha = 0;
          // Shorter samples are spread over the full range: the factor is 255, 85, 17 or 1 at
          // depth 1, 2, 4 or 8.
          red = green = blue = wide ? to8(grey) : grey * (255 / ((1u << depth_) - 1));
        }
      }
      if (alpha == 0) continue;
      std::uint8_t* px = out + std::size_t(pass.firstColumn + i * pass.columnStep) * 4;
      px[0] = Premultiply(blue, alpha);
      px[1] = Premultiply(green, alpha);
      px[2] = Premultiply(red, alpha);
      px[3] = std::uint8_t(alpha);
    }
    return true;
  }

  ByteView png_;
  const PngLibraries& libs_;
  std::int32_t width_ = 0, height_ = 0;
  int depth_ = 0, colourType_ = 0, channels_ = 1, bitsPerPixel_ = 0;
  bool interlaced_ = false, haveHeader_ = false;
  std::size_t expectedRaw_ = 0;
  std::vector<std::uint8_t> palette_, trns_;
  bool paletteStored_ = false, trnsStored_ = false, keyed_ = false;
  // Red, green and blue of the transparent colour, or the grey alone in key_[0]; valid only while
  // keyed_ is set.
  std::uint16_t key_[3] = {};
  std::vector<std::byte> idat_;
};

bool hasSignature(std::span<const std::byte> bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

}  // namespace

bool DecodePngOwn(std::span<const std::byte> png, cAlphaDIB& dib, const PngLibraries& libraries) {
  // Done before the signature check, so that refused bytes leave no earlier picture behind either.
  dib.DestroyDIB();
  if (!hasSignature(png)) return false;
  PngDecoder(ByteView(png), libraries).run(dib);
  return true;
}

bool cPNGparser::LoadStream(std::span<const std::byte> png, cAlphaDIB& dib) {
  if (!hasSignature(png)) return false;
  const PngLibraries& libraries = pngLibraries();
  // The handle is checked as well as the answer; without a picture from the platform, our own
  // decoder has its turn.
  if (libraries.platformDecode && libraries.platformDecode(png, dib) && dib.Handle()) return true;
  return DecodePngOwn(png, dib, libraries);
}

bool cPNGparser::LoadFile(std::wstring_view fileName, cAlphaDIB& dib) {
  auto bytes = platform::files().readFile(fileName);
  return bytes && LoadStream(*bytes, dib);
}

}  // namespace imaging
