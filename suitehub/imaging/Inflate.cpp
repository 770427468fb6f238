#include "suitehub/imaging/Inflate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// A table entry: the value in the high half, then what the entry is, the
// number of extra bits that follow the code, and the code's length. A
// literal entry may hold two literals whose codes fit the first table
// together; a link entry points to a second-level table for codes longer
// than the first level (its value is where that table starts, its extra
// bits the table's index bits).
enum Kind : std::uint32_t {
  kInvalid = 0,
  kOneLiteral = 1,  // the literal kinds equal their number of bytes
  kTwoLiterals = 2,
  kLength = 3,
  kEndOfBlock = 4,
  kLink = 5,
  kDistance = 6,
  kSymbol = 7,
};

constexpr std::uint32_t makeEntry(std::uint32_t kind, std::uint32_t value, std::uint32_t codeBits,
                                  std::uint32_t extraBits) {
  return value << 16 | kind << 8 | extraBits << 4 | codeBits;
}
inline std::uint32_t kindOf(std::uint32_t e) { return (e >> 8) & 15; }
inline bool isLiteral(std::uint32_t e) { return kindOf(e) - 1 < 2; }
inline int codeBitsOf(std::uint32_t e) { return int(e & 15); }
inline int extraBitsOf(std::uint32_t e) { return int((e >> 4) & 15); }
inline std::uint32_t valueOf(std::uint32_t e) { return e >> 16; }
inline std::uint64_t mask(int bits) { return (std::uint64_t(1) << bits) - 1; }

enum class Alphabet { LiteralLength, Distance, CodeLength };

// One alphabet's decoding table: the first level is indexed by the next
// `Bits` bits of the stream; longer codes go on in second-level tables of
// at most 2^(15 - Bits) entries, one for each first-level slot that begins
// a longer code (no more of those than symbols).
template <int Bits, int Symbols>
struct Huffman {
  static constexpr int kBits = Bits;
  static constexpr std::size_t kFirst = std::size_t(1) << Bits;
  std::uint32_t entries[kFirst + std::size_t(Symbols) * (std::size_t(1) << (kMaxBits - Bits))];

  // Builds the canonical code for `lengths`. Over-subscribed sets fail.
  // Incomplete sets fail too, except a single code of length 1, and an
  // alphabet without any code, which zlib also accepts (such a code fails
  // only when a symbol of it is actually needed).
  bool build(const std::uint8_t* lengths, int count, Alphabet alphabet, bool allowIncomplete) {
    int perLength[kMaxBits + 1] = {};
    for (int i = 0; i < count; ++i) ++perLength[lengths[i]];
    perLength[0] = 0;
    int longest = 0;
    for (int len = 1; len <= kMaxBits; ++len)
      if (perLength[len]) longest = len;
    std::fill_n(entries, kFirst, makeEntry(kInvalid, 0, 0, 0));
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
    std::uint16_t reversed[320];
    for (int symbol = 0; symbol < count; ++symbol) {
      int len = lengths[symbol];
      if (!len) continue;
      int c = next[len]++, r = 0;
      for (int i = 0; i < len; ++i) r |= ((c >> i) & 1) << (len - 1 - i);
      reversed[symbol] = std::uint16_t(r);
    }
    // Second-level tables: each first-level slot that begins longer codes
    // gets a table as wide as its longest code needs.
    if (longest > Bits) {
      for (int symbol = 0; symbol < count; ++symbol) {
        int len = lengths[symbol];
        if (len <= Bits) continue;
        std::uint32_t& slot = entries[reversed[symbol] & (kFirst - 1)];
        slot = makeEntry(kLink, 0, Bits, std::max(extraBitsOf(slot), len - Bits));
      }
      std::size_t used = kFirst;
      for (std::size_t i = 0; i < kFirst; ++i) {
        if (kindOf(entries[i]) != kLink) continue;
        int width = extraBitsOf(entries[i]);
        entries[i] = makeEntry(kLink, std::uint32_t(used), Bits, std::uint32_t(width));
        std::fill_n(entries + used, std::size_t(1) << width, makeEntry(kInvalid, 0, 0, 0));
        used += std::size_t(1) << width;
      }
    }
    for (int symbol = 0; symbol < count; ++symbol) {
      int len = lengths[symbol];
      if (!len) continue;
      std::uint32_t e = symbolEntry(alphabet, symbol, len);
      std::uint32_t r = reversed[symbol];
      if (len <= Bits) {
        for (std::size_t index = r; index < kFirst; index += std::size_t(1) << len) entries[index] = e;
      } else {
        std::uint32_t link = entries[r & (kFirst - 1)];
        std::size_t width = std::size_t(1) << extraBitsOf(link);
        std::uint32_t* second = entries + valueOf(link);
        for (std::size_t index = r >> Bits; index < width; index += std::size_t(1) << (len - Bits)) second[index] = e;
      }
    }
    if (alphabet == Alphabet::LiteralLength) pairLiterals();
    return true;
  }

