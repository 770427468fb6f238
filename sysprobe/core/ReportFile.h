#pragma once
// Writes a report's lines to a file as ANSI text with CR LF, replacing a
// file that is there.

#include <string>
#include <string_view>
#include <vector>

bool SaveReport(std::wstring_view path, const std::vector<std::wstring>& lines);
