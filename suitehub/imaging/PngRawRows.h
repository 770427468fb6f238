#pragma once
// The rows of a PNG's image data as they are stored (a filter-type byte,
// then the filtered bytes), handed out in order: from a buffer that zlib
// inflated whole, or from our own inflater running a little ahead of the
// reader in a small window, so that each row is unfiltered while it is
// still in the cache and the inflated data are never held whole.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "suitehub/imaging/Inflate.h"

namespace imaging {

class PngRawRows {
 public:
  // Rows of data inflated in full: the first `produced` bytes of
  // `inflated`, the rest taken as zero (the buffer is cleared past them).
  PngRawRows(std::span<std::byte> inflated, std::size_t produced);
  // Rows that our inflater decodes from `zlibStream` (whose two header
  // bytes are skipped unread), which should inflate to `expected` bytes.
  // No row is longer than `longestRow` bytes.
  PngRawRows(std::span<const std::byte> zlibStream, std::size_t expected, std::size_t longestRow);
  ~PngRawRows();

  // The next row of `length` bytes, or null when the data are broken. Data
  // that end early give rows of zero bytes; data that would go past the
  // expected size are broken. The row stays valid until the next call.
  const std::uint8_t* next(std::size_t length);
  // After the last row: true when the data ended cleanly, with no more
  // bytes than expected.
  bool finish();

 private:
  void makeRoom(std::size_t length);

  // Whole data.
  std::uint8_t* whole_ = nullptr;
  std::size_t wholeSize_ = 0;
  // Streamed data: the window holds the bytes from the logical offset
  // `base_` on; `start_` is where the next row begins, `pos_` where the
  // inflater writes next.
  std::unique_ptr<InflateStream> stream_;
  InflateStream::Status status_ = InflateStream::Status::Failed;
  std::unique_ptr<std::uint8_t[]> window_;
  std::size_t capacity_ = 0, expected_ = 0, base_ = 0;
  std::size_t start_ = 0, pos_ = 0;
};

}  // namespace imaging
