/*
 * Gives tests a single assertion that stops at the first difference, so a failure names one pixel
 * and byte with the found and wanted values.
 */
#pragma once
// Compares a decoded picture with reference pixels (straight RGBA, top row
// first): premultiplied where the picture has alpha, colour only where not.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "suitehub/imaging/cAlphaDIB.h"

inline testing::AssertionResult SamePixels(const imaging::cAlphaDIB& dib, int width, int height,
                                           std::span<const std::byte> rgba) {
  if (!dib.Handle()) return testing::AssertionFailure() << "no picture";
  if (dib.Width() != width || dib.Height() != height)
    return testing::AssertionFailure() << "size " << dib.Width() << "x" << dib.Height();
  if (rgba.size() != std::size_t(width) * height * 4) return testing::AssertionFailure() << "reference size";
  for (int y = 0; y < height; ++y) {
    // The picture's rows lie bottom up in memory, so reference row 0 is compared with the last
    // stored row.
    const std::uint8_t* row = dib.BitsPointer() + std::size_t(height - 1 - y) * dib.ScanWidth();
    for (int x = 0; x < width; ++x) {
      auto ref = [&](int c) { return std::to_integer<unsigned>(rgba[(std::size_t(y) * width + x) * 4 + c]); };
      unsigned a = dib.Alpha() ? ref(3) : 255;
      // Stored bytes run blue, green, red, alpha. The division truncates: colour 200 at alpha 128
      // gives 25600 / 255 = 100.
      unsigned want[4] = {ref(2) * a / 255, ref(1) * a / 255, ref(0) * a / 255, a};
      // Without alpha the fourth byte is left unchecked, so it may hold anything.
      int channels = dib.Alpha() ? 4 : 3;
      for (int c = 0; c < channels; ++c)
        if (row[x * 4 + c] != want[c])
          return testing::AssertionFailure() << "pixel (" << x << "," << y << ") byte " << c << " is "
                                             << unsigned(row[x * 4 + c]) << ", want " << want[c];
    }
  }
  return testing::AssertionSuccess();
}
