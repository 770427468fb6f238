#pragma once
// The PNG row filters of filter method 0 (None, Sub, Up, Average, Paeth),
// undone; and the premultiplied conversion of 8-bit RGBA rows.

#include <cstddef>
#include <cstdint>

namespace imaging {

// Undoes filter `type` on one row of `length` bytes: `raw` holds the row as
// stored, `row` receives it unfiltered (the two may be the same buffer, but
// must not overlap otherwise). `previous` is the row above, already
// unfiltered, or null for the first row of an image or pass (a row of
// zeros). `distance` is the byte distance to the same sample of the pixel
// on the left (1 to 8). False for a type above 4: the row is then taken as
// it stands.
bool UnfilterRow(std::uint8_t type, const std::uint8_t* raw, std::uint8_t* row, const std::uint8_t* previous,
                 std::size_t length, std::size_t distance);

// `count` pixels of 8-bit red, green, blue and alpha into blue, green, red
// and alpha, each colour premultiplied (colour * alpha / 255, rounded
// down), side by side.
void PremultiplyRgbaRow(const std::uint8_t* rgba, std::uint8_t* bgra, std::size_t count);

}  // namespace imaging
