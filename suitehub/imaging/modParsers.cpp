/*
 * Pure integer helpers of the picture readers: size limits, padded row lengths and byte order.
 */
#include "suitehub/imaging/modParsers.h"

namespace imaging {

bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
  // With both sides bounded first, the product below cannot overflow.
  if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
  return std::uint64_t(width) * std::uint64_t(height) * 4 <= kMaxDecodedBytes;
}

std::uint64_t AlignedRowBytes(std::uint32_t bitsPerPixel, std::uint64_t width) {
  // Three pixels at 24 bits are 72 bits, rounded up to 96: 12 bytes.
  return ((width * bitsPerPixel + 31) & ~std::uint64_t(31)) / 8;
}

std::uint32_t SwapLongBytes(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

}  // namespace imaging
