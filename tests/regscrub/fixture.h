#pragma once
// Fixed product constants, Windows facts and clock for backup tests, so that
// a pair written by the tests is the same on every machine.

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"

namespace regscrub_test {

// 17:05:09 on Friday, 19 September 2008.
inline constexpr platform::LocalTime kFixTime{2008, 9, 19, 17, 5, 9, 5};

// Sets regscrub's product constants and a fixed English Windows XP SP3.
void UseFixedFacts();
void RestoreFacts();

std::vector<std::byte> ReadBytes(const std::wstring& path);
std::string AsText(const std::vector<std::byte>& bytes);

// Fails every write (and, with `failDeletes`, every delete) below one
// folder, as a folder without rights.
class FailingFolder : public platform::FileSystem {
 public:
  FailingFolder(platform::FileSystem& inner, std::wstring folder, bool failDeletes = false)
      : inner_(inner), folder_(std::move(folder)), failDeletes_(failDeletes) {}
  std::uint32_t attributes(std::wstring_view p) override { return inner_.attributes(p); }
  bool setAttributes(std::wstring_view p, std::uint32_t a) override { return inner_.setAttributes(p, a); }
  bool createDirectory(std::wstring_view p) override { return inner_.createDirectory(p); }
  bool removeDirectory(std::wstring_view p) override { return inner_.removeDirectory(p); }
  bool deleteFile(std::wstring_view p) override {
    return failDeletes_ && p.starts_with(folder_) ? false : inner_.deleteFile(p);
  }
  std::optional<std::vector<std::byte>> readFile(std::wstring_view p) override {
    ++reads;
    return inner_.readFile(p);
  }
  // Files read through this file system.
  int reads = 0;
  bool writeFile(std::wstring_view p, std::span<const std::byte> d) override {
    return p.starts_with(folder_) && onlyMovesTo.empty() ? false : inner_.writeFile(p, d);
  }
  bool moveFile(std::wstring_view f, std::wstring_view t, bool r) override {
    bool fails = t.starts_with(folder_) && (onlyMovesTo.empty() || t.ends_with(onlyMovesTo));
    return fails ? false : inner_.moveFile(f, t, r);
  }
  // When set, writes succeed and only renames onto names ending in it fail.
  std::wstring onlyMovesTo;
  std::optional<std::vector<platform::DirEntry>> listDirectory(std::wstring_view f) override {
    return inner_.listDirectory(f);
  }
  platform::DriveType driveType(wchar_t l) override { return inner_.driveType(l); }
  bool driveReady(wchar_t l) override { return inner_.driveReady(l); }

 private:
  platform::FileSystem& inner_;
  std::wstring folder_;
  bool failDeletes_;
};

}  // namespace regscrub_test
