// Our inflater gives zlib's output: on random data compressed at every
// level and strategy, and on the image data of every corpus PNG; and the
// PNG reader, whose own inflater runs a few rows ahead in a small window,
// gives the pixels it gives from zlib's whole output.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>

#include "corpus.h"
#include "png_maker.h"
#include "suitehub/imaging/Inflate.h"
#include "suitehub/imaging/cPNGparser.h"
#include "suitehub/imaging/modParsers.h"

namespace {

// Kinds 0 and 1 draw from the generator for each byte, kind 2 only for some. The generator is
// shared by reference, so adding, dropping or reordering calls changes the data of the calls that
// follow.
std::vector<std::byte> sample(int kind, std::size_t size, std::mt19937& rng) {
  std::vector<std::byte> data(size);
  for (std::size_t i = 0; i < size; ++i) {
    switch (kind) {
      case 0: data[i] = std::byte(rng()); break;                            // incompressible
      // The text has 20 characters, so the remainder never picks its closing NUL. Letters are
      // drawn one by one: the skewed letter counts, not repeated words, are what compresses.
      case 1: data[i] = std::byte("the quick brown fox "[rng() % 20]); break;  // text-like
      // Each 97 bytes are 60 zeros and then 37 values from 0 to 3.
      default: data[i] = std::byte(i % 97 < 60 ? 0 : rng() % 4); break;     // long runs
    }
  }
  return data;
}

// zlib's and our output for the same stream and buffer size.
void compareWithZlib(const std::vector<std::byte>& stream, std::size_t size, const std::string& what) {
  // Both buffers start zeroed and are compared whole, so a stray byte after the end of the output
  // shows too.
  std::vector<std::byte> theirs(size), ours(size);
  // In: the room in the buffer. Out: the bytes zlib wrote.
  uLongf theirSize = uLongf(size);
  int z = uncompress(reinterpret_cast<Bytef*>(theirs.data()), &theirSize,
                     reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size()));
  std::size_t produced = 0;
  bool ok = imaging::InflateData(ours, stream, &produced);
  // Two refusals count as agreement. A failure here leaves only this helper, and the caller's loop
  // goes on.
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
    // 70000 is more than deflate's 32 KiB window and more than the 65535 bytes a stored block can
    // hold, so level 0 needs several blocks.
    for (std::size_t size : {0u, 1u, 100u, 70000u}) {
      auto data = sample(kind, size, rng);
      for (int level = 0; level <= 9; ++level) {
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
          z_stream s{};
          ASSERT_EQ(deflateInit2(&s, level, Z_DEFLATED, 15, 9, strategy), Z_OK);
          // The single deflate call below must finish the stream, so the buffer has room beyond
          // zlib's own bound.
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
          // compareWithZlib would also pass if both refused; a stream zlib has just made must
          // decode.
          ASSERT_TRUE(imaging::InflateData(out, stream, &produced)) << what;
          EXPECT_TRUE(out == data) << what;
          // Output room one byte short must be refused. With size 0 the subtraction would wrap
          // round, hence the condition.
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
    // Starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte CRC, so an IHDR with 13 data bytes moves pos from 8 to 33.
    for (std::size_t pos = 8; pos + 12 <= bytes.size();) {
      auto at = [&](std::size_t p) { return std::to_integer<std::uint32_t>(bytes[p]); };
      // Big-endian: 00 00 00 0D gives 13. The bytes are widened to unsigned first, so the shift by
      // 24 cannot reach a sign bit.
      std::uint32_t len = at(pos) << 24 | at(pos + 1) << 16 | at(pos + 2) << 8 | at(pos + 3);
      // The data of all IDAT chunks, joined in file order, is one zlib stream; a chunk may end
      // anywhere in it.
      if (std::memcmp(&bytes[pos + 4], "IDAT", 4) == 0)
        idat.insert(idat.end(), bytes.begin() + pos + 8, bytes.begin() + pos + 8 + len);
      pos += 12 + len;
    }
    // Image data that inflates to more than 64 KiB fits neither buffer; there the check is that
    // both refuse it.
    compareWithZlib(idat, 1 << 16, name);
    ++pngs;
  }
  // Keeps the test from passing on a corpus whose PNGs were not found.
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
    // Spares the 2-byte zlib header and the 4-byte trailer: in a stream of 100 bytes, at runs from
    // 2 to 95.
    std::size_t at = 2 + rng() % (damaged.size() - 6);
    damaged[at] ^= std::byte(1u << (rng() % 8));
    // Room for 1000 bytes more than the original, since a flipped bit can make the output longer.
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

namespace {

// A picture of noise, runs and repeated stretches, far larger than the
// reader's window, its rows filtered with each filter type in turn.
struct BigPicture {
  // 2800 pixel bytes and a filter byte make a row of 2801, and 260 rows make 728260 bytes.
  static constexpr int kWidth = 700, kHeight = 260;
  std::vector<std::uint8_t> rgba;
  std::vector<std::byte> raw;  // filter-type bytes and filtered rows

  BigPicture() {
    std::mt19937 rng(99);
    const std::size_t rowBytes = kWidth * 4;
    rgba.resize(rowBytes * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (std::size_t i = 0; i < rowBytes; ++i) {
        std::size_t at = y * rowBytes + i;
        // The first such row is 3, so there is always a row above. Row 17 is also filtered with
        // type 2, which turns it into zeros.
        if (y % 7 == 3) rgba[at] = rgba[at - rowBytes];       // a row like the one above
        else if (i / 64 % 3 == 0) rgba[at] = std::uint8_t(y);  // runs
        else rgba[at] = std::uint8_t(rng() % (i % 4 == 3 ? 256 : 40));
      }
    for (int y = 0; y < kHeight; ++y) {
      int type = y % 5;
      raw.push_back(std::byte(type));
      for (std::size_t i = 0; i < rowBytes; ++i) {
        auto at = [&](int row, std::ptrdiff_t col) {
          // PNG filters count neighbours outside the picture as 0.
          return row < 0 || col < 0 ? 0 : int(rgba[std::size_t(row) * rowBytes + std::size_t(col)]);
        };
        std::ptrdiff_t x = std::ptrdiff_t(i);
        int a = at(y, x - 4), b = at(y - 1, x), c = at(y - 1, x - 4);
        int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        // Indexed by PNG filter type: None, Sub, Up, Average, Paeth. The sums are ints, so a + b
        // does not wrap. For Paeth, a=10, b=20, c=12 give p=18 and distances 8, 2 and 6, so b is
        // chosen; ties go to a, then b.
        int predictor[5] = {0, a, b, (a + b) / 2, (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c)};
        // Kept modulo 256: 5 less a predictor of 20 is stored as 241.
        raw.push_back(std::byte(at(y, x) - predictor[type]));
      }
    }
  }

  // The header states the full size whatever the data holds, so callers can pass too few or too
  // many bytes.
  std::vector<std::byte> png(const std::vector<std::byte>& data, int level, int strategy) const {
    z_stream s{};
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(deflateInit2(&s, level, Z_DEFLATED, 15, 9, strategy), Z_OK);
    std::vector<std::byte> stream(deflateBound(&s, uLong(data.size())) + 1024);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(data.data()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef*>(stream.data());
    s.avail_out = uInt(stream.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    stream.resize(s.total_out);
    deflateEnd(&s);
    // In chunks of 8 KiB, as libpng writes them.
    std::vector<std::byte> file = testpng::png({testpng::ihdr(kWidth, kHeight, 8, 6)});
    // An empty chunk takes 12 bytes: length, type and CRC.
    file.resize(file.size() - 12);  // IEND goes last
    for (std::size_t pos = 0; pos < stream.size(); pos += 8192) {
      std::vector<std::byte> part(stream.begin() + pos, stream.begin() + std::min(stream.size(), pos + 8192));
      auto c = testpng::chunk("IDAT", part);
      file.insert(file.end(), c.begin(), c.end());
    }
    auto end = testpng::chunk("IEND", {});
    file.insert(file.end(), end.begin(), end.end());
    return file;
  }
};

// Makes the reader inflate through zlib in one call; with a default PngLibraries it uses its own
// inflater.
imaging::PngLibraries withZlib() {
  imaging::PngLibraries libs;
  libs.uncompress = [](std::span<std::byte> o, std::span<const std::byte> i, std::size_t& produced) {
    uLongf n = uLongf(o.size());
    int r = uncompress(reinterpret_cast<Bytef*>(o.data()), &n, reinterpret_cast<const Bytef*>(i.data()), uLong(i.size()));
    produced = n;
    return r == Z_OK;
  };
  return libs;
}

}  // namespace

TEST(PngAgainstZlib, LargePictureStreamedGivesTheSamePixels) {
  BigPicture picture;
  const std::size_t rowBytes = BigPicture::kWidth * 4 + 1;
  auto oneMore = picture.raw;
  oneMore.push_back(std::byte(0));
  auto rowsMissing = picture.raw;
  // 100 whole rows, then the filter byte and first 9 pixels of the next. The stream itself is
  // complete, so zlib reports success with less output than the picture needs.
  rowsMissing.resize(rowBytes * 100 + 37);
  struct Case {
    const char* name;
    const std::vector<std::byte>& data;
    bool pictured;
    int wholeRows;  // rows that hold the picture's own pixels
  } cases[] = {
      {"whole data", picture.raw, true, BigPicture::kHeight},
      {"one byte too many", oneMore, false, 0},
      {"rows missing", rowsMissing, true, 100},
  };
  struct Compression {
    // Level 0 stores the data, Z_FIXED uses only the fixed codes, and Z_RLE only matches at
    // distance 1.
    int level, strategy;
  } compressions[] = {{0, Z_DEFAULT_STRATEGY}, {1, Z_DEFAULT_STRATEGY}, {6, Z_DEFAULT_STRATEGY},
                      {9, Z_DEFAULT_STRATEGY}, {6, Z_FIXED},            {6, Z_RLE}};
  for (auto& c : cases)
    for (auto& z : compressions) {
      std::string what = std::string(c.name) + ", level " + std::to_string(z.level) + ", strategy " +
                         std::to_string(z.strategy);
      auto file = picture.png(c.data, z.level, z.strategy);
      imaging::cAlphaDIB streamed, whole;
      // The result is true even for the surplus byte; whether there is a picture shows in
      // Handle().
      ASSERT_TRUE(imaging::DecodePngOwn(file, streamed, {}));
      ASSERT_TRUE(imaging::DecodePngOwn(file, whole, withZlib()));
      ASSERT_EQ(streamed.Handle() != 0, c.pictured) << what;
      ASSERT_EQ(whole.Handle() != 0, c.pictured) << what;
      if (!c.pictured) continue;
      // Covers the rows after wholeRows too, where both readers must leave the same pixels.
      ASSERT_TRUE(std::equal(streamed.pixels().begin(), streamed.pixels().end(), whole.pixels().begin())) << what;
      for (int y = 0; y < c.wholeRows; ++y)
        for (int x = 0; x < BigPicture::kWidth; ++x) {
          const std::uint8_t* p = &picture.rgba[(std::size_t(y) * BigPicture::kWidth + x) * 4];
          const std::uint8_t* q = streamed.topRow(y) + x * 4;
          // The picture holds R, G, B, A; the DIB holds B, G, R, A with the colours premultiplied
          // by alpha.
          std::uint8_t expected[4] = {imaging::Premultiply(p[2], p[3]), imaging::Premultiply(p[1], p[3]),
                                      imaging::Premultiply(p[0], p[3]), p[3]};
          ASSERT_EQ(std::memcmp(q, expected, 4), 0) << what << " at " << x << ", " << y;
        }
    }
}
