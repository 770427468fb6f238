/*
 * Turns stored PNG rows back into samples by adding a predicted value, modulo 256, to each byte,
 * and converts RGBA rows to premultiplied BGRA. UnfilterRow picks a routine from the filter type,
 * the pixel distance and whether there is a row above; with SSE2, pixels of three or four bytes
 * take versions that work a whole pixel at a time. Rows have to be undone from the top down,
 * because each finished row is the `previous` of the next. Nothing is kept between calls.
 */
#include "suitehub/imaging/PngFilters.h"

#include <cstdlib>
#include <cstring>

#include "suitehub/imaging/modParsers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imaging {

namespace {

// With p = a + b - c, the three values are the distances of p from a, b and c, simplified so that
// p itself is never formed. For a = 10, b = 20, c = 12 they are 8, 2 and 6, so b is predicted.
inline std::uint8_t paethPredictor(int a, int b, int c) {
  int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  return static_cast<std::uint8_t>((pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c));
}

// The general filters, byte by byte; the first pixel of a row has nothing
// on its left. Each byte is read from `raw` before the same byte of `row`
// is written, so the two may be one buffer.
void none(const std::uint8_t* raw, std::uint8_t* row, std::size_t len) {
  if (raw != row) std::memcpy(row, raw, len);
}

// The loop must run forwards: row[i - d] has to be the finished byte, not the stored one. `head`
// is capped at `len` for a row shorter than one pixel.
void sub(const std::uint8_t* raw, std::uint8_t* row, std::size_t len, std::size_t d) {
  std::size_t head = d < len ? d : len;
  none(raw, row, head);
  for (std::size_t i = d; i < len; ++i) row[i] = std::uint8_t(raw[i] + row[i - d]);
}

void up(const std::uint8_t* raw, std::uint8_t* row, const std::uint8_t* prev, std::size_t len) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // No byte here depends on its left neighbour, so sixteen can be added at once; the byte loop
  // below finishes the tail.
  for (; i + 16 <= len; i += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_add_epi8(x, b));
  }
#endif
  for (; i < len; ++i) row[i] = std::uint8_t(raw[i] + prev[i]);
}

void average(const std::uint8_t* raw, std::uint8_t* row, const std::uint8_t* prev, std::size_t len, std::size_t d) {
  std::size_t head = d < len ? d : len;
  for (std::size_t i = 0; i < head; ++i) row[i] = std::uint8_t(raw[i] + (prev[i] >> 1));
  // The sum is formed in unsigned, so its ninth bit survives the halving: 200 and 100 give 150,
  // where a byte sum would give 22.
  for (std::size_t i = d; i < len; ++i) row[i] = std::uint8_t(raw[i] + ((unsigned(row[i - d]) + prev[i]) >> 1));
}

void paeth(const std::uint8_t* raw, std::uint8_t* row, const std::uint8_t* prev, std::size_t len, std::size_t d) {
  std::size_t head = d < len ? d : len;
  // With nothing on the left, a and c are zero and the Paeth choice always comes out as b, so the
  // byte above is added directly.
  for (std::size_t i = 0; i < head; ++i) row[i] = std::uint8_t(raw[i] + prev[i]);
  for (std::size_t i = d; i < len; ++i)
    row[i] = std::uint8_t(raw[i] + paethPredictor(row[i - d], prev[i], prev[i - d]));
}

#if defined(__SSE2__)
// Pixels of three or four bytes, one pixel at a time with its samples side
// by side in 16-bit lanes: each pixel depends on the one on its left, but
// its samples do not depend on each other.
template <std::size_t D>
inline __m128i load(const std::uint8_t* p) {
  std::uint32_t v = 0;
  // Copying exactly D bytes keeps a three-byte load from reading past the end of the row; the
  // fourth sample stays zero.
  std::memcpy(&v, p, D);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

template <std::size_t D>
inline void store(std::uint8_t* p, __m128i v) {
  // The pack saturates instead of wrapping, so callers must already have masked the lanes to
  // 0..255.
  std::uint32_t out = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
  std::memcpy(p, &out, D);
}

inline __m128i abs16(__m128i v) {
  // `sign` is all ones for a negative lane and zero otherwise; flipping the bits and subtracting
  // -1 negates, so -5 becomes 5.
  __m128i sign = _mm_srai_epi16(v, 15);
  return _mm_sub_epi16(_mm_xor_si128(v, sign), sign);
}

inline __m128i select(__m128i mask, __m128i ifSet, __m128i ifClear) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

template <std::size_t D>
void paethPixels(const std::uint8_t* raw, std::uint8_t* row, const std::uint8_t* prev, std::size_t len) {
  const __m128i mask = _mm_set1_epi16(0xFF);
  __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
  for (std::size_t i = 0; i + D <= len; i += D) {
    __m128i b = load<D>(prev + i), x = load<D>(raw + i);
    // The signed differences are needed first: their sum is a + b - 2c, the third distance. Only
    // after that may they be made absolute.
    __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
    __m128i pc = abs16(_mm_add_epi16(pa, pb));
    pa = abs16(pa);
    pb = abs16(pb);
    // Ties go to a, then b, then c.
    __m128i useA = _mm_and_si128(_mm_cmpgt_epi16(_mm_add_epi16(pb, _mm_set1_epi16(1)), pa),
                                 _mm_cmpgt_epi16(_mm_add_epi16(pc, _mm_set1_epi16(1)), pa));
    // SSE2 has no "greater or equal" for these lanes, so pc >= pb is written as pc + 1 > pb. useB
    // may overlap useA, since the outer select lets a win.
    __m128i useB = _mm_cmpgt_epi16(_mm_add_epi16(pc, _mm_set1_epi16(1)), pb);
    __m128i pred = select(useA, a, select(useB, b, c));
    // Keeping the low byte gives the modulo 256 sum, 250 + 10 becoming 4, and keeps the pack in
    // store from clamping it to 255.
    a = _mm_and_si128(_mm_add_epi16(x, pred), mask);
    store<D>(row + i, a);
    c = b;
  }
}

template <std::size_t D>
void averagePixels(const std::uint8_t* raw, std::uint8_t* row, const std::uint8_t* prev, std::size_t len) {
  const __m128i mask = _mm_set1_epi16(0xFF);
  __m128i a = _mm_setzero_si128();
  for (std::size_t i = 0; i + D <= len; i += D) {
    __m128i b = load<D>(prev + i), x = load<D>(raw + i);
    // Two samples add up to at most 510, which fits a 16-bit lane, so the average loses no carry.
    a = _mm_and_si128(_mm_add_epi16(x, _mm_srli_epi16(_mm_add_epi16(a, b), 1)), mask);
    store<D>(row + i, a);
  }
}

template <std::size_t D>
void subPixels(const std::uint8_t* raw, std::uint8_t* row, std::size_t len) {
  __m128i a = _mm_setzero_si128();
  for (std::size_t i = 0; i + D <= len; i += D) {
    std::uint32_t v = 0;
    std::memcpy(&v, raw + i, D);
    // `a` is the running sum of all pixels so far. Byte addition wraps by itself, so no widening
    // or mask is needed.
    a = _mm_add_epi8(a, _mm_cvtsi32_si128(int(v)));
    std::uint32_t out = std::uint32_t(_mm_cvtsi128_si32(a));
    std::memcpy(row + i, &out, D);
  }
}
#endif

}  // namespace

