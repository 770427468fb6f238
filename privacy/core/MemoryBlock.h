#pragma once
// A block of memory of a size fixed at allocation, with copies in and out
// that never reach past either end.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class MemoryBlock {
 public:
  MemoryBlock() = default;
  MemoryBlock(MemoryBlock&&) = default;
  MemoryBlock& operator=(MemoryBlock&&) = default;
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;

  // The block's start; nullptr when none is held.
  std::byte* Handle() { return held_ ? bytes_.data() : nullptr; }
  std::size_t size() const { return bytes_.size(); }
  bool held() const { return held_; }
  // Frees any block held, then holds a new zeroed one of `count` bytes.
  void Allocate(std::size_t count);
  // Copies the start of the block into `destination`; nothing when the block
  // is shorter than the destination.
  bool ReadFrom(std::span<std::byte> destination) const;
  // Copies `source` into the start of the block; nothing when it does not
  // fit.
  bool WriteTo(std::span<const std::byte> source);
  // The zero-terminated ANSI text at `offset`, at most `maximum` characters;
  // empty when the offset lies outside the block.
  std::wstring ExtractString(std::size_t offset, std::size_t maximum) const;
  void ReleaseMemory();

 private:
  std::vector<std::byte> bytes_;
  bool held_ = false;
};
