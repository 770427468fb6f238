#include "suitehub/imaging/PngFilters.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imaging {

namespace {

inline std::uint8_t paethPredictor(int a, int b, int c) {
  int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  return static_cast<std::uint8_t>((pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c));
}

// The general filters, byte by byte; the first pixel of a row has nothing
// on its left.
void sub(std::uint8_t* row, std::size_t len, std::size_t d) {
  for (std::size_t i = d; i < len; ++i) row[i] = std::uint8_t(row[i] + row[i - d]);
}

void up(std::uint8_t* row, const std::uint8_t* prev, std::size_t len) {
  for (std::size_t i = 0; i < len; ++i) row[i] = std::uint8_t(row[i] + prev[i]);
}

void average(std::uint8_t* row, const std::uint8_t* prev, std::size_t len, std::size_t d) {
  std::size_t head = d < len ? d : len;
  for (std::size_t i = 0; i < head; ++i) row[i] = std::uint8_t(row[i] + (prev[i] >> 1));
  for (std::size_t i = d; i < len; ++i) row[i] = std::uint8_t(row[i] + ((unsigned(row[i - d]) + prev[i]) >> 1));
}

void paeth(std::uint8_t* row, const std::uint8_t* prev, std::size_t len, std::size_t d) {
  std::size_t head = d < len ? d : len;
  for (std::size_t i = 0; i < head; ++i) row[i] = std::uint8_t(row[i] + prev[i]);
  for (std::size_t i = d; i < len; ++i) row[i] = std::uint8_t(row[i] + paethPredictor(row[i - d], prev[i], prev[i - d]));
}

#if defined(__SSE2__)
// Pixels of three or four bytes, one pixel at a time with its samples side
// by side in 16-bit lanes: each pixel depends on the one on its left, but
// its samples do not depend on each other.
template <std::size_t D>
inline __m128i load(const std::uint8_t* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, D);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

template <std::size_t D>
inline void store(std::uint8_t* p, __m128i v) {
  std::uint32_t out = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
  std::memcpy(p, &out, D);
}

inline __m128i abs16(__m128i v) {
  __m128i sign = _mm_srai_epi16(v, 15);
  return _mm_sub_epi16(_mm_xor_si128(v, sign), sign);
}

inline __m128i select(__m128i mask, __m128i ifSet, __m128i ifClear) {
  return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

template <std::size_t D>
void paethPixels(std::uint8_t* row, const std::uint8_t* prev, std::size_t len) {
  const __m128i mask = _mm_set1_epi16(0xFF);
  __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
  for (std::size_t i = 0; i + D <= len; i += D) {
    __m128i b = load<D>(prev + i), x = load<D>(row + i);
    __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
    __m128i pc = abs16(_mm_add_epi16(pa, pb));
    pa = abs16(pa);
    pb = abs16(pb);
    // Ties go to a, then b, then c.
    __m128i useA = _mm_and_si128(_mm_cmpgt_epi16(_mm_add_epi16(pb, _mm_set1_epi16(1)), pa),
                                 _mm_cmpgt_epi16(_mm_add_epi16(pc, _mm_set1_epi16(1)), pa));
    __m128i useB = _mm_cmpgt_epi16(_mm_add_epi16(pc, _mm_set1_epi16(1)), pb);
    __m128i pred = select(useA, a, select(useB, b, c));
    a = _mm_and_si128(_mm_add_epi16(x, pred), mask);
    store<D>(row + i, a);
    c = b;
  }
}

template <std::size_t D>
void averagePixels(std::uint8_t* row, const std::uint8_t* prev, std::size_t len) {
  const __m128i mask = _mm_set1_epi16(0xFF);
  __m128i a = _mm_setzero_si128();
  for (std::size_t i = 0; i + D <= len; i += D) {
    __m128i b = load<D>(prev + i), x = load<D>(row + i);
    a = _mm_and_si128(_mm_add_epi16(x, _mm_srli_epi16(_mm_add_epi16(a, b), 1)), mask);
    store<D>(row + i, a);
  }
}

template <std::size_t D>
void subPixels(std::uint8_t* row, std::size_t len) {
  __m128i a = _mm_setzero_si128();
  for (std::size_t i = 0; i + D <= len; i += D) {
    a = _mm_add_epi8(a, _mm_cvtsi32_si128([&] {
          std::uint32_t v = 0;
          std::memcpy(&v, row + i, D);
          return int(v);
        }()));
    std::uint32_t out = std::uint32_t(_mm_cvtsi128_si32(a));
    std::memcpy(row + i, &out, D);
  }
}
#endif

}  // namespace

bool UnfilterRow(std::uint8_t type, std::uint8_t* row, const std::uint8_t* previous, std::size_t len,
                 std::size_t d) {
  switch (type) {
    case 0:
      return true;
    case 1:
#if defined(__SSE2__)
      if (d == 4 && len % 4 == 0) return subPixels<4>(row, len), true;
      if (d == 3 && len % 3 == 0) return subPixels<3>(row, len), true;
#endif
      sub(row, len, d);
      return true;
    case 2:
      if (previous) up(row, previous, len);
      return true;
    case 3:
    case 4: {
      if (!previous) {
        // Above the first row everything is zero: Paeth predicts the left
        // neighbour, Average half of it.
        if (type == 4) {
          sub(row, len, d);
        } else {
          for (std::size_t i = d; i < len; ++i) row[i] = std::uint8_t(row[i] + (row[i - d] >> 1));
        }
        return true;
      }
#if defined(__SSE2__)
      if ((d == 4 || d == 3) && len % d == 0) {
        if (type == 4)
          d == 4 ? paethPixels<4>(row, previous, len) : paethPixels<3>(row, previous, len);
        else
          d == 4 ? averagePixels<4>(row, previous, len) : averagePixels<3>(row, previous, len);
        return true;
      }
#endif
      if (type == 4)
        paeth(row, previous, len, d);
      else
        average(row, previous, len, d);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace imaging
