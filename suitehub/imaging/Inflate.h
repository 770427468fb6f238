#pragma once
// Our own DEFLATE decoder, for when zlib is not at hand. It decodes the
// stream that follows a two-byte zlib header straight into a buffer whose
// size the caller knows, and never allocates or grows the output.

#include <cstddef>
#include <span>

namespace imaging {

// Decodes the DEFLATE data of `zlibStream` (from its third byte; the zlib
// header and the Adler-32 trailer are not checked) into `out`. True when
// the final block ended without error; `produced` then holds the number of
// bytes written, and the rest of `out` is left as it was. A stream that
// would write past the end of `out`, reads past the end of its input or
// holds a malformed block fails.
bool InflateData(std::span<std::byte> out, std::span<const std::byte> zlibStream, std::size_t* produced = nullptr);

// The same on raw DEFLATE data without any header.
bool InflateRaw(std::span<std::byte> out, std::span<const std::byte> deflate, std::size_t* produced = nullptr);

}  // namespace imaging