bool UnfilterRow(std::uint8_t type, const std::uint8_t* raw, std::uint8_t* row, const std::uint8_t* previous,
                 std::size_t len, std::size_t d) {
  switch (type) {
    case 0:
      none(raw, row, len);
      return true;
    case 1:
#if defined(__SSE2__)
      // The pixel versions stop at the last whole pixel, so a row with bytes left over goes to the
      // general version.
      if (d == 4 && len % 4 == 0) return subPixels<4>(raw, row, len), true;
      if (d == 3 && len % 3 == 0) return subPixels<3>(raw, row, len), true;
#endif
      sub(raw, row, len, d);
      return true;
    case 2:
      if (previous) up(raw, row, previous, len);
      else none(raw, row, len);
      return true;
    case 3:
    case 4: {
      if (!previous) {
        // Above the first row everything is zero: Paeth predicts the left
        // neighbour, Average half of it.
        if (type == 4) {
          sub(raw, row, len, d);
        } else {
          std::size_t head = d < len ? d : len;
          none(raw, row, head);
          for (std::size_t i = d; i < len; ++i) row[i] = std::uint8_t(raw[i] + (row[i - d] >> 1));
        }
        return true;
      }
#if defined(__SSE2__)
      if ((d == 4 || d == 3) && len % d == 0) {
        if (type == 4)
          d == 4 ? paethPixels<4>(raw, row, previous, len) : paethPixels<3>(raw, row, previous, len);
        else
          d == 4 ? averagePixels<4>(raw, row, previous, len) : averagePixels<3>(raw, row, previous, len);
        return true;
      }
#endif
      if (type == 4)
        paeth(raw, row, previous, len, d);
      else
        average(raw, row, previous, len, d);
      return true;
    }
    default:
      none(raw, row, len);
      return false;
  }
}

// The two buffers must be separate: the plain loop writes q[0] before it reads p[0].
void PremultiplyRgbaRow(const std::uint8_t* rgba, std::uint8_t* bgra, std::size_t count) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes: each colour times its alpha,
  // the alpha times 255 (which PremultiplyFast gives back unchanged), then
  // red and blue swapped.
  const __m128i zero = _mm_setzero_si128();
  // The arguments run from the highest lane down, so 255 lands in lanes 3 and 7, the alphas.
  // OR-ing it in there makes the factor 255 whatever the alpha is.
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i one = _mm_set1_epi16(1);
  auto two = [&](__m128i v) {
    __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
    __m128i t = _mm_mullo_epi16(v, _mm_or_si128(alpha, alphaLane));
    // Divides by 255, rounding down, without a division: 200 * 128 = 25600 gives (25600 + 1 + 100)
    // >> 8 = 100. The largest product, 65025, still stays within 16 bits.
    t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xC6), 0xC6);
  };
  for (; i + 4 <= count; i += 4) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * i));
    __m128i out = _mm_packus_epi16(two(_mm_unpacklo_epi8(v, zero)), two(_mm_unpackhi_epi8(v, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bgra + 4 * i), out);
  }
#endif
  for (; i < count; ++i) {
    const std::uint8_t* p = rgba + 4 * i;
    std::uint8_t* q = bgra + 4 * i;
    std::uint32_t alpha = p[3];
    q[0] = PremultiplyFast(p[2], alpha);
    q[1] = PremultiplyFast(p[1], alpha);
    q[2] = PremultiplyFast(p[0], alpha);
    q[3] = std::uint8_t(alpha);
  }
}

}  // namespace imaging
