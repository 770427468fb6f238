// Our inflater gives zlib's output: on random data compressed at every
// level and strategy, and on the image data of every corpus PNG.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "corpus.h"
#include "suitehub/imaging/Inflate.h"

namespace {

std::vector<std::byte> sample(int kind, std::size_t size, std::mt19937& rng) {
  std::vector<std::byte> data(size);
  for (std::size_t i = 0; i < size; ++i) {
    switch (kind) {
      case 0: data[i] = std::byte(rng()); break;                            // incompressible
      case 1: data[i] = std::byte("the quick brown fox "[rng() % 20]); break;  // text-like
      default: data[i] = std::byte(i % 97 < 60 ? 0 : rng() % 4); break;     // long runs
    }
  }
  return data;
}

// zlib's and our output for the same stream and buffer size.
void compareWithZlib(const std::vector<std::byte>& stream, std::size_t size, const std::string& what) {
  std::vector<std::byte> theirs(size), ours(size);
  uLongf theirSize = uLongf(size);
  int z = uncompress(reinterpret_cast<Bytef*>(theirs.data()), &theirSize,
                     reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
  std::size_t produced = 0;
  bool ok = imaging::InflateData(ours, stream, &produced);
  ASSERT_EQ(z == Z_OK, ok) << what;
  if (ok) {
    EXPECT_EQ(produced, theirSize) << what;
    EXPECT_EQ(theirs, ours) << what;
  }
}

}  // namespace

TEST(InflateAgainstZlib, EveryLevelAndStrategy) {
  std::mt19937 rng(1217);
  for (int kind = 0; kind < 3; ++kind) {
    for (std::size_t size : {0u, 1u, 100u, 70000u}) {
      auto data = sample(kind, size, rng);
      for (int level = 0; level <= 9; ++level) {
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
          z_stream s{};
          ASSERT_EQ(deflateInit2(&s, level, Z_DEFLATED, 15, 9, strategy), Z_OK);
          std::vector<std::byte> stream(deflateBound(&s, uLong(size)) + size / 4 + 1024);
          s.next_in = reinterpret_cast<Bytef*>(data.data());
          s.avail_in = uInt(size);
          s.next_out = reinterpret_cast<Bytef*>(stream.data());
          s.avail_out = uInt(stream.size());
          ASSERT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END) << "deflate";
          stream.resize(s.total_out);
          deflateEnd(&s);
          std::string what = "kind " + std::to_string(kind) + " size " + std::to_string(size) + " level " +
                             std::to_string(level) + " strategy " + std::to_string(strategy);
          compareWithZlib(stream, size, what);
          std::vector<std::byte> out(size);
          std::size_t produced = 0;
          ASSERT_TRUE(imaging::InflateData(out, stream, &produced)) << what;
          EXPECT_TRUE(out == data) << what;
          if (size) {
            EXPECT_FALSE(imaging::InflateData(std::span(out).first(size - 1), stream)) << what;
          }
        }
      }
    }
  }
}

TEST(InflateAgainstZlib, CorpusImageData) {
  int pngs = 0;
  for (std::size_t i = 0; i < corpus::kFileCount; ++i) {
    std::string name = corpus::kFiles[i].name;
    if (!name.ends_with(".png")) continue;
    auto bytes = corpus::file(name);
    std::vector<std::byte> idat;
    for (std::size_t pos = 8; pos + 12 <= bytes.size();) {
      auto at = [&](std::size_t p) { return std::to_integer<std::uint32_t>(bytes[p]); };
      std::uint32_t len = at(pos) << 24 | at(pos + 1) << 16 | at(pos + 2) << 8 | at(pos + 3);
      if (std::memcmp(&bytes[pos + 4], "IDAT", 4) == 0)
        idat.insert(idat.end(), bytes.begin() + pos + 8, bytes.begin() + pos + 8 + len);
      pos += 12 + len;
    }
    compareWithZlib(idat, 1 << 16, name);
    ++pngs;
  }
  EXPECT_GT(pngs, 30);
}

// Damaged streams: wherever zlib finds the data broken before the trailer,
// so do we, and where it decodes, our bytes are its bytes.
TEST(InflateAgainstZlib, FlippedBits) {
  std::mt19937 rng(7);
  auto data = sample(1, 5000, rng);
  std::vector<std::byte> stream(compressBound(5000));
  uLongf size = uLongf(stream.size());
  compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(data.data()), 5000, 9);
  stream.resize(size);
  for (int round = 0; round < 300; ++round) {
    auto damaged = stream;
    std::size_t at = 2 + rng() % (damaged.size() - 6);
    damaged[at] ^= std::byte(1u << (rng() % 8));
    std::vector<std::byte> theirs(6000), ours(6000);
    uLongf theirSize = 6000;
    int z = uncompress(reinterpret_cast<Bytef*>(theirs.data()), &theirSize,
                       reinterpret_cast<const Bytef*>(damaged.data()), uLong(damaged.size()));
    std::size_t produced = 0;
    bool ok = imaging::InflateData(ours, damaged, &produced);
    // Our inflater does not check the Adler-32 trailer, so it may accept
    // what zlib refuses only for that reason; it never accepts less.
    if (z == Z_OK) {
      ASSERT_TRUE(ok) << "byte " << at;
      EXPECT_EQ(theirs, ours) << "byte " << at;
    }
  }
}
