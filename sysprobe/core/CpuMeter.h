#pragma once
// Processor load from two readings of the system's processor times: the
// share of the time between them that was not idle, over all processors.

#include <optional>

#include "platform/machine.h"

class CpuMeter {
 public:
  // Takes a reading; the percentage (0 to 100) since the last one, or
  // nullopt when there is no earlier reading or this one failed, in which
  // case the display keeps its value.
  std::optional<int> Sample(const std::optional<platform::ProcessorTimes>& now);

 private:
  std::optional<platform::ProcessorTimes> last_;
};
