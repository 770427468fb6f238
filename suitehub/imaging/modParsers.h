#pragma once
// Helpers that every picture reader shares: checked reads over the input
// bytes, row sizes and the size limits that keep a damaged or hostile file
// from asking for more memory than any picture of ours needs.

#include <cstddef>
#include <cstdint>
#include <span>

namespace imaging {

// No picture wider or higher than this is decoded.
inline constexpr std::int64_t kMaxPictureSide = 16384;
// No decoding step allocates more than this for one picture.
inline constexpr std::uint64_t kMaxDecodedBytes = 256ull << 20;

// True when a picture of width x height, held at 4 bytes a pixel, stays
// within the limits above. Both sides must be at least 1.
bool PictureSizeAllowed(std::int64_t width, std::int64_t height);

// Bytes of one row of `width` pixels at `bitsPerPixel`, padded to a
// multiple of 4 (the row layout of Windows bitmaps).
std::uint64_t AlignedRowBytes(std::uint32_t bitsPerPixel, std::uint64_t width);

std::uint32_t SwapLongBytes(std::uint32_t value);

// Read-only view of a reader's input. Every read is checked: a read that
// would pass the end answers 0, and `has` tells beforehand whether the
// bytes are there, so no reader ever touches memory outside the input.
class ByteView {
 public:
  ByteView() = default;
  explicit ByteView(std::span<const std::byte> bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  bool has(std::uint64_t pos, std::uint64_t count) const {
    return pos <= bytes_.size() && count <= bytes_.size() - pos;
  }
  std::uint8_t u8(std::uint64_t pos) const { return has(pos, 1) ? std::to_integer<std::uint8_t>(bytes_[pos]) : 0; }
  std::uint16_t le16(std::uint64_t pos) const { return has(pos, 2) ? std::uint16_t(u8(pos) | u8(pos + 1) << 8) : 0; }
  std::uint32_t le32(std::uint64_t pos) const {
    return has(pos, 4) ? std::uint32_t(le16(pos)) | std::uint32_t(le16(pos + 2)) << 16 : 0;
  }
  std::uint32_t be32(std::uint64_t pos) const { return SwapLongBytes(le32(pos)); }
  // The bytes [pos, pos + count), or an empty span when they are not all there.
  std::span<const std::byte> sub(std::uint64_t pos, std::uint64_t count) const {
    return has(pos, count) ? bytes_.subspan(pos, count) : std::span<const std::byte>{};
  }
  std::span<const std::byte> bytes() const { return bytes_; }
  const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(bytes_.data()); }

 private:
  std::span<const std::byte> bytes_;
};

// Colour byte premultiplied by alpha, rounded toward zero.
inline std::uint8_t Premultiply(std::uint32_t colour, std::uint32_t alpha) {
  return std::uint8_t(colour * alpha / 255);
}

// The same result without a division, for loops over every pixel: for
// t = colour * alpha up to 255 * 255, (t + 1 + t / 256) / 256 is t / 255
// rounded down.
inline std::uint8_t PremultiplyFast(std::uint32_t colour, std::uint32_t alpha) {
  std::uint32_t t = colour * alpha;
  return std::uint8_t((t + 1 + (t >> 8)) >> 8);
}

}  // namespace imaging
