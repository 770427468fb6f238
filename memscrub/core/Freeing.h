#pragma once
// The freeing run and what starts it. A run commits a number of megabyte
// blocks, writing every byte, and releases them all at once, so that the
// system takes memory back from other programs. The automatic start fires
// when free memory falls below a threshold; the timed start counts seconds
// up to an interval.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Freeing {

// One megabyte as the memory figures count it.
inline constexpr std::size_t kBlockBytes = 1000000;

// The memory a run always leaves to the rest of the machine: the larger of
// a tenth of the physical memory and 512 MB (bytes).
std::uint64_t ReserveBytes(std::uint64_t totalPhys);

enum class RunEnd {
  Whole,    // every block was made
  Reserve,  // the next block would have taken the machine into its reserve
  Refused,  // the system refused a block
  Stopped,  // `stopped` said so (the window closed)
};

struct RunResult {
  std::int64_t made = 0;  // blocks committed before the release
  RunEnd end = RunEnd::Whole;
  std::uint64_t reserve = 0;  // bytes, as the run measured it
};

// Makes up to `blocks` blocks of `blockBytes` bytes, each written in full,
// calling `progress` (blocks made so far) after each; then releases them
// all. Before each block the machine's figures (platform::machine()) are
// read: the run stops when the block would leave less than the reserve of
// available physical memory or of commit headroom, or when the figures
// cannot be read. It also stops at a refused block, or when `stopped` says
// so after a block.
RunResult FreeMemory(std::int64_t blocks, std::size_t blockBytes, const std::function<void(std::int64_t)>& progress,
                     const std::function<bool()>& stopped = {});
// What the user is told about a run that ended before its target: how much
// it committed of how much, and why it stopped. Empty for a whole or
// stopped run.
std::wstring Summary(const RunResult& run, std::int64_t target, std::size_t blockBytes);

// The automatic start. It fires when free memory is strictly below the
// threshold, then waits until free memory has risen above the threshold
// again, and never fires within kMinimumGapMs of the end of a run.
class AutoTrigger {
 public:
  static constexpr std::uint64_t kMinimumGapMs = 60000;

  // At each display step: true when an automatic run should start now.
  bool due(float freeShare, float threshold, bool running, std::uint64_t nowMs);
  // Any run ended (automatic, manual or timed).
  void runEnded(std::uint64_t nowMs) { lastEnd_ = nowMs; }

 private:
  bool armed_ = true;
  std::optional<std::uint64_t> lastEnd_;
};

// The timed start, fed by a one-second timer while timed freeing is on.
class TimedTrigger {
 public:
  void setInterval(int seconds) { interval_ = seconds; }
  int interval() const { return interval_; }
  int count() const { return count_; }
  // Timed freeing switched off: the count starts again.
  void reset() { count_ = 0; }
  // A second passed; true when a run should start now. A count that reaches
  // the interval during a run goes on and fires at the first second after it.
  bool secondPassed(bool running);
  // The timed run ended: counting starts again from 0.
  void runDone() { count_ = 0; }

 private:
  int interval_ = 1800;
  int count_ = 0;
};

}  // namespace Freeing
