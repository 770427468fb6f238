#pragma once
// Whole-number rounding of computed coordinates, and the twips in which the
// windows are laid out (15 to a pixel at the screen resolution we design for).

#include <cmath>

#include "common/TextRoutines.h"

namespace Twips {

inline constexpr int kTwipsPerPixel = 15;

// The nearest whole number, halves going to the even neighbour (12.5 gives
// 12, 11.5 gives 12): the rule every computed size and place follows.
inline int roundHalfEven(double value) { return static_cast<int>(TextRoutines::RoundHalfEven(value)); }

inline int toPixels(double twips) { return roundHalfEven(twips / kTwipsPerPixel); }
inline int fromPixels(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace Twips