 private:
  static std::uint32_t symbolEntry(Alphabet alphabet, int symbol, int len) {
    switch (alphabet) {
      case Alphabet::LiteralLength:
        if (symbol < 256) return makeEntry(kOneLiteral, std::uint32_t(symbol) * 0x101, len, 0);
        if (symbol == 256) return makeEntry(kEndOfBlock, 0, len, 0);
        return makeEntry(kLength, kLengthBase[symbol - 257], len, kLengthExtra[symbol - 257]);
      case Alphabet::Distance:
        return makeEntry(kDistance, kDistanceBase[symbol], len, kDistanceExtra[symbol]);
      case Alphabet::CodeLength:
        break;
    }
    return makeEntry(kSymbol, std::uint32_t(symbol), len, 0);
  }

  // Where a literal's code leaves room in the first level for the whole
  // code of a second literal, one look-up gives both. Slot i is then read
  // from slot i >> length, which is lower: going down, that slot still
  // holds its single literal.
  void pairLiterals() {
    for (std::size_t i = kFirst; i-- > 0;) {
      std::uint32_t first = entries[i];
      if (kindOf(first) != kOneLiteral || codeBitsOf(first) >= Bits) continue;
      std::uint32_t second = entries[i >> codeBitsOf(first)];
      int both = codeBitsOf(first) + codeBitsOf(second);
      if (kindOf(second) != kOneLiteral || both > Bits) continue;
      entries[i] = makeEntry(kTwoLiterals, (valueOf(first) & 0xFF) | (valueOf(second) & 0xFF) << 8, both, 0);
    }
  }
};

using LiteralTable = Huffman<11, 288>;
using DistanceTable = Huffman<8, 32>;
using CodeLengthTable = Huffman<7, 19>;

inline void copy8(std::uint8_t* to, const std::uint8_t* from) {
  std::uint64_t v;
  std::memcpy(&v, from, 8);
  std::memcpy(to, &v, 8);
}

// Copies `length` bytes from `distance` back, which may overlap its own
// output, writing exactly the bytes [to, to + length).
inline void copyMatch(std::uint8_t* to, std::size_t distance, std::size_t length) {
  const std::uint8_t* from = to - distance;
  if (distance >= 8) {
    if (length >= 8) {
      // Each chunk reads only bytes that earlier chunks have written; the
      // last one may overlap the one before it.
      std::size_t i = 0;
      do {
        copy8(to + i, from + i);
        i += 8;
      } while (i + 8 < length);
      copy8(to + length - 8, from + length - 8);
    } else if (length >= 4) {
      std::uint32_t a, b;
      std::memcpy(&a, from, 4);
      std::memcpy(&b, from + length - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + length - 4, &b, 4);
    } else {
      for (std::size_t i = 0; i < length; ++i) to[i] = from[i];
    }
    return;
  }
  // A short distance repeats a pattern: once the first bytes are written,
  // whole chunks can come from a multiple of the distance back.
  std::size_t period = distance;
  while (period < 8) period += distance;
  std::size_t head = std::min(length, period), i = 0;
  for (; i < head; ++i) to[i] = from[i];
  for (; i + 8 <= length; i += 8) copy8(to + i, to + i - period);
  for (; i < length; ++i) to[i] = to[i - period];
}

}  // namespace

