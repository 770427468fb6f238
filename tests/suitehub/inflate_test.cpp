// Our inflater on hand-made streams: the cases where DEFLATE decoders part
// ways, and the limits of the output buffer.
#include <gtest/gtest.h>

#include <string>

#include "png_maker.h"
#include "suitehub/imaging/Inflate.h"

using namespace testpng;
using imaging::InflateData;

namespace {

std::string text(const Bytes& out, std::size_t n) { return std::string(reinterpret_cast<const char*>(out.data()), n); }

// Fixed-code literal or end-of-block / length symbol.
void fixedSymbol(BitWriter& w, int symbol) {
  if (symbol < 144) w.code(0x30 + symbol, 8);
  else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
  else if (symbol < 280) w.code(symbol - 256, 7);
  else w.code(0xC0 + symbol - 280, 8);
}

// "a" followed by a copy of length 10 at distance 1, in one fixed block.
Bytes runOfA() {
  BitWriter w;
  w.bits(1, 1);
  w.bits(1, 2);
  fixedSymbol(w, 'a');
  fixedSymbol(w, 264);  // length 10
  w.code(0, 5);         // distance 1
  fixedSymbol(w, 256);
  return w.zlib();
}

// A dynamic block with "a", "b", a copy and the end: the literal code is
// complete; the distance code is given by the caller.
Bytes dynamicBlock(const std::vector<int>& distanceLengths, bool useDistance) {
  std::vector<int> lit(258, 0);
  lit['a'] = lit['b'] = lit[256] = lit[257] = 2;
  BitWriter w;
  dynamicHeader(w, true, lit, distanceLengths);
  auto codes = canonicalCodes(lit);
  w.code(codes['a'], 2);
  w.code(codes['b'], 2);
  if (useDistance) {
    auto d = canonicalCodes(distanceLengths);
    w.code(codes[257], 2);
    w.code(d[1], distanceLengths[1]);  // distance code 1: distance 2
  }
  w.code(codes[256], 2);
  return w.zlib();
}

}  // namespace

TEST(Inflate, StoredBlocks) {
  Bytes out(8, std::byte('#'));
  std::size_t produced = 99;
  EXPECT_TRUE(InflateData(out, bytes({0x78, 0x01, 0x01, 0x00, 0x00, 0xFF, 0xFF}), &produced));
  EXPECT_EQ(produced, 0u);
  EXPECT_FALSE(InflateData(out, bytes({0x78, 0x01, 0x01, 0x00, 0x00, 0xFE, 0xFF})));  // NLEN is not ~LEN
  EXPECT_TRUE(InflateData(out, storedZlib(bytes({'h', 'i'})), &produced));
  EXPECT_EQ(text(out, 3), "hi#");  // the rest of the buffer stays as it was
  EXPECT_FALSE(InflateData(out, bytes({0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF, 'a'})));  // data cut short
}

TEST(Inflate, BackReferenceOverlapsItsOwnOutput) {
  Bytes out(11);
  std::size_t produced = 0;
  ASSERT_TRUE(InflateData(out, runOfA(), &produced));
  EXPECT_EQ(produced, 11u);
  EXPECT_EQ(text(out, 11), "aaaaaaaaaaa");
}

TEST(Inflate, OutputBufferIsALimit) {
  Bytes small(10);
  EXPECT_FALSE(InflateData(small, runOfA()));
  Bytes large(20);
  EXPECT_TRUE(InflateData(large, runOfA()));
}

TEST(Inflate, HeaderAndTrailerAreNotChecked) {
  Bytes stream = runOfA();
  stream[0] = std::byte(0x12);
  stream.back() ^= std::byte(0xFF);
  Bytes out(11);
  EXPECT_TRUE(InflateData(out, stream));
}

TEST(Inflate, TruncatedAndMalformedStreamsFail) {
  Bytes stream = runOfA(), out(64);
  for (std::size_t cut = 0; cut + 4 < stream.size() - 1; ++cut) {
    Bytes part(stream.begin(), stream.begin() + cut);
    EXPECT_FALSE(InflateData(out, part)) << "cut at " << cut;
  }
  EXPECT_FALSE(InflateData(out, bytes({0x78, 0x01, 0x07})));  // block type 3
  BitWriter early;                                             // distance before the start
  early.bits(1, 1);
  early.bits(1, 2);
  fixedSymbol(early, 257);
  early.code(0, 5);
  fixedSymbol(early, 256);
  EXPECT_FALSE(InflateData(out, early.zlib()));
}

// zlib accepts a distance code of one symbol (an incomplete set) and a block
// without any distance code; so do we. Other incomplete or over-full codes
// fail, as in zlib.
TEST(Inflate, CodeSetsThatZlibAccepts) {
  struct Case {
    const char* name;
    std::vector<int> distances;
    bool useDistance;
    bool ok;
    const char* output;
  } cases[] = {
      {"single distance code of length 1", {0, 1}, true, true, "ababa"},
      {"no distance code", {0}, false, true, "ab"},
      {"complete distance code", {1, 1}, true, true, "ababa"},
      {"two of three codes: incomplete", {1, 2}, true, false, ""},
      {"over-subscribed", {1, 1, 1}, true, false, ""},
  };
  for (auto& c : cases) {
    Bytes out(5);
    std::size_t produced = 0;
    EXPECT_EQ(InflateData(out, dynamicBlock(c.distances, c.useDistance), &produced), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(text(out, produced), c.output) << c.name;
    }
  }
}

TEST(Inflate, DistanceCodeWithoutCodesFailsWhenUsed) {
  std::vector<int> lit(258, 0);
  lit['a'] = lit['b'] = lit[256] = lit[257] = 2;
  BitWriter w;
  dynamicHeader(w, true, lit, {0});
  auto codes = canonicalCodes(lit);
  w.code(codes['a'], 2);
  w.code(codes[257], 2);
  w.code(0, 1);
  Bytes out(16);
  EXPECT_FALSE(InflateData(out, w.zlib()));
}
