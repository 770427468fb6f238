/*
 * Measures processor load as the difference between two readings of idle time and clock. Sampler
 * holds the earlier reading and the last result, and LoadFromCounters turns the two differences
 * into a percentage in whole-number arithmetic. History is independent of both and keeps whatever
 * samples its caller pushes.
 */
#include "memscrub/core/CpuUsage.h"

#include <algorithm>

#include "platform/machine.h"

namespace CpuUsage {

namespace {

// numerator / denominator, rounded to a whole number, halves to even.
std::int64_t divideHalfEven(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t q = numerator / denominator, r = numerator % denominator;
  // Integer division cuts toward zero, so -7 / 2 first gives q -3, r -1 and becomes q -4, r 1.
  if (r < 0) --q, r += denominator;  // floor division
  if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) ++q;
  return q;
}

}  // namespace

std::optional<int> LoadFromCounters(std::uint64_t idleDelta, std::uint64_t timeDelta, int processors) {
  if (timeDelta == 0) return std::nullopt;
  if (processors < 1) processors = 1;
  // Fixed point with four decimals: 10000 is 1.
  std::int64_t ratio = divideHalfEven(static_cast<std::int64_t>(std::min<std::uint64_t>(idleDelta, timeDelta * 64)) * 10000,
                                      static_cast<std::int64_t>(timeDelta));
  // 1005000 is 100.5 in four decimals. Two processors with idle 1.5 times the elapsed time give
  // 1005000 - 750000 = 255000, a load of 25.
  std::int64_t value = 1005000 - divideHalfEven(100 * ratio, processors);
  std::int64_t load = value >= 0 ? value / 10000 : -((-value + 9999) / 10000);
  return static_cast<int>(std::clamp<std::int64_t>(load, 0, 100));
}

void History::push(int v) {
  std::move(samples_.begin() + 1, samples_.end(), samples_.begin());
  samples_.back() = v;
}

bool Sampler::start() {
  platform::ProcessorTimes t;
  haveBaseline_ = platform::machine().processorTimes(t);
  if (haveBaseline_) idle_ = t.idle, time_ = t.now;
  last_ = 0;
  return haveBaseline_;
}

int Sampler::sample() {
  platform::ProcessorTimes t;
  if (!platform::machine().processorTimes(t)) return -1;
  // The differences below are unsigned, so a smaller reading would wrap to a huge number.
  if (!haveBaseline_ || t.now < time_ || t.idle < idle_) {
    // A first reading, or a clock that went back: this one is the baseline.
    haveBaseline_ = true;
    idle_ = t.idle, time_ = t.now;
    return last_;
  }
  if (auto load = LoadFromCounters(t.idle - idle_, t.now - time_, t.processors)) {
    last_ = *load;
    idle_ = t.idle, time_ = t.now;
  }
  return last_;
}

}  // namespace CpuUsage
