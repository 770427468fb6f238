#include "suitehub/imaging/Inflate.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace imaging {
namespace {

constexpr std::uint16_t kLengthBase[32] = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,  15,  17,  19,  23, 27, 31,
                                           35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258, 0,  0,  0};
constexpr std::uint8_t kLengthExtra[32] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                           3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0, 0, 0, 0};
// Codes 30 and 31 do not occur in valid streams; they are decoded all the
// same, and a distance reaching before the output's start fails anyway.
constexpr std::uint32_t kDistanceBase[32] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
                                             49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
                                             2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::uint8_t kDistanceExtra[32] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,  6,
                                             7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr int kMaxBits = 15;

// One alphabet's decoding table: indexed by the next `bits` bits of the
// stream, each entry holds the symbol and its code length (0 = no code).
struct Huffman {
  int bits = 0;
  std::array<std::uint16_t, 1 << kMaxBits> entries;  // filled by build()

  // Builds the canonical code for `lengths`. Over-subscribed sets fail.
  // Incomplete sets fail too, except a single code of length 1, and an
  // alphabet without any code, which zlib also accepts (such a code fails
  // only when a symbol of it is actually needed).
  bool build(const std::uint8_t* lengths, int count, bool allowIncomplete) {
    int perLength[kMaxBits + 1] = {};
    for (int i = 0; i < count; ++i) ++perLength[lengths[i]];
    perLength[0] = 0;
    int longest = 0;
    for (int len = 1; len <= kMaxBits; ++len)
      if (perLength[len]) longest = len;
    bits = longest == 0 ? 1 : longest;
    std::fill_n(entries.begin(), std::size_t(1) << bits, std::uint16_t(0));
    if (longest == 0) return allowIncomplete;
    int left = 1;
    for (int len = 1; len <= kMaxBits; ++len) {
      left = left * 2 - perLength[len];
      if (left < 0) return false;
    }
    if (left > 0 && (!allowIncomplete || longest != 1)) return false;
    int next[kMaxBits + 2] = {};
    int code = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
      code = (code + perLength[len - 1]) << 1;
      next[len] = code;
    }
    for (int symbol = 0; symbol < count; ++symbol) {
      int len = lengths[symbol];
      if (!len) continue;
      int c = next[len]++;
      int reversed = 0;
      for (int i = 0; i < len; ++i) reversed |= ((c >> i) & 1) << (len - 1 - i);
      for (int index = reversed; index < (1 << bits); index += 1 << len)
        entries[index] = std::uint16_t(symbol << 4 | len);
    }
    return true;
  }
};

class Inflater {
 public:
  Inflater(std::span<std::byte> out, std::span<const std::byte> in)
      : out_(reinterpret_cast<std::uint8_t*>(out.data())),
        outSize_(out.size()),
        in_(reinterpret_cast<const std::uint8_t*>(in.data())),
        inEnd_(in_ + in.size()) {}

  bool run() {
    for (;;) {
      std::uint32_t last, type;
      if (!take(1, last) || !take(2, type)) return false;
      bool ok = false;
      if (type == 0) ok = stored();
      else if (type == 1) ok = fixed();
      else if (type == 2) ok = dynamic();
      if (!ok) return false;
      if (last) return true;
    }
  }
  std::size_t produced() const { return pos_; }

 private:
  // Keeps at least 57 bits in the accumulator. Past the end of the input
  // zero bytes are fed in and counted, so that a code may be looked up at
  // the very end; consuming any of them fails the stream.
  void refill() {
    if (inEnd_ - in_ >= 8 && padding_ == 0) {
      std::uint64_t word;
      std::memcpy(&word, in_, 8);
      bitBuffer_ |= word << held_;
      in_ += (63 - held_) >> 3;
      held_ |= 56;
      return;
    }
    while (held_ <= 56) {
      if (in_ < inEnd_) bitBuffer_ |= std::uint64_t(*in_++) << held_;
      else padding_ += 8;
      held_ += 8;
    }
  }
  bool drop(int n) {
    bitBuffer_ >>= n;
    held_ -= n;
    return held_ >= padding_;
  }
  bool take(int n, std::uint32_t& value) {
    if (held_ < n) refill();
    value = std::uint32_t(bitBuffer_ & ((std::uint64_t(1) << n) - 1));
    return drop(n);
  }
  bool decode(const Huffman& table, int& symbol) {
    if (held_ < kMaxBits) refill();
    std::uint16_t e = table.entries[bitBuffer_ & ((1u << table.bits) - 1)];
    int len = e & 15;
    if (len == 0) return false;
    symbol = e >> 4;
    return drop(len);
  }

