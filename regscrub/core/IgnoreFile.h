#pragma once
// The ignore list as the scan reads it: "Ignore.txt" in the program folder,
// one entry a line, created empty when it is missing. A file that cannot be
// read is an empty list.

#include <string>
#include <string_view>
#include <vector>

namespace IgnoreFile {

std::vector<std::wstring> Read(std::wstring_view programFolder);

}  // namespace IgnoreFile
