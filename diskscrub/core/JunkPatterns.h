#pragma once
// The built-in junk patterns, the user's own patterns and the pattern texts
// that a scan hands to the folder walker.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace JunkPatterns {

struct Row {
  std::wstring_view pattern;
  std::wstring_view type;
};

inline constexpr int kRows = 55;
extern const std::array<Row, kRows> kBuiltIn;

// Rows (from 1) whose check box start-up clears: "*.temp", "*.tmp", "*.bak".
inline constexpr int kClearedAtStart[] = {44, 5, 17};
// The check states of the table after start-up, before the saved ones.
std::vector<bool> StartStates();

// The checked rows' patterns joined with "|" (the built-in pattern text).
std::wstring BuiltInText(const std::vector<bool>& checked);
// The user's patterns joined with "|"; an empty entry met while the text is
// still empty adds nothing.
std::wstring UserText(const std::vector<std::wstring>& userPatterns);
// The walker's filter: both texts joined, or the one that is not empty;
// `previous` when both are empty.
std::wstring JoinFilter(std::wstring_view builtIn, std::wstring_view user, std::wstring_view previous);

// The saved check states ("True"/"False", line n for row n) applied to
// `checked`; other texts leave their row as it is, lines past the last row
// are ignored.
void ApplySavedStates(const std::vector<std::wstring>& lines, std::vector<bool>& checked);
std::vector<std::wstring> SavedStates(const std::vector<bool>& checked);

}  // namespace JunkPatterns
