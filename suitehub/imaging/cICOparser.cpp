/*
 * Picks one image out of an icon or cursor file and decodes it. ReadIconDirectory checks the
 * directory and settles sizes and depths, ChooseIconEntry scores them against the wanted size, and
 * LoadStream hands a PNG entry to the PNG reader or decodes a bitmap entry with the BMP functions
 * and adds the transparency. A false answer from LoadStream sends the data to the next reader;
 * true ends the search, even when no picture came of it.
 */
#include "suitehub/imaging/cICOparser.h"

#include <cstdlib>
#include <cstring>

#include "suitehub/imaging/cBMPparser.h"
#include "suitehub/imaging/cPNGparser.h"
#include "suitehub/imaging/modParsers.h"

namespace imaging {
namespace {

constexpr std::uint8_t kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// A PNG entry takes its size and depth from its own header where the
// directory leaves them open.
bool checkPngEntry(ByteView v, IconEntry& e) {
  std::uint64_t at = e.imageOffset;
  if (!v.has(at, 26) || std::memcmp(v.data() + at, kPngSignature, 8) != 0 || std::memcmp(v.data() + at + 12, "IHDR", 4) != 0)
    return false;
  e.png = true;
  std::uint32_t width = v.be32(at + 16), height = v.be32(at + 20);
  // A size outside 1 to 256 leaves the directory's in place, but the depth is then worked out anew
  // below.
  if (width >= 1 && width <= 256) e.width = int(width);
  else e.bitCount = 0;
  if (height >= 1 && height <= 256) e.height = int(height);
  else e.bitCount = 0;
  if (e.bitCount == 0) {
    int depth = v.u8(at + 24), type = v.u8(at + 25);
    e.bitCount = depth;
    // Samples of 8 bits count as 32 bits a pixel with colour type 6 and as 24 with type 2; palette
    // pictures keep their own depth.
    if (depth == 16) e.bitCount = 32;
    else if (depth != 0 && (type == 4 || type == 6)) e.bitCount = 32;
    else if (depth != 0 && type == 2) e.bitCount = 24;
  }
  return e.bitCount > 0;
}

}  // namespace

bool ReadIconDirectory(std::span<const std::byte> data, bool& isCursor, std::vector<IconEntry>& entries) {
  ByteView v(data);
  entries.clear();
  if (!v.has(0, 6) || v.le16(0) != 0) return false;
  std::uint16_t type = v.le16(2);
  // Read as signed, so counts from 32768 up come out negative and are refused.
  std::int16_t count = std::int16_t(v.le16(4));
  if ((type != 1 && type != 2) || count < 1) return false;
  std::uint64_t directoryEnd = 6 + 16 * std::uint64_t(count), total = directoryEnd;
  if (!v.has(0, directoryEnd)) return false;
  for (int i = 0; i < count; ++i) total += v.le32(6 + 16 * i + 8);
  if (total > v.size()) return false;
  isCursor = type == 2;
  for (int i = 0; i < count; ++i) {
    std::size_t d = 6 + 16 * std::size_t(i);
    IconEntry e;
    e.width = v.u8(d) ? v.u8(d) : 256;
    e.height = v.u8(d + 1) ? v.u8(d + 1) : 256;
    e.bitCount = v.le16(d + 6);
    e.bytesInRes = v.le32(d + 8);
    e.imageOffset = v.le32(d + 12);
    std::uint64_t marker = std::uint64_t(e.imageOffset) + 14;
    if (!v.has(marker, 2)) return false;
    // In a 40-byte bitmap header these two bytes are the depth. In a PNG they are the D and R of
    // IHDR, 0x5244 in little-endian order.
    std::uint16_t word = v.le16(marker);
    if (word == 0x5244) {
      if (!checkPngEntry(v, e)) return false;
    } else if (word != 0) {
      e.bitCount = word;
    } else if (e.bitCount == 0) {
      return false;
    }
    entries.push_back(e);
  }
  return true;
}

int ChooseIconEntry(const std::vector<IconEntry>& entries, int w, int h) {
  if (w < 1) w = 32;
  if (h < 1) h = 32;
  if (entries.size() == 1) return entries[0].bitCount ? 0 : -1;
  std::vector<int> scores(entries.size(), 0);
  int best = -1, bestScore = 10000;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const IconEntry& e = entries[i];
    if (!e.bitCount) continue;
    // Missing size counts double and negative. With 32 x 32 wanted, a 48 x 48 entry of 32 bits
    // scores 16 + 16 = 32, a 32 x 32 one of 8 bits 24, and a 16 x 16 one of 32 bits -64; the
    // lowest positive score wins, here 24.
    int dw = e.width - w, dh = e.height - h;
    if (e.width < w) dw *= 2;
    if (e.height < h) dh *= 2;
    int score = e.bitCount > 32 ? -10000 : std::abs(32 - e.bitCount) + dw + dh;
    scores[i] = score;
    if (score == 0) return int(i);
    if (score > 0 && score < bestScore) {
      best = int(i);
      bestScore = score;
    }
  }
  if (best >= 0) return best;
  // Everything is smaller than wanted (or deeper than 32 bits): the
  // largest wins, colour depth counting by its distance from 32 bits.
  int bestValue = 10000;
  // Going backwards with a strict comparison gives ties to the later entry. With 64 x 64 wanted, a
  // 48 x 48 entry of 32 bits has value 64 and a 16 x 16 one 192, so the larger wins. Entries
  // deeper than 32 bits exceed the starting value and are not picked here.
  for (std::size_t i = entries.size(); i-- > 0;) {
    if (!entries[i].bitCount) continue;
    int value = std::abs(scores[i]) + std::abs(32 - entries[i].bitCount);
    if (value < bestValue) {
      best = int(i);
      bestValue = value;
    }
  }
  return best >= 0 ? best : 0;
}

