#pragma once
// The suite's language files and the common loader that most programs build
// in. A language file is ANSI text in the program folder's Lang subfolder;
// each entry line holds a three-digit number, a separator and the text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modLanguage {

// Entry 0 of every language file must be exactly this line.
inline constexpr std::wstring_view LanguageFileHeader =
    L"Zentravio Language Engine 1.3 - to translate the suite, please send your new language file to "
    L"support@zentravio.example - thank you so much for your help!";

// The number that a lenient prefix reader takes from `text`: blanks, tabs and
// line feeds are ignored anywhere, then a sign, digits, a fraction and an
// exponent are read up to the first character that does not fit; "&H" and
// "&O" read hexadecimal and octal. No digits give 0.
double LenientNumber(std::wstring_view text);
// Rounds to a whole number, halves to the even neighbour.
double RoundHalfEven(double value);
// An entry text as the files write it: every "_" is a line break (a CR).
std::wstring EntryText(std::wstring_view raw);

// Fills `table` (its size is the table's bounds) from the text of a file;
// 0 when loaded, 1 when a line failed or entry 0 is not the header. Lines
// that fail are dropped, the others stay.
int ParseLanguageText(std::wstring_view text, std::vector<std::wstring>& table);

// Loads the file at `Path` into `table`; after a successful load `apply`
// copies the texts into the program's windows. 0 loaded, 1 failed; a
// failed load leaves the table as it was.
int LoadLanguageFile(std::wstring_view Path, std::vector<std::wstring>& table,
                     const std::function<void()>& apply = {});

}  // namespace modLanguage