class Inflater {
 public:
  using Status = InflateStream::Status;

  explicit Inflater(std::span<const std::byte> in)
      : in_(reinterpret_cast<const std::uint8_t*>(in.data())), inEnd_(in_ + in.size()) {}

  Status decode(std::uint8_t* out, std::size_t outSize, std::size_t& pos, std::size_t pauseAt) {
    out_ = out;
    outSize_ = outSize;
    pos_ = std::min(pos, outSize);
    pauseAt_ = pauseAt;
    Status status = run();
    pos = pos_;
    return status;
  }

 private:
  enum class State { BlockHeader, Stored, Codes, Finished, Failed };
  enum class Step { Paused, EndOfBlock, Failed };

  Status run() {
    for (;;) {
      switch (state_) {
        case State::Finished:
          return Status::Finished;
        case State::Failed:
          return Status::Failed;
        case State::BlockHeader: {
          std::uint32_t last, type;
          if (!take(1, last) || !take(2, type)) return fail();
          last_ = last != 0;
          if (type == 0) {
            if (!storedHeader()) return fail();
            state_ = State::Stored;
          } else if (type == 1) {
            buildFixed();
            literals_ = &fixedLiterals_;
            distances_ = &fixedDistances_;
            state_ = State::Codes;
          } else if (type == 2) {
            if (!dynamicHeader()) return fail();
            literals_ = &dynamicLiterals_;
            distances_ = &dynamicDistances_;
            state_ = State::Codes;
          } else {
            return fail();
          }
          break;
        }
        case State::Stored: {
          if (storedLeft_ == 0) {
            endBlock();
            break;
          }
          if (pos_ >= pauseAt_) return Status::Paused;
          std::size_t n = std::min(storedLeft_, outSize_ - pos_);
          if (n == 0) return fail();
          std::memcpy(out_ + pos_, in_, n);
          in_ += n;
          pos_ += n;
          storedLeft_ -= n;
          break;
        }
        case State::Codes: {
          Step step = codes();
          if (step == Step::Paused) return Status::Paused;
          if (step == Step::Failed) return fail();
          endBlock();
          break;
        }
      }
    }
  }

  Status fail() {
    state_ = State::Failed;
    return Status::Failed;
  }
  void endBlock() { state_ = last_ ? State::Finished : State::BlockHeader; }

