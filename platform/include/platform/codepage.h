#pragma once
// Text files of the suite (language files, lists, logs, backups, INI files,
// reports) are ANSI text in the system code page. This is the one place
// that converts.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::wstring ansiToWide(std::string_view bytes);
// nullopt when the code page cannot hold every character of `text`.
std::optional<std::string> wideToAnsiExact(std::wstring_view text);
// Characters the code page cannot hold become "?"; only for texts whose
// meaning does not depend on them (messages, reports).
std::string wideToAnsiLossy(std::wstring_view text);

}  // namespace platform
