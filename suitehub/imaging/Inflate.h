#pragma once
// Our own DEFLATE decoder, for when zlib is not at hand. It decodes the
// stream that follows a two-byte zlib header straight into a buffer whose
// size the caller knows, and never allocates or grows the output.

#include <cstddef>
#include <memory>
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

class Inflater;

// The same decoder a piece at a time, for a reader that uses the output as
// it comes and keeps only its recent part: the caller owns the output
// buffer and may move its contents between calls, keeping the last
// kInflateHistory bytes before the write position (back-references reach
// no further) at the start of the buffer.
inline constexpr std::size_t kInflateHistory = 65536;
// The most a single back-reference writes.
inline constexpr std::size_t kInflateLongestCopy = 258;

class InflateStream {
 public:
  enum class Status { Paused, Finished, Failed };

  // `deflate` is raw DEFLATE data; it must stay alive and unchanged for
  // the life of the stream.
  explicit InflateStream(std::span<const std::byte> deflate);
  ~InflateStream();
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  // Goes on decoding into `out` at `pos` (advanced past what was written)
  // until the final block ends (Finished), the data turn out broken or
  // need room at or past out.size() (Failed), or `pos` has reached
  // `pauseAt` (Paused; a back-reference begun before it may run up to
  // kInflateLongestCopy bytes past it). Once Finished or Failed it stays so.
  Status decode(std::span<std::byte> out, std::size_t& pos, std::size_t pauseAt);

 private:
  std::unique_ptr<Inflater> inflater_;
};

}  // namespace imaging
