#include "memscrub/core/Freeing.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/machine.h"

namespace Freeing {

std::uint64_t ReserveBytes(std::uint64_t totalPhys) {
  constexpr std::uint64_t kFloor = 512ull * 1024 * 1024;
  return std::max(totalPhys / 10, kFloor);
}

namespace {

// True when one more block leaves the reserve to the machine, in physical
// memory and in what may still be committed. Figures that cannot be read
// leave no room: a run that cannot see the machine does not go on.
bool roomFor(std::size_t blockBytes, std::uint64_t& reserve) {
  platform::MemoryStatus s;
  if (!platform::machine().memoryStatus(s)) return false;
  reserve = ReserveBytes(s.totalPhys);
  const std::uint64_t need = reserve + blockBytes;
  return s.availPhys >= need && s.availPageFile >= need;
}

}  // namespace

RunResult FreeMemory(std::int64_t blocks, std::size_t blockBytes, const std::function<void(std::int64_t)>& progress,
                     const std::function<bool()>& stopped) {
  RunResult run;
  std::vector<std::unique_ptr<char[]>> list;
  try {
    list.reserve(blocks > 0 ? static_cast<std::size_t>(blocks) : 0);
    for (std::int64_t i = 0; i < blocks; ++i) {
      if (!roomFor(blockBytes, run.reserve)) {
        run.end = RunEnd::Reserve;
        break;
      }
      auto block = std::unique_ptr<char[]>(new char[blockBytes]);
      // Every byte is written, so the memory is committed and touched.
      std::memset(block.get(), ' ', blockBytes);
      list.push_back(std::move(block));
      run.made = i + 1;
      if (progress) progress(run.made);
      if (stopped && stopped()) {
        run.end = RunEnd::Stopped;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    run.end = RunEnd::Refused;
  }
  return run;
}

std::wstring Summary(const RunResult& run, std::int64_t target, std::size_t blockBytes) {
  if (run.end == RunEnd::Whole || run.end == RunEnd::Stopped) return {};
  auto mb = [](std::uint64_t bytes) { return std::to_wstring(bytes / 1000000); };
  std::wstring text = L"The run committed " + mb(static_cast<std::uint64_t>(run.made) * blockBytes) + L" MB of its " +
                      mb(static_cast<std::uint64_t>(std::max<std::int64_t>(target, 0)) * blockBytes) + L" MB target";
  if (run.end == RunEnd::Refused) return text + L": the system refused more memory.";
  if (run.reserve == 0) return text + L": the memory figures of the system could not be read.";
  return text + L" and stopped there, to leave at least " + mb(run.reserve) +
         L" MB of memory to the other programs.";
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
