/*
 * Folds case one UTF-16 unit at a time with fixed ranges for ASCII, Latin-1, Latin Extended-A,
 * Greek and Cyrillic, so results do not depend on the user's locale. The string versions map unit
 * by unit and keep the length. Comparisons fold both sides to upper case, while the substring
 * search expects its word already folded.
 */
#include "platform/textcase.h"

#include <algorithm>

namespace platform {

wchar_t toLowerChar(wchar_t c) {
  if (c < 0x80) return (c >= L'A' && c <= L'Z') ? c + 32 : c;
  // 0xD7 is the multiplication sign and has no lower case; 0xC9 becomes 0xE9.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs upper/lower on even/odd, except around the
    // dotted/dotless i and the block 0x139..0x148 which pairs odd/even.
    if (c == 0x130) return L'i';
    // Here the capital is the odd one: 0x139 becomes 0x13A, and 0x13A stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
    if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
  if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

wchar_t toUpperChar(wchar_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? c - 32 : c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x131) return L'I';
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x101 && c <= 0x137 && c % 2 == 1) return c - 1;
    if (c >= 0x14B && c <= 0x177 && c % 2 == 1) return c - 1;
    return c;
  }
  // Final sigma 0x3C2 stays as it is, so it does not compare equal to 0x3A3.
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

std::wstring toLower(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = toLowerChar(c);
  return out;
}

std::wstring toUpper(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = toUpperChar(c);
  return out;
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && toUpperChar(a[i]) != toUpperChar(b[i])) return false;
  return true;
}

bool containsFolded(std::wstring_view text, std::wstring_view foldedWord) {
  if (foldedWord.empty()) return true;
  if (text.size() < foldedWord.size()) return false;
  const wchar_t first = foldedWord[0];
  // The last start at which the word still fits; the size test above keeps this subtraction from
  // wrapping.
  const std::size_t last = text.size() - foldedWord.size();
  if (first < 0x80 && !(first >= L'a' && first <= L'z')) {
    // No other character folds into this one: look for it as it is (in a
    // plain loop: texts are short, a call into the C library costs more).
    const auto begin = text.begin(), end = begin + static_cast<std::ptrdiff_t>(last + 1);
    for (auto at = std::find(begin, end, first); at != end; at = std::find(at + 1, end, first))
      if (foldedAt(text, static_cast<std::size_t>(at - begin), foldedWord)) return true;
    return false;
  }
  // Several characters may fold to this first one, so the text is folded before the comparison.
  for (std::size_t p = 0; p <= last; ++p)
    if (foldChar(text[p]) == first && foldedAt(text, p, foldedWord)) return true;
  return false;
}

// Letters compare as capitals, so '_' (0x5F) sorts after 'a' (taken as 0x41). When one text begins
// the other, the shorter comes first: "ab" against "ABC" gives -1.
int compareNoCase(std::wstring_view a, std::wstring_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    wchar_t x = toUpperChar(a[i]), y = toUpperChar(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace platform
