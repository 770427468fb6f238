#pragma once
// The PNG row filters of filter method 0 (None, Sub, Up, Average, Paeth),
// undone in place.

#include <cstddef>
#include <cstdint>

namespace imaging {

// Undoes filter `type` on one row of `length` bytes. `previous` is the row
// above, already unfiltered, or null for the first row of an image or pass
// (a row of zeros). `distance` is the byte distance to the same sample of
// the pixel on the left (1 to 8). False for a type above 4: the row is then
// left as it stands.
bool UnfilterRow(std::uint8_t type, std::uint8_t* row, const std::uint8_t* previous, std::size_t length,
                 std::size_t distance);

}  // namespace imaging
