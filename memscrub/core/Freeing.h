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

namespace Freeing {

// One megabyte as the memory figures count it.
inline constexpr std::size_t kBlockBytes = 1000000;

// Makes `blocks` blocks of `blockBytes` bytes, each written in full, calling
// `progress` (blocks made so far) after each; then releases them all. False
// when the system refused a block, or when `stopped` says so after a block
// (the window that ran it has closed): the blocks made so far are released
// and the run ends there.
bool FreeMemory(std::int64_t blocks, std::size_t blockBytes, const std::function<void(std::int64_t)>& progress,
                const std::function<bool()>& stopped = {});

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
