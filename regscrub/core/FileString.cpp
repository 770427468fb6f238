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

// A whole 16-bit number written as digits (with a sign and a fraction,
// rounded); nullopt for anything else.
std::optional<int> wholeNumber(std::wstring_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  double v = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, digits = true) v = v * 10 + (text[i] - L'0');
  if (i < text.size() && text[i] == L'.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, scale /= 10, digits = true)
      v += (text[i] - L'0') * scale;
  }
  if (!digits || i != text.size()) return std::nullopt;
  v = modLanguage::RoundHalfEven(negative ? -v : v);
  if (v < -32768 || v > 32767) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

int ParseLanguageText(std::wstring_view text, std::vector<std::wstring>& table) {
  bool failed = false;
  int number = 0;
  for (auto& raw : TextFile::SplitLines(text)) {
    std::wstring line = TextFile::TrimSpaces(raw);
    if (line.empty() || line[0] == L';' || line == L"\t" || line == L"\n") continue;
    if (auto n = wholeNumber(TextFile::TrimSpaces(std::wstring_view(line).substr(0, 4))))
      number = *n;
    else
      failed = true;  // the text goes to the entry read last
    std::wstring entry = modLanguage::EntryText(line.size() > 4 ? std::wstring_view(line).substr(4) : std::wstring_view());
    if (number >= 0 && static_cast<std::size_t>(number) < table.size())
      table[number] = std::move(entry);
    else
      failed = true;
  }
  if (table.empty() || table[0] != modLanguage::LanguageFileHeader) failed = true;
  return failed ? 1 : 0;
}

int LoadLanguageFile(std::wstring_view Path) {
  if (!TextFile::NormalFileExists(Path)) return 1;
  auto text = TextFile::ReadAnsi(Path);
  if (!text) return 1;
  return ParseLanguageText(*text, RegBrizel::LanguageTable);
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
