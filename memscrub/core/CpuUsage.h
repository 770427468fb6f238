#pragma once
// The processor load as the CPU meter shows it: the load from two readings
// of the idle time and the clock, the meter's thirteen segments and the
// graph's history of the last 100 samples.

#include <array>
#include <cstdint>
#include <optional>

namespace CpuUsage {

inline constexpr int kSegments = 13;
inline constexpr int kHistory = 100;

// The load in percent from the idle time that passed (summed over all
// processors) and the time that passed, both in 100 ns units: the whole
// part of 100 - 100 x idle / elapsed / processors + 0.5, the ratio and the
// sum taken to four decimals (halves to even), kept within 0 to 100.
// Nothing when no time passed.
std::optional<int> LoadFromCounters(std::uint64_t idleDelta, std::uint64_t timeDelta, int processors);

// Segment k (0 the top one, 12 the bottom one) is lit at a load of v.
constexpr bool SegmentLit(int v, int k) { return v != 0 && v >= 100 - 10 * k; }

class History {
 public:
  // Drops the oldest sample and appends `v` as the newest.
  void push(int v);
  void clear() { samples_.fill(0); }
  int at(int i) const { return samples_[static_cast<std::size_t>(i)]; }  // 0 oldest, 99 newest

 private:
  std::array<int, kHistory> samples_{};
};

// Samples the load from the platform's processor times. start() takes the
// baseline, so the first sample measures from there.
class Sampler {
 public:
  bool start();
  // The load since the previous reading; -1 when the system does not tell.
  // When no time has passed the previous load stands.
  int sample();

 private:
  std::uint64_t idle_ = 0, time_ = 0;
  bool haveBaseline_ = false;
  int last_ = 0;
};

}  // namespace CpuUsage
