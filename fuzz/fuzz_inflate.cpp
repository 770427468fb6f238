// Our inflater on any bytes: the first two bytes give the output size (up
// to 64 KiB), the rest is the zlib stream. The stream is decoded twice:
// whole into one buffer, and a piece at a time in a window a little larger
// than the history, as the PNG reader decodes it; both must agree.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "suitehub/imaging/Inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t limit = std::size_t(data[0]) << 8 | data[1];
  auto stream = std::as_bytes(std::span(data + 2, size - 2));
  std::vector<std::byte> out(limit);
  std::size_t produced = 0;
  const bool whole = imaging::InflateData(out, stream, &produced);
  if (whole && produced > out.size()) __builtin_trap();

  // The window: history, then room for one piece of a size the data pick.
  const std::size_t piece = 1 + data[2] % 64, capacity = imaging::kInflateHistory + piece + imaging::kInflateLongestCopy;
  std::vector<std::byte> window(capacity);
  imaging::InflateStream pieces(stream.subspan(2));
  std::size_t base = 0, pos = 0;
  auto status = imaging::InflateStream::Status::Paused;
  while (status == imaging::InflateStream::Status::Paused) {
    if (capacity - pos < piece + imaging::kInflateLongestCopy) {
      std::size_t keepFrom = pos - imaging::kInflateHistory;
      std::memmove(window.data(), window.data() + keepFrom, pos - keepFrom);
      base += keepFrom;
      pos -= keepFrom;
    }
    std::size_t end = std::min(capacity, pos + (limit - base - pos));
    std::size_t pauseAt = end == capacity ? capacity - imaging::kInflateLongestCopy : SIZE_MAX;
    std::size_t before = pos;
    status = pieces.decode(std::span(window).first(end), pos, pauseAt);
    // What this piece wrote is what the whole decode wrote there.
    if (whole && pos > before && std::memcmp(window.data() + before, out.data() + base + before, pos - before) != 0) __builtin_trap();
  }
  if (whole != (status == imaging::InflateStream::Status::Finished)) __builtin_trap();
  if (whole && base + pos != produced) __builtin_trap();
  return 0;
}
