#pragma once
// Case folding for names that Windows compares without regard to case
// (registry keys and values, file names). One table, the same on every
// build, so that a test means the same thing natively and under Wine.

#include <string>
#include <string_view>

namespace platform {

wchar_t toLowerChar(wchar_t c);
wchar_t toUpperChar(wchar_t c);
std::wstring toLower(std::wstring_view text);
std::wstring toUpper(std::wstring_view text);
bool equalsNoCase(std::wstring_view a, std::wstring_view b);
// toLowerChar with its ASCII half inline, for loops over every character.
inline wchar_t foldChar(wchar_t c) {
  if (c < 0x80) return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c;
  return toLowerChar(c);
}
// Whether `foldedWord` (already lower-cased) occurs in `text` ignoring
// case: the same answer as toLower(text).find(foldedWord), without a copy.
bool containsFolded(std::wstring_view text, std::wstring_view foldedWord);
// Whether `foldedWord` occurs in `text` at `pos`, ignoring case.
inline bool foldedAt(std::wstring_view text, std::size_t pos, std::wstring_view foldedWord) {
  if (text.size() - pos < foldedWord.size()) return false;
  for (std::size_t i = 0; i < foldedWord.size(); ++i)
    if (foldChar(text[pos + i]) != foldedWord[i]) return false;
  return true;
}
// Orders as the registry enumerates subkeys: by the upper-cased names.
int compareNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace platform
