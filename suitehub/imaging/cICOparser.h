#pragma once
// Icon (ICO) and cursor (CUR) files into cAlphaDIB: the directory is
// checked as a whole, one entry is chosen for the wanted size, and its
// alpha channel or transparency mask becomes premultiplied alpha. Entries
// stored as PNG go to the PNG reader.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "suitehub/imaging/cAlphaDIB.h"

namespace imaging {

struct IconEntry {
  int width = 0, height = 0;  // 1 to 256
  int bitCount = 0;
  bool png = false;
  std::uint32_t bytesInRes = 0, imageOffset = 0;
};

// Checks an icon or cursor directory. False when the data are not one.
bool ReadIconDirectory(std::span<const std::byte> data, bool& isCursor, std::vector<IconEntry>& entries);

// The entry index that suits desiredWidth x desiredHeight best (values
// below 1 mean 32); -1 when none may be used.
int ChooseIconEntry(const std::vector<IconEntry>& entries, int desiredWidth, int desiredHeight);

class cICOparser {
 public:
  // True when the data hold a valid icon or cursor directory; a picture
  // resulted only when dib.Handle() is non-zero afterwards.
  bool LoadStream(std::span<const std::byte> data, int desiredWidth, int desiredHeight, cAlphaDIB& dib);
};

}  // namespace imaging
