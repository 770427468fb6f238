#pragma once
// diskscrub's list files beside the program ("usertype.ini", "deftype.ini",
// "exp.ini"): ANSI text, one entry a line, CR LF after every line.

#include <string>
#include <string_view>
#include <vector>

namespace mdlList {

inline constexpr std::wstring_view UserTypesFile = L"usertype.ini";
inline constexpr std::wstring_view DefaultTypesFile = L"deftype.ini";
inline constexpr std::wstring_view ExceptionsFile = L"exp.ini";

// The file's lines as they stand; empty when it is missing or unreadable.
std::vector<std::wstring> LoadList(std::wstring_view path);
// Replaces the file through a temporary file; false (file unchanged) when
// the write fails or an entry cannot be held by the code page.
bool SaveList(std::wstring_view path, const std::vector<std::wstring>& entries);

}  // namespace mdlList
