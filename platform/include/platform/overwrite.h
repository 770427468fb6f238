#pragma once
// What a shredder needs beyond plain file access: a file opened in place
// for overwriting (its length kept), the system's cryptographic random
// generator, symbolic links and junctions seen as links, and a delete
// that the system carries out at its next start.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// An existing file opened for writing without truncation; others may still
// read it. Closed when the object goes.
class OverwriteHandle {
 public:
  virtual ~OverwriteHandle() = default;
  // Writes all of `data` at `offset`; false when any of it was not written.
  virtual bool writeAt(std::uint64_t offset, std::span<const std::byte> data) = 0;
  // Flushes what was written to the disk.
  virtual bool flush() = 0;
};

// Something that keeps a file open without sharing it (tests use it for a
// file that another program holds).
class FileHold {
 public:
  virtual ~FileHold() = default;
};

class Overwriter {
 public:
  virtual ~Overwriter() = default;
  // The length of a file in bytes; nullopt when it is missing or a folder.
  virtual std::optional<std::uint64_t> fileLength(std::wstring_view path) = 0;
  // nullptr when the file cannot be opened for writing (missing,
  // read-only, held by another program, denied).
  virtual std::unique_ptr<OverwriteHandle> openForOverwrite(std::wstring_view path) = 0;
  // True when the path is itself a symbolic link or junction (not what it
  // points to).
  virtual bool isLink(std::wstring_view path) = 0;
  // Removes the link itself; what it points to stays. False, with nothing
  // removed, where the system cannot remove a link without touching what it
  // points to (Wine).
  virtual bool removeLink(std::wstring_view path) = 0;
  // Asks the system to delete the file when it next starts.
  virtual bool deleteOnRestart(std::wstring_view path) = 0;
  // Opens the file without sharing; nullptr when that fails.
  virtual std::unique_ptr<FileHold> holdExclusive(std::wstring_view path) = 0;
};

Overwriter& overwriter();
void setOverwriter(Overwriter* replacement);  // nullptr restores the default

// Fills `out` from the system's cryptographic random generator; false when
// the generator failed (nothing it gave may then be used).
bool secureRandom(std::span<std::byte> out);

}  // namespace platform
