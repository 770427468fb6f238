#pragma once
// A scan asks whether thousands of paths exist, most of them in a few
// folders, and under Wine each miss costs a case-insensitive scan of its
// folder. While a PathExistCache lives, CheckPathExist answers plain paths
// from one listing of each folder instead, taken when the folder is first
// asked about. It belongs to one scan and is dropped at its end: nothing
// is remembered from one scan to the next.
//
// Only paths whose answer a listing surely gives are taken from it: a drive
// path of plain names. Anything else (short names, device names, dots,
// names the case table may fold otherwise, folders that cannot be listed)
// is asked of the file system as before.

#include <memory>
#include <optional>
#include <string_view>

namespace CheckPathExistM {

class PathExistCache {
 public:
  PathExistCache();
  ~PathExistCache();
  PathExistCache(const PathExistCache&) = delete;
  PathExistCache& operator=(const PathExistCache&) = delete;

  // Whether the path exists, when the listings can tell; nullopt otherwise.
  std::optional<bool> exists(std::wstring_view path);

  // The cache of the running scan, if any.
  static PathExistCache* active();

 private:
  struct Folders;
  std::unique_ptr<Folders> folders_;
  PathExistCache* previous_;
};

}  // namespace CheckPathExistM
