#include "memscrub/core/Freeing.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Freeing {

bool FreeMemory(std::int64_t blocks, std::size_t blockBytes, const std::function<void(std::int64_t)>& progress,
                const std::function<bool()>& stopped) {
  std::vector<std::unique_ptr<char[]>> list;
  try {
    list.reserve(blocks > 0 ? static_cast<std::size_t>(blocks) : 0);
    for (std::int64_t i = 0; i < blocks; ++i) {
      auto block = std::unique_ptr<char[]>(new char[blockBytes]);
      // Every byte is written, so the memory is committed and touched.
      std::memset(block.get(), ' ', blockBytes);
      list.push_back(std::move(block));
      if (progress) progress(i + 1);
      if (stopped && stopped()) return false;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool AutoTrigger::due(float freeShare, float threshold, bool running, std::uint64_t nowMs) {
  if (freeShare > threshold) armed_ = true;
  if (running || !armed_ || !(freeShare < threshold)) return false;
  if (lastEnd_ && nowMs - *lastEnd_ < kMinimumGapMs) return false;
  armed_ = false;
  return true;
}

bool TimedTrigger::secondPassed(bool running) {
  ++count_;
  return count_ >= interval_ && !running;
}

}  // namespace Freeing
