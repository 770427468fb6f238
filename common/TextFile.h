#pragma once
// The suite's text files are ANSI text in the system code page, with CR LF
// line ends. These read them the way the programs always have: a line ends
// at a CR or a CR LF pair, and a lone LF stays inside the line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TextFile {

std::vector<std::wstring> SplitLines(std::wstring_view text);
// The file as text; nullopt when it cannot be read.
std::optional<std::wstring> ReadAnsi(std::wstring_view path);
// True when a normal file is there: a folder, a hidden or a system file
// counts as missing, as a directory listing of normal files shows it.
bool NormalFileExists(std::wstring_view path);
std::wstring TrimSpaces(std::wstring_view text);
// Writes one line per entry, each followed by CR LF, into a temporary file
// beside `path` and renames it into place, so a failed write leaves the old
// file whole. False, with the file unchanged, when an entry holds a
// character the code page cannot hold or the write fails.
bool WriteAnsiLines(std::wstring_view path, const std::vector<std::wstring>& lines);

}  // namespace TextFile
