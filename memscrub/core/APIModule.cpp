/*
 * Turns the platform's physical memory figures into what the user reads: rounded megabytes, a
 * whole percentage, a summary line and a bar style. It also sizes a freeing run from the used and
 * free amounts. The functions keep no state, so BarStyle gets its earlier result back from the
 * caller.
 */
#include "memscrub/core/APIModule.h"

#include <cmath>

#include "common/TextRoutines.h"
#include "platform/machine.h"

namespace APIModule {

std::int64_t Megabytes(std::uint64_t bytes) {
  std::int64_t whole = static_cast<std::int64_t>(bytes / 1000000);
  std::uint64_t rest = bytes % 1000000;
  // A rest of exactly half goes to the even neighbour: 2,500,000 bytes gives 2, while 3,500,000
  // gives 4.
  if (rest > 500000 || (rest == 500000 && whole % 2 != 0)) ++whole;
  return whole;
}

std::optional<MemoryFigures> GetMemoryStatus() {
  platform::MemoryStatus status;
  if (!platform::machine().memoryStatus(status)) return std::nullopt;
  return MemoryFigures{Megabytes(status.totalPhys), Megabytes(status.availPhys)};
}

std::int64_t GetFreeTarget(std::int64_t used, std::int64_t free, int level) {
  // With 300 used, 200 free and level 20 this is 60 + 200 = 260.
  double target = level * 0.01 * static_cast<double>(used) + static_cast<double>(free);
  if (!std::isfinite(target) || target < 0) return 0;
  return static_cast<std::int64_t>(TextRoutines::RoundHalfEven(target));
}

int FreePercent(std::int64_t free, std::int64_t total) {
  if (total <= 0) return 0;
  return static_cast<int>(std::floor(static_cast<double>(free) / static_cast<double>(total) * 100.0));
}

std::wstring MemorySummary(int percent, std::int64_t free, std::int64_t total) {
  return L"Frei " + std::to_wstring(percent) + L" % " + L"  Frei " + std::to_wstring(free) + L" MB " +
         L" Verf\u00fcgbarer Speicher " + std::to_wstring(total) + L" MB";
}

int BarStyle(std::int64_t free, std::int64_t total, int previous) {
  if (total <= 0) return previous;
  double t = static_cast<double>(free) / static_cast<double>(total) * 100.0;
  if (t > 50) return 1;
  if (t < 50) return 2;
  return previous;
}

}  // namespace APIModule
