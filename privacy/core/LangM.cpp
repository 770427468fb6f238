/*
 * Parses numbered lines of a language file into a RangeTable. Startup hands LanguageChoice a
 * callback to LoadLanguageFile, which reads the file and passes its text to ParseRange. The header
 * entry decides whether the parsed texts replace the caller's table.
 */
#include "privacy/core/LangM.h"

#include "common/LanguageChoice.h"
#include "common/TextFile.h"
#include "common/modLanguage.h"

namespace LangM {

const std::wstring& RangeTable::operator[](int number) const {
  // One shared empty string, so that a number out of range still gets a reference that outlives
  // the call.
  static const std::wstring none;
  return inRange(number) ? entries_[static_cast<std::size_t>(number - first_)] : none;
}

std::wstring RangeTable::textOr(int number, std::wstring_view design) const {
  return LanguageChoice::TextOr((*this)[number], design);
}

int ParseRange(std::wstring_view text, RangeTable& table) {
  for (auto& line : TextFile::SplitLines(text)) {
    if (TextFile::TrimSpaces(line).empty() || line[0] == L';') continue;
    // The first three characters are the number, the fourth is skipped and the text starts at the
    // fifth: "401 Clean" stores "Clean" as entry 401. A repeated number overwrites the earlier
    // text.
    const double number = modLanguage::RoundHalfEven(modLanguage::LenientNumber(std::wstring_view(line).substr(0, 3)));
    std::wstring entry = modLanguage::EntryText(line.size() > 4 ? std::wstring_view(line).substr(4) : std::wstring_view());
    if (number == 0)
      table.header = std::move(entry);
    else if (number == kFailureEntry)
      table.failureMessage = std::move(entry);
    else if (number >= table.first() && number <= table.last())
      table.set(static_cast<int>(number), std::move(entry));
  }
  return table.header == modLanguage::LanguageFileHeader ? 0 : 1;
}

int LoadLanguageFile(std::wstring_view path, RangeTable& table) {
  if (!TextFile::NormalFileExists(path)) return 1;
  auto text = TextFile::ReadAnsi(path);
  if (!text) return 1;
  // Parsed into a copy, taken only when the whole file passes.
  RangeTable loaded = table;
  if (ParseRange(*text, loaded) != 0) return 1;
  table = std::move(loaded);
  return 0;
}

int LoadStartupLanguage(std::wstring_view programFolder, RangeTable& table) {
  return LanguageChoice::LoadStartupLanguage(
      programFolder, [&](std::wstring_view path) { return LoadLanguageFile(path, table); },
      [&] { return table.failureMessage.empty() ? std::wstring(kFailureFallback) : table.failureMessage; });
}

}  // namespace LangM
