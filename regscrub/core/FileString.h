#pragma once
// regscrub's own language reader (entries to 1200, four-digit numbers) and
// the file-size text of its backup list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FileString {

// Fills `table` (entries 0 to 1200) from the text of a language file; 0
// loaded, 1 failed. Every line that could be stored stays in the table.
int ParseLanguageText(std::wstring_view text, std::vector<std::wstring>& table);
// Loads a file into RegBrizel::LanguageTable; a failed load changes no entry.
int LoadLanguageFile(std::wstring_view Path);

// "512 Byte", "2 KB", "1.5 MB" (the user's decimal separator); nullopt when
// the file cannot be read.
std::optional<std::wstring> FileSizeText(std::wstring_view Path);
std::wstring SizeText(std::uint64_t bytes);

}  // namespace FileString
