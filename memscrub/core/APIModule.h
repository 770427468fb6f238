#pragma once
// The memory optimiser's figures: memory in megabytes (1,000,000 bytes),
// the free target that sizes a freeing run, the free percentage and the
// summary line, and the catalogues of the option controls.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace APIModule {

struct MemoryFigures {
  std::int64_t total = 0;  // MB
  std::int64_t free = 0;   // MB
};

// Bytes to megabytes, rounded to the nearest, halves to even.
std::int64_t Megabytes(std::uint64_t bytes);
// Total and available physical memory in MB; nothing when the system does
// not tell.
std::optional<MemoryFigures> GetMemoryStatus();
// Level % of the used memory added to the free memory, rounded halves to
// even: the megabytes that a freeing run commits.
std::int64_t GetFreeTarget(std::int64_t used, std::int64_t free, int level);

// The whole part of free / total x 100; 0 when the total is 0.
int FreePercent(std::int64_t free, std::int64_t total);
// "Frei 41 %   Frei 210 MB  Verfügbarer Speicher 512 MB"
std::wstring MemorySummary(int percent, std::int64_t free, std::int64_t total);
// The memory bar's look by the unrounded free percentage: 1 above half
// free, 2 below, the previous look at exactly half.
int BarStyle(std::int64_t free, std::int64_t total, int previous);

// The threshold options "10%" to "50%", as shares of the total.
inline constexpr std::array<float, 5> kThresholds{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
// The interval choices of the timed freeing, in seconds, in list order.
struct Interval {
  const wchar_t* text;
  int seconds;
};
inline constexpr std::array<Interval, 4> kIntervals{{{L"Every 5 minutes", 300},
                                                     {L"Every 15 minutes", 900},
                                                     {L"Every 30 minutes", 1800},
                                                     {L"Every 60 minutes", 3600}}};
inline constexpr int kDefaultInterval = 2;  // every 30 minutes
inline constexpr int kDefaultLevel = 20;

}  // namespace APIModule
