#include "suitehub/imaging/PngRawRows.h"

#include <algorithm>
#include <cstring>

namespace imaging {
namespace {
// How far the inflater may run ahead of the rows handed out, beyond the
// history it needs: small enough that the rows are still in the cache.
constexpr std::size_t kAhead = 128 * 1024;
}  // namespace

PngRawRows::PngRawRows(std::span<std::byte> inflated, std::size_t produced)
    : whole_(reinterpret_cast<std::uint8_t*>(inflated.data())), wholeSize_(inflated.size()) {
  produced = std::min(produced, wholeSize_);
  if (produced < wholeSize_) std::memset(whole_ + produced, 0, wholeSize_ - produced);
  status_ = InflateStream::Status::Finished;
}

PngRawRows::PngRawRows(std::span<const std::byte> zlibStream, std::size_t expected, std::size_t longestRow)
    : expected_(expected) {
  if (zlibStream.size() < 2) return;
  stream_ = std::make_unique<InflateStream>(zlibStream.subspan(2));
  status_ = InflateStream::Status::Paused;
  // After the window is moved along it holds the history and at most a
  // part of a row; then there is room for a whole row, the longest copy
  // and the distance ahead.
  capacity_ = kInflateHistory + 2 * longestRow + kInflateLongestCopy + kAhead;
  window_.reset(new std::uint8_t[capacity_]);
}

PngRawRows::~PngRawRows() = default;

void PngRawRows::makeRoom(std::size_t length) {
  if (capacity_ - pos_ >= length + kInflateLongestCopy + 1) return;
  std::size_t keepFrom = std::min(start_, pos_ > kInflateHistory ? pos_ - kInflateHistory : 0);
  std::memmove(window_.get(), window_.get() + keepFrom, pos_ - keepFrom);
  start_ -= keepFrom;
  pos_ -= keepFrom;
  base_ += keepFrom;
}

const std::uint8_t* PngRawRows::next(std::size_t length) {
  if (whole_) {
    if (wholeSize_ - start_ < length) return nullptr;
    const std::uint8_t* row = whole_ + start_;
    start_ += length;
    return row;
  }
  while (pos_ - start_ < length) {
    if (status_ == InflateStream::Status::Failed) return nullptr;
    makeRoom(length);
    if (capacity_ - start_ < length) return nullptr;  // longer than promised
    if (status_ == InflateStream::Status::Finished) {
      // The data ended early: the missing bytes are zero.
      std::memset(window_.get() + pos_, 0, start_ + length - pos_);
      pos_ = start_ + length;
      break;
    }
    std::size_t left = expected_ - std::min(expected_, base_ + pos_);
    if (left == 0) return nullptr;  // more rows than the data hold
    std::size_t end = std::min(capacity_, pos_ + left);
    std::size_t pauseAt = end == capacity_ ? capacity_ - kInflateLongestCopy : end;
    status_ = stream_->decode(std::span(reinterpret_cast<std::byte*>(window_.get()), end), pos_, pauseAt);
  }
  const std::uint8_t* row = window_.get() + start_;
  start_ += length;
  return row;
}

bool PngRawRows::finish() {
  // The rest of the data, up to the expected size, is decoded and dropped:
  // the final block must end without going past that size.
  start_ = pos_;
  while (status_ == InflateStream::Status::Paused) {
    makeRoom(0);
    std::size_t left = expected_ - std::min(expected_, base_ + pos_);
    std::size_t end = std::min(capacity_, pos_ + left);
    std::size_t pauseAt = end == capacity_ ? capacity_ - kInflateLongestCopy : SIZE_MAX;
    status_ = stream_->decode(std::span(reinterpret_cast<std::byte*>(window_.get()), end), pos_, pauseAt);
    start_ = pos_;
  }
  return status_ == InflateStream::Status::Finished;
}

}  // namespace imaging
