#include "regscrub/core/FileString.h"

#include <cmath>
#include <cstdio>

#include "common/TextFile.h"
#include "common/modLanguage.h"
#include "platform/files.h"
#include "platform/winfacts.h"
#include "regscrub/core/Globals.h"

namespace FileString {

namespace {

// The entry number at the start of a trimmed line: one to four digits
// within the first four characters, followed by a blank (the separator) or
// the end of the line, and only blanks up to the fifth character; nullopt
// for anything else ("10391 x", "-1 x", "1.5 x", "abcd text").
std::optional<int> entryNumber(std::wstring_view line) {
  std::size_t digits = 0;
  int number = 0;
  while (digits < line.size() && line[digits] >= L'0' && line[digits] <= L'9') {
    if (++digits > 4) return std::nullopt;
    number = number * 10 + (line[digits - 1] - L'0');
  }
  if (digits == 0) return std::nullopt;
  for (std::size_t i = digits; i < 4 && i < line.size(); ++i)
    if (line[i] != L' ' && line[i] != L'\t') return std::nullopt;
  if (digits == 4 && line.size() > 4 && line[4] != L' ' && line[4] != L'\t') return std::nullopt;
  return number;
}

}  // namespace

int ParseLanguageText(std::wstring_view text, std::vector<std::wstring>& table) {
  bool failed = false;
  for (auto& raw : TextFile::SplitLines(text)) {
    std::wstring line = TextFile::TrimSpaces(raw);
    if (line.empty() || line[0] == L';' || line == L"\t" || line == L"\n") continue;
    // A line without a whole entry number in range is left out, and the
    // load reports it; every other line is kept.
    auto number = entryNumber(line);
    if (!number || static_cast<std::size_t>(*number) >= table.size()) {
      failed = true;
      continue;
    }
    table[*number] = modLanguage::EntryText(line.size() > 4 ? std::wstring_view(line).substr(4) : std::wstring_view());
  }
  if (table.empty() || table[0] != modLanguage::LanguageFileHeader) failed = true;
  return failed ? 1 : 0;
}

int LoadLanguageFile(std::wstring_view Path) {
  if (!TextFile::NormalFileExists(Path)) return 1;
  auto text = TextFile::ReadAnsi(Path);
  if (!text) return 1;
  // Parsed into a copy, taken only when the whole file passes: a damaged
  // file leaves every text as it was.
  std::vector<std::wstring> loaded = RegBrizel::LanguageTable;
  if (ParseLanguageText(*text, loaded) != 0) return 1;
  RegBrizel::LanguageTable.swap(loaded);
  return 0;
}

std::wstring SizeText(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_wstring(bytes) + L" Byte";
  if (bytes < 1048576)
    return std::to_wstring(static_cast<long long>(modLanguage::RoundHalfEven(bytes / 1024.0))) + L" KB";
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%.2f", std::round(bytes / 1048576.0 * 100) / 100);
  std::wstring text = buf;
  while (text.back() == L'0') text.pop_back();
  if (text.back() == L'.') text.pop_back();
  if (auto dot = text.find(L'.'); dot != std::wstring::npos)
    text.replace(dot, 1, platform::userLocale().decimalSeparator);
  return text + L" MB";
}

std::optional<std::wstring> FileSizeText(std::wstring_view Path) {
  auto a = platform::files().attributes(Path);
  if (a == platform::kInvalidFileAttributes || (a & platform::kFileAttributeDirectory)) return std::nullopt;
  auto bytes = platform::files().readFile(Path);
  if (!bytes) return std::nullopt;
  return SizeText(bytes->size());
}

}  // namespace FileString
