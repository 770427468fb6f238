/*
 * Reads numbered lines of a language text into a table holding one slice of the entry numbers.
 * LoadFile hands a file's text to ParseText, whose header comparison decides whether the load
 * counts.
 */
#include "common/RangeLanguage.h"

#include "common/TextFile.h"
#include "common/modLanguage.h"

namespace RangeLanguage {

const std::wstring& Table::operator[](int entry) const {
  static const std::wstring none;
  if (entry < first || entry > last) return none;
  return entries[static_cast<std::size_t>(entry - first)];
}

int ParseText(std::wstring_view text, Table& table) {
  for (auto& line : TextFile::SplitLines(text)) {
    if (TextFile::TrimSpaces(line).empty() || line[0] == L';') continue;
    // The number is read from the first three characters and the text from the fifth on. In a
    // table starting at 301, number 305 goes to slot 4.
    double number = modLanguage::RoundHalfEven(modLanguage::LenientNumber(std::wstring_view(line).substr(0, 3)));
    std::wstring entry =
        modLanguage::EntryText(line.size() > 4 ? std::wstring_view(line).substr(4) : std::wstring_view());
    if (number == 0) table.header = entry;
    if (number == 137) table.failureText = entry;
    // The slice comes last because it moves the entry away.
    if (number >= table.first && number <= table.last)
      table.entries[static_cast<std::size_t>(number - table.first)] = std::move(entry);
  }
  return table.header == modLanguage::LanguageFileHeader ? 0 : 1;
}

int LoadFile(std::wstring_view path, Table& table) {
  if (!TextFile::NormalFileExists(path)) return 1;
  auto text = TextFile::ReadAnsi(path);
  if (!text) return 1;
  // Parsed into a copy, taken only when the whole file passes.
  Table loaded = table;
  if (ParseText(*text, loaded) != 0) return 1;
  table = std::move(loaded);
  return 0;
}

}  // namespace RangeLanguage