bool cICOparser::LoadStream(std::span<const std::byte> data, int desiredWidth, int desiredHeight, cAlphaDIB& dib) {
  bool isCursor = false;
  std::vector<IconEntry> entries;
  if (!ReadIconDirectory(data, isCursor, entries)) return false;
  int chosen = ChooseIconEntry(entries, desiredWidth, desiredHeight);
  dib.DestroyDIB();
  if (chosen < 0) return true;
  const IconEntry& e = entries[chosen];
  ByteView v(data);
  if (e.png) {
    // An entry that runs past the end of the data sends them to the next reader.
    auto entry = v.sub(e.imageOffset, e.bytesInRes);
    if (entry.empty()) return false;
    cPNGparser().LoadStream(entry, dib);
    if (dib.Handle()) dib.setImageType(kPngInIcon);
    return true;
  }
  // The entry's own header describes its colour image; its height counts
  // the colour image and the mask together, so the directory's size is used.
  DibLayout layout;
  if (!ReadDibHeader(v, e.imageOffset, layout)) return false;
  layout.width = e.width;
  layout.height = e.height;
  layout.topDown = false;
  layout.bitsPerPixel = e.bitCount;
  layout.paletteEntries = e.bitCount <= 8 ? 1u << e.bitCount : 0;
  std::uint64_t headerSize = v.le32(e.imageOffset);
  // The colour table is counted at full size: a 4-bit entry with a 40-byte header has its pixels
  // 40 + 16 * 4 = 104 bytes from its start.
  layout.pixelPos = e.imageOffset + headerSize + (e.bitCount <= 15 ? (std::uint64_t(1) << e.bitCount) * 4 : 0);
  std::uint64_t maskRow = AlignedRowBytes(1, e.width), maskSize = maskRow * e.height;
  // The mask takes the last bytes of the entry, 128 for 32 x 32 at four a row. Without this test
  // the unsigned subtraction below could wrap.
  if (std::uint64_t(e.imageOffset) + e.bytesInRes < maskSize) return false;
  std::uint64_t maskPos = std::uint64_t(e.imageOffset) + e.bytesInRes - maskSize;
  if (!v.has(maskPos, maskSize)) return false;
  if (!dib.InitializeDIB(e.width, e.height)) return true;
  if (!DecodeDibPixels(v, layout, dib)) {
    // Pixel data outside the file send the data to the next reader.
    dib.DestroyDIB();
    // True when the pixels are present but could not be decoded, which ends the search without a
    // picture.
    return v.has(layout.pixelPos, AlignedRowBytes(e.bitCount, e.width) * e.height);
  }
  auto px = dib.pixels();
  // At 32 bits the stored alpha decides and the mask is not consulted.
  if (e.bitCount == 32) {
    for (std::size_t i = 0; i < px.size(); i += 4) {
      std::uint8_t a = px[i + 3];
      if (a == 0) std::memset(&px[i], 0, 4);
      else if (a != 255)
        for (int c = 0; c < 3; ++c) px[i + c] = Premultiply(px[i + c], a);
    }
    dib.setAlpha(true);
    dib.setImageType(isCursor ? kCursorAlpha : kIconAlpha);
    return true;
  }
  bool anySet = false;
  for (int row = 0; row < e.height; ++row) {
    const std::uint8_t* mask = v.data() + maskPos + maskRow * row;
    std::uint8_t* out = px.data() + std::size_t(row) * dib.ScanWidth();
    for (int x = 0; x < e.width; ++x, out += 4) {
      // A set bit makes the pixel transparent and drops its colour. Pixel 10 is bit 0x20 of byte
      // 1. Mask rows run bottom up like the picture's, so both use the same row number.
      if (mask[x >> 3] & (0x80 >> (x & 7))) {
        std::memset(out, 0, 4);
        anySet = true;
      } else {
        out[3] = 255;
      }
    }
  }
  dib.setAlpha(anySet);
  dib.setImageType(isCursor ? kCursorMasked : kIconMasked);
  return true;
}

}  // namespace imaging
