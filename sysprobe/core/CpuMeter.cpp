/*
 * Turns successive cumulative processor times into a rounded load percentage.
 */
#include "sysprobe/core/CpuMeter.h"

std::optional<int> CpuMeter::Sample(const std::optional<platform::ProcessorTimes>& now) {
  if (!now) return std::nullopt;
  auto before = last_;
  last_ = now;
  if (!before || now->kernel < before->kernel || now->user < before->user || now->idle < before->idle)
    return std::nullopt;
  std::uint64_t idle = now->idle - before->idle;
  std::uint64_t total = (now->kernel - before->kernel) + (now->user - before->user);
  if (total == 0) return 0;
  if (idle > total) idle = total;
  // Adding half of total rounds to nearest: total 200 with idle 67 gives 13400 / 200 = 67.
  return static_cast<int>(((total - idle) * 100 + total / 2) / total);
}
