/*
 * Owns a zeroed byte buffer and checks sizes before copying. The held_ flag, not the size, tells
 * whether a block exists, so a block of zero bytes still counts as held.
 */
#include "privacy/core/MemoryBlock.h"

#include <algorithm>
#include <string_view>

#include "platform/codepage.h"

void MemoryBlock::Allocate(std::size_t count) {
  ReleaseMemory();
  bytes_.assign(count, std::byte{0});
  held_ = true;
}

bool MemoryBlock::ReadFrom(std::span<std::byte> destination) const {
  // An empty span passes the size test, so held_ is tested apart: without a block even a zero-byte
  // copy fails.
  if (!held_ || destination.size() > bytes_.size()) return false;
  std::copy_n(bytes_.begin(), destination.size(), destination.begin());
  return true;
}

bool MemoryBlock::WriteTo(std::span<const std::byte> source) {
  if (!held_ || source.size() > bytes_.size()) return false;
  std::copy(source.begin(), source.end(), bytes_.begin());
  return true;
}

std::wstring MemoryBlock::ExtractString(std::size_t offset, std::size_t maximum) const {
  if (!held_ || offset >= bytes_.size()) return {};
  std::size_t end = offset;
  const std::size_t limit = std::min(bytes_.size(), offset + maximum);
  while (end < limit && bytes_[end] != std::byte{0}) ++end;
  return platform::ansiToWide(std::string_view(reinterpret_cast<const char*>(bytes_.data()) + offset, end - offset));
}

void MemoryBlock::ReleaseMemory() {
  bytes_.clear();
  // clear() alone keeps the capacity; this asks the vector to give it back.
  bytes_.shrink_to_fit();
  held_ = false;
}
