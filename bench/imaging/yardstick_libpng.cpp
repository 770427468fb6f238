// libpng as the yardstick, natively.
#include <png.h>

#include <memory>

#include "Yardstick.h"

namespace yardstick {

const char* const kName = "libpng (to BGRA)";

// Writes in two passes: the first call, without a buffer, only asks for the size, and the second
// fills the buffer. The row stride of 0 means rows without padding.
std::vector<std::byte> WritePng(const std::vector<std::uint8_t>& rgba, int side) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = png_uint_32(side);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::vector<std::byte> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  png.resize(size);
  return png;
}

// The buffer is sized from side, not from the file's header, so side must match the picture in the
// PNG.
bool Decode(std::span<const std::byte> png, int side) {
  // Not cleared: libpng writes every byte.
  std::unique_ptr<std::uint8_t[]> decoded(new std::uint8_t[std::size_t(side) * side * 4]);
  png_image in{};
  in.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&in, png.data(), png.size())) return false;
  // Set after the header is read, because that call fills in the file's own format; the finishing
  // call converts to this one.
  in.format = PNG_FORMAT_BGRA;
  return png_image_finish_read(&in, nullptr, decoded.get(), 0, nullptr) != 0;
}

}  // namespace yardstick
