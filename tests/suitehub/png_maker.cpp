/*
 * Builds zlib streams and PNG files in memory. Compressed data is written bit by bit through
 * BitWriter, with dynamicHeader and canonicalCodes supplying the Huffman parts, while storedZlib
 * wraps raw bytes uncompressed. Either stream can go into a chunk, which adds length and CRC, and
 * png joins finished chunks into a file.
 */
#include "png_maker.h"

namespace testpng {

std::uint32_t crc32(const std::byte* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= std::to_integer<std::uint32_t>(data[i]);
    // The subtraction yields all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::uint32_t adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (auto c : data) {
    a = (a + std::to_integer<std::uint32_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void BitWriter::bits(std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) {
    acc_ |= ((value >> i) & 1) << held_;
    if (++held_ == 8) {
      out.push_back(std::byte(acc_));
      acc_ = 0;
      held_ = 0;
    }
  }
}

void BitWriter::code(std::uint32_t code, int length) {
  for (int i = length - 1; i >= 0; --i) bits((code >> i) & 1, 1);
}

void BitWriter::alignToByte() {
  if (held_) bits(0, 8 - held_);
}

// Pads a copy, so the writer itself can go on in the middle of a byte. The caller fills adlerOf
// with the uncompressed data; it is not derived from the bits written.
Bytes BitWriter::zlib() const {
  BitWriter copy = *this;
  copy.alignToByte();
  Bytes z = {std::byte(0x78), std::byte(0x01)};
  z.insert(z.end(), copy.out.begin(), copy.out.end());
  std::uint32_t a = adler32(adlerOf);
  for (int i = 3; i >= 0; --i) z.push_back(std::byte(a >> (8 * i)));
  return z;
}

std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths) {
  int count[16] = {};
  for (int l : lengths) ++count[l];
  // Length 0 marks an unused symbol; counting those would shift the first code of every length.
  count[0] = 0;
  std::uint32_t next[16] = {}, code = 0;
  // Lengths {1, 2, 2} give next[1] = 0 and next[2] = (0 + 1) << 1 = 2, hence codes 0, 2 and 3.
  for (int len = 1; len < 16; ++len) next[len] = code = (code + count[len - 1]) << 1;
  std::vector<std::uint32_t> codes(lengths.size());
  for (std::size_t s = 0; s < lengths.size(); ++s)
    if (lengths[s]) codes[s] = next[lengths[s]]++;
  return codes;
}

void dynamicHeader(BitWriter& w, bool last, const std::vector<int>& lit, const std::vector<int>& dist) {
  w.bits(last, 1);
  w.bits(2, 2);
  // Needs at least 257 literal lengths and one distance length, or the subtraction wraps.
  w.bits(std::uint32_t(lit.size() - 257), 5);
  w.bits(std::uint32_t(dist.size() - 1), 5);
  w.bits(15, 4);  // 19 code-length code lengths
  static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  // Symbols 16 to 18, the repeat codes, get no code, so each length below is written out singly.
  for (int s : kOrder) w.bits(s < 16 ? 4 : 0, 3);
  // With all sixteen lengths at 4 bits, symbol s has the code s.
  for (int l : lit) w.code(std::uint32_t(l), 4);
  for (int l : dist) w.code(std::uint32_t(l), 4);
}

Bytes storedZlib(const Bytes& raw) {
  Bytes z = {std::byte(0x78), std::byte(0x01)};
  std::size_t pos = 0;
  // Runs at least once, so empty input still yields a final block of length 0.
  do {
    std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
    bool last = pos + n == raw.size();
    z.push_back(std::byte(last ? 1 : 0));
    z.push_back(std::byte(n & 0xFF));
    z.push_back(std::byte(n >> 8));
    z.push_back(std::byte(~n & 0xFF));
    z.push_back(std::byte((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  std::uint32_t a = adler32(raw);
  for (int i = 3; i >= 0; --i) z.push_back(std::byte(a >> (8 * i)));
  return z;
}

static void put32(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(std::byte(v >> (8 * i)));
}

Bytes chunk(std::string_view type, const Bytes& data) {
  Bytes c;
  put32(c, std::uint32_t(data.size()));
  for (char ch : type) c.push_back(std::byte(ch));
  c.insert(c.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length field; the sizes here rely on a type of
  // exactly four characters.
  put32(c, crc32(c.data() + 4, data.size() + 4));
  return c;
}

Bytes ihdr(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace) {
  Bytes d;
  put32(d, width);
  put32(d, height);
  for (int v : {depth, colourType, 0, 0, interlace}) d.push_back(std::byte(v));
  return chunk("IHDR", d);
}

Bytes png(std::initializer_list<Bytes> chunks) {
  Bytes p = bytes({137, 80, 78, 71, 13, 10, 26, 10});
  for (auto& c : chunks) p.insert(p.end(), c.begin(), c.end());
  auto end = chunk("IEND", {});
  p.insert(p.end(), end.begin(), end.end());
  return p;
}

Bytes bytes(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) b.push_back(std::byte(v));
  return b;
}

}  // namespace testpng
