#pragma once
// The built-in junk patterns, the user's own patterns and the pattern texts
// that a scan hands to the folder walker.

#include <array>
#include <cstddef>
#include <optional>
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
// The user's own patterns are held to a count and a length, so that a huge
// list file neither stalls the start nor every file of a walk.
inline constexpr std::size_t kMaxUserPatterns = 256;
inline constexpr std::size_t kMaxPatternLength = 260;
// Why a user pattern is not used, or nullopt when it may be: a pattern that
// matches every file ("*", "*.*", "?*" and the like) would list every file
// of every drive for one check-all and one Yes to delete; a "|" would split
// it into several patterns.
std::optional<std::wstring> UserPatternRefusal(std::wstring_view pattern);

// The lines of the user's pattern file sorted into the patterns used (at
// most kMaxUserPatterns) and the lines that are not, each with its reason.
struct UserPatternList {
  std::vector<std::wstring> used;
  std::vector<std::wstring> unused;  // the lines as they stand, kept in the file
  std::wstring message;              // what the user is told; empty when all are used
};
UserPatternList SortUserPatterns(const std::vector<std::wstring>& lines);

// The walker's filter: both texts joined, or the one that is not empty;
// `previous` when both are empty.
std::wstring JoinFilter(std::wstring_view builtIn, std::wstring_view user, std::wstring_view previous);

// The saved check states ("True"/"False", line n for row n) applied to
// `checked`; other texts leave their row as it is, lines past the last row
// are ignored.
void ApplySavedStates(const std::vector<std::wstring>& lines, std::vector<bool>& checked);
std::vector<std::wstring> SavedStates(const std::vector<bool>& checked);

}  // namespace JunkPatterns
