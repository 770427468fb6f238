#pragma once
// Files and folders, by Windows path (drive letter, backslashes). Every path
// stays UTF-16 end to end: nothing is squeezed through the ANSI code page.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::uint32_t kInvalidFileAttributes = 0xFFFFFFFF;
inline constexpr std::uint32_t kFileAttributeReadOnly = 0x01;
inline constexpr std::uint32_t kFileAttributeHidden = 0x02;
inline constexpr std::uint32_t kFileAttributeSystem = 0x04;
inline constexpr std::uint32_t kFileAttributeDirectory = 0x10;
inline constexpr std::uint32_t kFileAttributeArchive = 0x20;
inline constexpr std::uint32_t kFileAttributeNormal = 0x80;
// A junction or a symbolic link: walkers do not enter it.
inline constexpr std::uint32_t kFileAttributeReparsePoint = 0x400;

// Drive types, numbered as GetDriveTypeW's results.
enum class DriveType : std::uint32_t { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

struct DirEntry {
  std::wstring name;
  std::uint32_t attributes = 0;
  std::uint64_t size = 0;
  std::int64_t lastWrite = 0;  // seconds since 1970, UTC
  std::int64_t created = 0;     // seconds since 1970, UTC
  std::int64_t lastAccess = 0;  // seconds since 1970, UTC
};

// A file opened to be written over where it stands: nothing is truncated,
// and the file is closed when the object goes.
class InPlaceFile {
 public:
  virtual ~InPlaceFile() = default;
  virtual std::uint64_t size() = 0;
  // Writes all of `data` at byte `offset` (from 0); false when any of it
  // could not be written.
  virtual bool writeAt(std::uint64_t offset, std::span<const std::byte> data) = 0;
  // Puts what was written on the disk.
  virtual bool flush() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // kInvalidFileAttributes when nothing is there.
  virtual std::uint32_t attributes(std::wstring_view path) = 0;
  virtual bool setAttributes(std::wstring_view path, std::uint32_t attributes) = 0;
  virtual bool createDirectory(std::wstring_view path) = 0;
  virtual bool removeDirectory(std::wstring_view path) = 0;
  virtual bool deleteFile(std::wstring_view path) = 0;
  virtual std::optional<std::vector<std::byte>> readFile(std::wstring_view path) = 0;
  // Creates or truncates the file, writes all of `data`, flushes it to disk
  // and closes it; false when any of that failed.
  virtual bool writeFile(std::wstring_view path, std::span<const std::byte> data) = 0;
  // Adds `data` to the end of the file, which is created when missing;
  // false when any of that failed.
  virtual bool appendFile(std::wstring_view path, std::span<const std::byte> data);
  // Renames a file or folder; with `replace` an existing target file is
  // replaced.
  virtual bool moveFile(std::wstring_view from, std::wstring_view to, bool replace) = 0;
  // The entries of a folder, without "." and "..".
  virtual std::optional<std::vector<DirEntry>> listDirectory(std::wstring_view folder) = 0;
  // What a listing of its folder says about one file or folder (its name as
  // given); nullopt when nothing is there. A link is described itself, not
  // what it points to.
  virtual std::optional<DirEntry> entryInfo(std::wstring_view path);
  // Opens an existing file for writing in place; nullptr when it cannot be
  // written (missing, read-only, held open by another program).
  virtual std::unique_ptr<InPlaceFile> openInPlace(std::wstring_view path) { return nullptr; }

  virtual DriveType driveType(wchar_t letter) = 0;
  // The letters of the drives the system lists, in its order ("CDZ");
  // empty when the list cannot be read.
  virtual std::wstring logicalDrives();
  // True when the drive's root folder can be read (a medium is in).
  virtual bool driveReady(wchar_t letter) = 0;
  // The drive's volume label and file-system name ("NTFS"); false when the
  // drive cannot tell.
  virtual bool volumeInfo(wchar_t letter, std::wstring& label, std::wstring& fileSystem) { return false; }

  bool exists(std::wstring_view path) { return attributes(path) != kInvalidFileAttributes; }
  bool isDirectory(std::wstring_view path) {
    auto a = attributes(path);
    return a != kInvalidFileAttributes && (a & kFileAttributeDirectory);
  }
  // Creates the folder and every missing folder above it.
  bool createDirectories(std::wstring_view path);
};

FileSystem& files();
void setFileSystem(FileSystem* replacement);  // nullptr restores the default

}  // namespace platform
