// Prints how fast our inflater and PNG reader are next to zlib and to the
// yardstick PNG decoder: libpng natively, GDI+ on Windows.
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Yardstick.h"
#include "suitehub/imaging/Inflate.h"
#include "suitehub/imaging/cPNGparser.h"

namespace {

// The divisors in picture() are matched to this side: x / 16 runs from 0 to 255 over 4096 columns.
// Another side would change the gradients and the alpha edge as well as the size. At four bytes a
// pixel the picture takes 64 MiB.
constexpr int kSide = 4096;

// Keeps the shortest run, the one least disturbed by other work. With no rounds it would return
// the starting 1e30.
template <typename F>
double bestMilliseconds(int rounds, F&& f) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// A photo-like picture: smooth gradients with noise and a soft alpha edge.
std::vector<std::uint8_t> picture() {
  std::vector<std::uint8_t> rgba(std::size_t(kSide) * kSide * 4);
  // The fixed seed gives the same noise, and so the same picture, in every run.
  std::mt19937 rng(42);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      std::uint8_t* p = &rgba[(std::size_t(y) * kSide + x) * 4];
      // The noise can carry the sum past 255, where the cast wraps it: 255 + 7 is stored as 6.
      p[0] = std::uint8_t(x / 16 + rng() % 8);
      p[1] = std::uint8_t(y / 16 + rng() % 8);
      p[2] = std::uint8_t((x + y) / 32);
      // The left half is opaque. The right half fades from 255 at x = 2048 to 0 at x = 4095, where
      // 2047 / 8 is 255.
      p[3] = std::uint8_t(x < kSide / 2 ? 255 : 255 - (x - kSide / 2) / 8);
    }
  return rgba;
}

// Joins the data of the IDAT chunks in file order, since together they hold one zlib stream. It
// expects a well-formed PNG: chunk lengths are used as they stand and checksums are passed over.
std::vector<std::byte> idatOf(const std::vector<std::byte>& png) {
  std::vector<std::byte> idat;
  for (std::size_t pos = 8; pos + 12 <= png.size();) {
    auto at = [&](std::size_t p) { return std::to_integer<std::uint32_t>(png[p]); };
    // Chunk lengths are big-endian and count the data alone.
    std::uint32_t len = at(pos) << 24 | at(pos + 1) << 16 | at(pos + 2) << 8 | at(pos + 3);
    if (std::memcmp(&png[pos + 4], "IDAT", 4) == 0) idat.insert(idat.end(), png.begin() + pos + 8, png.begin() + pos + 8 + len);
    // The 12 bytes are length, type and checksum, four each. From the signature's end at 8, a
    // header chunk of 13 bytes leads to 33.
    pos += 12 + len;
  }
  return idat;
}

}  // namespace

int main() {
  auto rgba = picture();
  auto png = yardstick::WritePng(rgba, kSide);
  if (png.empty()) {
    std::puts("could not write the picture");
    return 1;
  }
  auto idat = idatOf(png);
  // Each row carries one filter byte before its pixels, so this is 4096 x 16385 = 67,112,960
  // bytes.
  std::size_t raw = std::size_t(kSide) * (kSide * 4 + 1);
  std::printf("picture: %d x %d RGBA, PNG %zu bytes, image data inflates to %zu bytes\n", kSide, kSide, png.size(), raw);

  std::vector<std::byte> out(raw);
  double zlibMs = bestMilliseconds(5, [&] {
    // uncompress reads the buffer's room from n and overwrites it with the length produced, so
    // each round sets it anew.
    uLongf n = uLongf(raw);
    uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(idat.data()), uLong(idat.size()));
  });
  double oursMs = bestMilliseconds(5, [&] { imaging::InflateData(out, idat); });
  // Bytes per millisecond over 1000 are millions of bytes per second. Here a ratio below 1 means
  // ours is faster; in the decode rows below it is above 1.
  std::printf("inflate   zlib uncompress %8.1f ms %7.1f MB/s\n", zlibMs, raw / zlibMs / 1e3);
  std::printf("inflate   ours            %8.1f ms %7.1f MB/s  (%.2f x zlib's time)\n", oursMs, raw / oursMs / 1e3, oursMs / zlibMs);

  // Each decode gets a fresh output buffer, as a program that loads a
  // picture does: the yardstick's own, ours a new bitmap. The three take
  // turns, so that all meet the same moments of a busy machine.
  imaging::PngLibraries withZlib;
  withZlib.uncompress = [](std::span<std::byte> o, std::span<const std::byte> i, std::size_t& produced) {
    uLongf n = uLongf(o.size());
    int r = uncompress(reinterpret_cast<Bytef*>(o.data()), &n, reinterpret_cast<const Bytef*>(i.data()), uLong(i.size()));
    produced = n;
    return r == Z_OK;
  };
  bool pictured = true;
  double yardstickMs = 1e30, ownMs = 1e30, withZlibMs = 1e30;
  for (int round = 0; round < 5; ++round) {
    // Decode stands left of the && so that it still runs after an earlier failure. Skipped, the
    // round would take almost no time and win as the best.
    yardstickMs = std::min(yardstickMs, bestMilliseconds(1, [&] { pictured = yardstick::Decode(png, kSide) && pictured; }));
    // The bitmap lives inside the timed call, so making and releasing it count towards our time.
    ownMs = std::min(ownMs, bestMilliseconds(1, [&] {
      imaging::cAlphaDIB dib;
      imaging::DecodePngOwn(png, dib, {});
      pictured = pictured && dib.Handle();
    }));
    withZlibMs = std::min(withZlibMs, bestMilliseconds(1, [&] {
      imaging::cAlphaDIB dib;
      imaging::DecodePngOwn(png, dib, withZlib);
      pictured = pictured && dib.Handle();
    }));
  }
  std::printf("PNG decode %-24s%8.1f ms\n", yardstick::kName, yardstickMs);
  std::printf("PNG decode ours, own inflater      %8.1f ms  (speed ratio %.2f: the yardstick's time / ours)\n", ownMs,
              yardstickMs / ownMs);
  std::printf("PNG decode ours, zlib uncompress   %8.1f ms  (speed ratio %.2f: the yardstick's time / ours)\n",
              withZlibMs, yardstickMs / withZlibMs);
  return pictured ? 0 : 1;
}
