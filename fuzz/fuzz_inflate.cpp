// Our inflater on any bytes: the first two bytes give the output size (up
// to 64 KiB), the rest is the zlib stream.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "suitehub/imaging/Inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::vector<std::byte> out(std::size_t(data[0]) << 8 | data[1]);
  std::size_t produced = 0;
  if (imaging::InflateData(out, std::as_bytes(std::span(data + 2, size - 2)), &produced) && produced > out.size())
    __builtin_trap();
  return 0;
}
