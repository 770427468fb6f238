#include "regscrub/core/IgnoreFile.h"

#include "common/TextFile.h"

namespace IgnoreFile {

std::vector<std::wstring> Read(std::wstring_view programFolder) {
  std::vector<std::wstring> entries;
  auto text = TextFile::ReadAnsi(std::wstring(programFolder) + L"\\Ignore.txt");
  if (!text) return entries;
  // An empty line would match every value name; it is no entry.
  for (auto& line : TextFile::SplitLines(*text))
    if (!line.empty()) entries.push_back(line);
  return entries;
}

}  // namespace IgnoreFile