  // The slow bit reader, safe up to the very end of the input. It keeps at
  // least 57 bits in the accumulator; past the end of the input zero bytes
  // are fed in and counted, so that a code may be looked up at the very
  // end; consuming any of them fails the stream.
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
    value = std::uint32_t(bitBuffer_ & mask(n));
    return drop(n);
  }
  template <typename Table>
  bool lookup(const Table& table, std::uint32_t& e) {
    if (held_ < kMaxBits) refill();
    e = table.entries[bitBuffer_ & mask(Table::kBits)];
    if (kindOf(e) == kLink) e = table.entries[valueOf(e) + ((bitBuffer_ >> Table::kBits) & mask(extraBitsOf(e)))];
    return kindOf(e) != kInvalid && drop(codeBitsOf(e));
  }

  bool storedHeader() {
    drop(held_ & 7);
    // Whole bytes still in the accumulator go back to the input.
    in_ -= (held_ - padding_) / 8;
    bitBuffer_ = 0;
    held_ = padding_ = 0;
    if (inEnd_ - in_ < 4) return false;
    std::uint32_t len = in_[0] | in_[1] << 8, nlen = in_[2] | in_[3] << 8;
    in_ += 4;
    if (len != (~nlen & 0xFFFF)) return false;
    if (std::size_t(inEnd_ - in_) < len) return false;
    storedLeft_ = len;
    return true;
  }

  void buildFixed() {
    if (fixedBuilt_) return;
    std::uint8_t lengths[288 + 32];
    std::fill_n(lengths, 144, 8);
    std::fill_n(lengths + 144, 112, 9);
    std::fill_n(lengths + 256, 24, 7);
    std::fill_n(lengths + 280, 8, 8);
    std::fill_n(lengths + 288, 32, 5);
    fixedLiterals_.build(lengths, 288, Alphabet::LiteralLength, false);
    fixedDistances_.build(lengths + 288, 32, Alphabet::Distance, false);
    fixedBuilt_ = true;
  }

  bool dynamicHeader() {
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
    if (!codeLengthCode_.build(codeLengths, 19, Alphabet::CodeLength, false)) return false;
    std::uint8_t lengths[288 + 32] = {};
    std::uint32_t n = 0, total = hlit + hdist;
    while (n < total) {
      std::uint32_t e;
      if (!lookup(codeLengthCode_, e)) return false;
      std::uint32_t symbol = valueOf(e);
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
    return dynamicLiterals_.build(lengths, int(hlit), Alphabet::LiteralLength, true) &&
           dynamicDistances_.build(lengths + hlit, int(hdist), Alphabet::Distance, true);
  }

  Step codes() {
    const LiteralTable& lit = *literals_;
    const DistanceTable& dist = *distances_;
    for (;;) {
      if (pos_ >= pauseAt_) return Step::Paused;
      Step step;
      if (fastCodes(lit, dist, step)) return step;
      if (pos_ >= pauseAt_) return Step::Paused;
      // One symbol with every check, near the end of the input or output.
      std::uint32_t e;
      if (!lookup(lit, e)) return Step::Failed;
      std::uint32_t kind = kindOf(e);
      if (kind == kOneLiteral || kind == kTwoLiterals) {
        if (outSize_ - pos_ < kind) return Step::Failed;
        out_[pos_] = std::uint8_t(valueOf(e));
        out_[pos_ + kind - 1] = std::uint8_t(valueOf(e) >> 8);
        pos_ += kind;
        continue;
      }
      if (kind == kEndOfBlock) return Step::EndOfBlock;
      if (kind != kLength) return Step::Failed;
      std::uint32_t extra, length = valueOf(e);
      if (!take(extraBitsOf(e), extra)) return Step::Failed;
      length += extra;
      std::uint32_t d;
      if (!lookup(dist, d) || kindOf(d) != kDistance) return Step::Failed;
      std::uint32_t distance = valueOf(d);
      if (!take(extraBitsOf(d), extra)) return Step::Failed;
      distance += extra;
      if (distance > pos_ || outSize_ - pos_ < length) return Step::Failed;
      copyMatch(out_ + pos_, distance, length);
      pos_ += length;
    }
  }

  // The symbols of a block while at least 8 input bytes and room for the
  // longest step are left: one refill of the accumulator serves a whole
  // back-reference (at most 49 bits) or one or two literal look-ups. True
  // when the block ended or failed (`step` says which); false when it
  // leaves the rest to the checked path.
  static constexpr std::size_t kFastRoom = 2 * 2 + kInflateLongestCopy;

  bool fastCodes(const LiteralTable& lit, const DistanceTable& dist, Step& step) {
    if (padding_ != 0 || inEnd_ - in_ < 8 || outSize_ - pos_ <= kFastRoom) return false;
    const std::uint8_t* in = in_;
    const std::uint8_t* const inLast = inEnd_ - 8;
    std::uint8_t* const out = out_;
    std::size_t pos = pos_;
    const std::size_t posEnd = std::min(pauseAt_, outSize_ - kFastRoom);
    std::uint64_t bits = bitBuffer_;
    int held = held_;
    bool ended = false;
    auto refill = [&] {
      std::uint64_t word;
      std::memcpy(&word, in, 8);
      bits |= word << held;
      in += (63 - held) >> 3;
      held |= 56;
    };
    auto consume = [&](int n) {
      bits >>= n;
      held -= n;
    };
    auto literal = [&](std::uint32_t e) {
      std::uint32_t n = kindOf(e);
      out[pos] = std::uint8_t(valueOf(e));
      out[pos + n - 1] = std::uint8_t(valueOf(e) >> 8);
      pos += n;
      consume(codeBitsOf(e));
    };
    while (pos < posEnd && in <= inLast) {
      refill();
      std::uint32_t e = lit.entries[bits & mask(LiteralTable::kBits)];
      if (isLiteral(e)) {
        literal(e);
        e = lit.entries[bits & mask(LiteralTable::kBits)];
        if (isLiteral(e)) {
          literal(e);
          continue;
        }
        // A back-reference needs a full accumulator again.
        if (in > inLast) break;
        refill();
      }
      if (kindOf(e) == kLink)
        e = lit.entries[valueOf(e) + ((bits >> LiteralTable::kBits) & mask(extraBitsOf(e)))];
      std::uint32_t kind = kindOf(e);
      if (kind == kLength) {
        std::uint32_t length = valueOf(e) + std::uint32_t((bits >> codeBitsOf(e)) & mask(extraBitsOf(e)));
        consume(codeBitsOf(e) + extraBitsOf(e));
        std::uint32_t d = dist.entries[bits & mask(DistanceTable::kBits)];
        if (kindOf(d) == kLink)
          d = dist.entries[valueOf(d) + ((bits >> DistanceTable::kBits) & mask(extraBitsOf(d)))];
        if (kindOf(d) != kDistance) {
          step = Step::Failed;
          ended = true;
          break;
        }
        std::uint32_t distance = valueOf(d) + std::uint32_t((bits >> codeBitsOf(d)) & mask(extraBitsOf(d)));
        consume(codeBitsOf(d) + extraBitsOf(d));
        if (distance > pos) {
          step = Step::Failed;
          ended = true;
          break;
        }
        copyMatch(out + pos, distance, length);
        pos += length;
      } else if (kind == kOneLiteral) {
        literal(e);
      } else {
        if (kind == kEndOfBlock) consume(codeBitsOf(e));
        step = kind == kEndOfBlock ? Step::EndOfBlock : Step::Failed;
        ended = true;
        break;
      }
    }
    in_ = in;
    pos_ = pos;
    bitBuffer_ = bits;
    held_ = held;
    return ended;
  }

  std::uint8_t* out_ = nullptr;
  std::size_t outSize_ = 0;
  std::size_t pos_ = 0;
  std::size_t pauseAt_ = 0;
  const std::uint8_t* in_;
  const std::uint8_t* inEnd_;
  std::uint64_t bitBuffer_ = 0;
  int held_ = 0;
  int padding_ = 0;
  State state_ = State::BlockHeader;
  bool last_ = false;
  std::size_t storedLeft_ = 0;
  bool fixedBuilt_ = false;
  const LiteralTable* literals_ = nullptr;
  const DistanceTable* distances_ = nullptr;
  CodeLengthTable codeLengthCode_;
  LiteralTable dynamicLiterals_, fixedLiterals_;
  DistanceTable dynamicDistances_, fixedDistances_;
};

InflateStream::InflateStream(std::span<const std::byte> deflate) : inflater_(std::make_unique<Inflater>(deflate)) {}

InflateStream::~InflateStream() = default;

InflateStream::Status InflateStream::decode(std::span<std::byte> out, std::size_t& pos, std::size_t pauseAt) {
  return inflater_->decode(reinterpret_cast<std::uint8_t*>(out.data()), out.size(), pos, pauseAt);
}

bool InflateRaw(std::span<std::byte> out, std::span<const std::byte> deflate, std::size_t* produced) {
  InflateStream stream(deflate);
  std::size_t pos = 0;
  bool ok = stream.decode(out, pos, SIZE_MAX) == InflateStream::Status::Finished;
  if (produced) *produced = pos;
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
