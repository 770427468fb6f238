/*
 * Loads a numbered table of texts from a language file. The loader lets the parser fill a copy of
 * the table line by line and swaps it in only when no line failed and the header matched; then the
 * caller's routine shows the new texts. Entry numbers go through a lenient reader and half-even
 * rounding, so they need not be neatly written.
 */
#include "common/modLanguage.h"

#include <cmath>

#include "common/TextFile.h"
#include "common/TextRoutines.h"

namespace modLanguage {

namespace {

// A digit too large for the base gives -1, which ends the reading: "&O18" is 1, as 8 is no octal
// digit.
int digitValue(wchar_t c, int base) {
  int v = -1;
  if (c >= L'0' && c <= L'9') v = c - L'0';
  else if (c >= L'a' && c <= L'f') v = c - L'a' + 10;
  else if (c >= L'A' && c <= L'F') v = c - L'A' + 10;
  return v < base ? v : -1;
}

}  // namespace

// With the blanks dropped first, "1 2" reads as 12; "&H1F" gives 1 * 16 + 15 = 31.
double LenientNumber(std::wstring_view text) {
  std::wstring s;
  for (wchar_t c : text)
    if (c != L' ' && c != L'\t' && c != L'\n') s.push_back(c);
  std::size_t i = 0;
  if (s.size() >= 2 && s[0] == L'&' && (s[1] == L'H' || s[1] == L'h' || s[1] == L'O' || s[1] == L'o')) {
    int base = (s[1] == L'H' || s[1] == L'h') ? 16 : 8;
    double v = 0;
    for (i = 2; i < s.size() && digitValue(s[i], base) >= 0; ++i) v = v * base + digitValue(s[i], base);
    return v;
  }
  double sign = 1;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) sign = s[i++] == L'-' ? -1 : 1;
  double v = 0;
  bool digits = false;
  for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i, digits = true) v = v * 10 + (s[i] - L'0');
  if (i < s.size() && s[i] == L'.') {
    double scale = 0.1;
    for (++i; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i, scale /= 10, digits = true) v += (s[i] - L'0') * scale;
  }
  if (digits && i < s.size() && (s[i] == L'e' || s[i] == L'E' || s[i] == L'd' || s[i] == L'D')) {
    // The exponent is read ahead with `j` and counts only if a digit follows: "5e" stays 5,
    // "1.5e2" is 150.
    std::size_t j = i + 1;
    int expSign = 1;
    if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) expSign = s[j++] == L'-' ? -1 : 1;
    int exp = 0;
    bool expDigits = false;
    for (; j < s.size() && s[j] >= L'0' && s[j] <= L'9'; ++j, expDigits = true) exp = exp * 10 + (s[j] - L'0');
    if (expDigits) v *= std::pow(10.0, expSign * exp);
  }
  return sign * v;
}

double RoundHalfEven(double value) { return TextRoutines::RoundHalfEven(value); }

std::wstring EntryText(std::wstring_view raw) {
  std::wstring text(raw);
  // A CR made from a leading or trailing "_" survives the trim, which takes off spaces only.
  for (auto& c : text)
    if (c == L'_') c = L'\r';
  return TextFile::TrimSpaces(text);
}

int ParseLanguageText(std::wstring_view text, std::vector<std::wstring>& table) {
  bool failed = false;
  for (auto& line : TextFile::SplitLines(text)) {
    if (TextFile::TrimSpaces(line).empty() || line[0] == L';') continue;
    // Characters 0 to 2 are the number, 3 is the separator and the text starts at 4: "801 Exit"
    // puts "Exit" in entry 801. A line without digits reads as 0 and overwrites entry 0, so the
    // header test below fails unless a later line restores it.
    double number = RoundHalfEven(LenientNumber(std::wstring_view(line).substr(0, 3)));
    std::wstring entry = EntryText(line.size() > 4 ? std::wstring_view(line).substr(4) : std::wstring_view());
    if (number >= 0 && number < static_cast<double>(table.size()))
      table[static_cast<std::size_t>(number)] = std::move(entry);
    else
      failed = true;  // out of range: the line is dropped
  }
  if (table.empty() || table[0] != LanguageFileHeader) failed = true;
  return failed ? 1 : 0;
}

int LoadLanguageFile(std::wstring_view Path, std::vector<std::wstring>& table, const std::function<void()>& apply) {
  if (!TextFile::NormalFileExists(Path)) return 1;
  auto text = TextFile::ReadAnsi(Path);
  if (!text) return 1;
  // The file is read into a copy: a file that fails (a wrong header, a
  // damaged line) leaves the texts that the windows show as they were.
  std::vector<std::wstring> loaded = table;
  if (ParseLanguageText(*text, loaded) != 0) return 1;
  table.swap(loaded);
  if (apply) apply();
  return 0;
}

}  // namespace modLanguage