  bool stored() {
    drop(held_ & 7);
    // Whole bytes still in the accumulator go back to the input.
    in_ -= (held_ - padding_) / 8;
    bitBuffer_ = 0;
    held_ = padding_ = 0;
    if (inEnd_ - in_ < 4) return false;
    std::uint32_t len = in_[0] | in_[1] << 8, nlen = in_[2] | in_[3] << 8;
    in_ += 4;
    if (len != (~nlen & 0xFFFF)) return false;
    if (std::size_t(inEnd_ - in_) < len || outSize_ - pos_ < len) return false;
    if (len) std::memcpy(out_ + pos_, in_, len);
    in_ += len;
    pos_ += len;
    return true;
  }

  bool fixed() {
    if (!fixedBuilt_) {
      std::uint8_t lengths[288 + 32];
      std::fill_n(lengths, 144, 8);
      std::fill_n(lengths + 144, 112, 9);
      std::fill_n(lengths + 256, 24, 7);
      std::fill_n(lengths + 280, 8, 8);
      std::fill_n(lengths + 288, 32, 5);
      fixedLiterals_.build(lengths, 288, false);
      fixedDistances_.build(lengths + 288, 32, false);
      fixedBuilt_ = true;
    }
    return codes(fixedLiterals_, fixedDistances_);
  }

  bool dynamic() {
    std::uint32_t hlit, hdist, hclen;
    if (!take(5, hlit) || !take(5, hdist) || !take(4, hclen)) return false;
    hlit += 257;
    hdist += 1;
    hclen += 4;
    std::uint8_t codeLengths[19] = {};
    for (std::uint32_t i = 0; i < hclen; ++i) {
      std::uint32_t v;
      if (!take(3, v)) return false;
      codeLengths[kCodeLengthOrder[i]] = std::uint8_t(v);
    }
    if (!lengthCode_.build(codeLengths, 19, false)) return false;
    std::uint8_t lengths[288 + 32] = {};
    std::uint32_t n = 0, total = hlit + hdist;
    while (n < total) {
      int symbol;
      if (!decode(lengthCode_, symbol)) return false;
      if (symbol < 16) {
        lengths[n++] = std::uint8_t(symbol);
        continue;
      }
      std::uint32_t repeat, value = 0, extra;
      if (symbol == 16) {
        if (n == 0) return false;
        value = lengths[n - 1];
        if (!take(2, extra)) return false;
        repeat = 3 + extra;
      } else if (symbol == 17) {
        if (!take(3, extra)) return false;
        repeat = 3 + extra;
      } else {
        if (!take(7, extra)) return false;
        repeat = 11 + extra;
      }
      if (n + repeat > total) return false;
      std::fill_n(lengths + n, repeat, std::uint8_t(value));
      n += repeat;
    }
    // Without a code for the end of the block the block could never end.
    if (lengths[256] == 0) return false;
    if (!literals_.build(lengths, int(hlit), true) || !distances_.build(lengths + hlit, int(hdist), true)) return false;
    return codes(literals_, distances_);
  }

  bool codes(const Huffman& lit, const Huffman& dist) {
    for (;;) {
      int symbol;
      if (!decode(lit, symbol)) return false;
      if (symbol < 256) {
        if (pos_ >= outSize_) return false;
        out_[pos_++] = std::uint8_t(symbol);
        continue;
      }
      if (symbol == 256) return true;
      symbol -= 257;
      std::uint32_t extra, length = kLengthBase[symbol];
      if (!take(kLengthExtra[symbol], extra)) return false;
      length += extra;
      int d;
      if (!decode(dist, d)) return false;
      std::uint32_t distance = kDistanceBase[d];
      if (!take(kDistanceExtra[d], extra)) return false;
      distance += extra;
      if (distance > pos_ || outSize_ - pos_ < length) return false;
      std::uint8_t* to = out_ + pos_;
      const std::uint8_t* from = to - distance;
      if (distance >= length) {
        std::memcpy(to, from, length);
      } else {
        for (std::uint32_t i = 0; i < length; ++i) to[i] = from[i];
      }
      pos_ += length;
    }
  }

  std::uint8_t* out_;
  std::size_t outSize_;
  std::size_t pos_ = 0;
  const std::uint8_t* in_;
  const std::uint8_t* inEnd_;
  std::uint64_t bitBuffer_ = 0;
  int held_ = 0;
  int padding_ = 0;
  bool fixedBuilt_ = false;
  Huffman lengthCode_, literals_, distances_, fixedLiterals_, fixedDistances_;
};

}  // namespace

bool InflateRaw(std::span<std::byte> out, std::span<const std::byte> deflate, std::size_t* produced) {
  auto inflater = std::make_unique<Inflater>(out, deflate);
  bool ok = inflater->run();
  if (produced) *produced = inflater->produced();
  return ok;
}

bool InflateData(std::span<std::byte> out, std::span<const std::byte> zlibStream, std::size_t* produced) {
  if (zlibStream.size() < 2) {
    if (produced) *produced = 0;
    return false;
  }
  return InflateRaw(out, zlibStream.subspan(2), produced);
}

}  // namespace imaging
