#pragma once
// The fonts and colours of fileshred's windows.

#include "forms/Graphics.h"

namespace shredlook {

inline ::FontSpec sans(double size, bool bold = false) { return {.name = L"MS Sans Serif", .size = size, .bold = bold}; }
inline ::FontSpec tahoma(double size, bool bold = false) { return {.name = L"Tahoma", .size = size, .bold = bold}; }
inline constexpr forms::Colour kWhite = 0xFFFFFF, kInk = 0x382820, kNavy = 0x6B3A1B, kRed = 0x0000C0;

}  // namespace shredlook
