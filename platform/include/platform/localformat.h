#pragma once
// Dates, times and numbers written as the user's locale writes them. The
// host stands for an English (United States) system.

#include <cstdint>
#include <string>

#include "platform/system.h"

namespace platform {

// "12/17/2026" in an English locale.
std::wstring shortDateText(const LocalTime& t);
// "Thursday, December 17, 2026" in an English locale.
std::wstring longDateText(const LocalTime& t);
// "3:07:09 PM" in an English locale.
std::wstring timeText(const LocalTime& t);
// A whole number with the locale's digit grouping: "1,000,000".
std::wstring groupedNumberText(std::uint64_t n);

}  // namespace platform
