#pragma once
// The folder wipe: every file of a folder and of its sub-folders goes
// through the shredding engine, the emptied folders are removed from the
// bottom up, and symbolic links and junctions are removed as links, never
// entered. What SafePaths::ForShredding refuses is never touched.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileshred/core/clsShredder.h"

struct WipeItem {
  std::wstring path;
  std::wstring result;  // what happened, in English
};

struct WipeReport {
  std::uint64_t bytes = 0;       // the lengths of the files that were shredded
  int shredded = 0;              // files overwritten and deleted (or scheduled)
  int linksRemoved = 0;
  std::vector<WipeItem> failed;  // files, links and folders that stay
};

// Why a folder or file may not be wiped, or nullopt when it may (or is not
// there): the rule of SafePaths::ForShredding, the same for the folder
// wipe and the file list.
std::optional<std::wstring> WipeRefusal(std::wstring_view path);

// The kilobytes of `bytes` in the pattern "####.####": no leading zero, up
// to four decimals without trailing zeros ("3.4648", "2.", ".").
std::wstring FormatKilobytes(std::uint64_t bytes);

class Shredder {
 public:
  // The engine's settings for every file.
  int passes = 3;
  bool scattered = false;
  bool resetAttributes = true;
  // Asked between files and between the passes of a file; true stops the
  // wipe (a file stopped between its passes stays, partly overwritten).
  std::function<bool()> cancelled;

  // Shreds one file (a link is only removed); the file's length when it was
  // shredded, else 0.
  std::uint64_t FileShred(const std::wstring& file, WipeReport& report);
  // Wipes the matching files ("*" for every file) of the folder, of its
  // sub-folders when asked, and removes the folder unless only its
  // contents are to go. The sum of the lengths shredded.
  std::uint64_t FolderShred(const std::wstring& fname, bool DeleteContentsOnly, std::wstring_view File_Extension,
                            bool SubDirectoriesIncluded, WipeReport& report);

  // The wipe goes at most this many folder levels below the chosen folder:
  // a deeper folder stays, named in the report, rather than filling the stack.
  static constexpr int kMaxDepth = 64;

 private:
  std::uint64_t folderShred(const std::wstring& fname, bool DeleteContentsOnly, std::wstring_view File_Extension,
                            bool SubDirectoriesIncluded, WipeReport& report, int depth);
};
