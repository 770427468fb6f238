/*
 * Moves lists of strings to and from ANSI text files through TextFile; an unreadable file loads as
 * an empty list.
 */
#include "diskscrub/core/mdlList.h"

#include "common/TextFile.h"

namespace mdlList {

std::vector<std::wstring> LoadList(std::wstring_view path) {
  auto text = TextFile::ReadAnsi(path);
  if (!text) return {};
  return TextFile::SplitLines(*text);
}

bool SaveList(std::wstring_view path, const std::vector<std::wstring>& entries) {
  return TextFile::WriteAnsiLines(path, entries);
}

}  // namespace mdlList
