#pragma once
// Small writers for hand-made test data: DEFLATE streams bit by bit, and
// PNG files from raw scanlines (stored blocks, correct CRCs), so that a
// test shows exactly the bytes it is about.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace testpng {

using Bytes = std::vector<std::byte>;

std::uint32_t crc32(const std::byte* data, std::size_t size);
std::uint32_t adler32(const Bytes& data);

// Writes bits least significant first, as DEFLATE reads them.
class BitWriter {
 public:
  void bits(std::uint32_t value, int count);
  // A Huffman code: its bits go most significant first.
  void code(std::uint32_t code, int length);
  void alignToByte();
  Bytes zlib() const;  // behind a zlib header, with an Adler-32 of `adlerOf`
  Bytes adlerOf;
  Bytes out;

 private:
  std::uint32_t acc_ = 0;
  int held_ = 0;
};

// Canonical codes for the code lengths (RFC 1951).
std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths);

// Writes a dynamic-Huffman block header for these literal/length and
// distance code lengths (code-length code: symbols 0 to 15, 4 bits each).
void dynamicHeader(BitWriter& w, bool last, const std::vector<int>& literalLengths, const std::vector<int>& distanceLengths);

// A zlib stream of stored blocks holding `raw`.
Bytes storedZlib(const Bytes& raw);

Bytes chunk(std::string_view type, const Bytes& data);
Bytes ihdr(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace = 0);
// Signature, the given chunks (already made), and IEND.
Bytes png(std::initializer_list<Bytes> chunks);
Bytes bytes(std::initializer_list<int> values);

}  // namespace testpng
