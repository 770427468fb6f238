#pragma once
// What the picture benchmark measures our PNG reader against: libpng where
// it is at hand (the native build), and on Windows the system's own
// decoder, GDI+ (which Wine builds on libpng). Each build also writes the
// test picture with what it has.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yardstick {

// How the yardstick is named in the figures.
extern const char* const kName;

// The picture (side x side pixels of 8-bit red, green, blue and alpha) as
// a PNG file's bytes; empty when it could not be written.
std::vector<std::byte> WritePng(const std::vector<std::uint8_t>& rgba, int side);

// Decodes the PNG into fresh 32-bit blue-green-red-alpha pixels, as a
// program that loads a picture does; true when a picture resulted.
bool Decode(std::span<const std::byte> png, int side);

}  // namespace yardstick
