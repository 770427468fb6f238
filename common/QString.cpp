/*
 * Searches, splits, rebuilds and measures wide strings for callers that count positions from 1,
 * while the loops inside count from 0. Most searches go through Folded, which supplies the texts
 * to compare; the positions found there are then used to cut the caller's original text, so
 * folding must keep every character at its place. The three split functions share one list of
 * delimiter positions, and the line functions are built on QNSplit and QFind. Most refused
 * arguments bring up a message box and give 0 or an empty string.
 */
#include "common/QString.h"

#include <stdexcept>
#include <vector>

#include "platform/codepage.h"
#include "platform/textcase.h"
#include "platform/ui.h"

namespace QString {

namespace {

constexpr wchar_t kFindTitle[] = L"QFind - Function Error";

void showError(std::wstring_view title, std::wstring_view text) {
  platform::messageBox(text, title, platform::kMbOk | platform::kMbIconError);
}

std::wstring outOfScript(std::wstring_view second) {
  return L"Number of position is out of script!\n" + std::wstring(second);
}

// Both texts as they are compared: the caller's own when the case counts,
// lower-cased copies otherwise.
struct Folded {
  std::wstring textBuf, findBuf;
  std::wstring_view text, find;
  // With a case-sensitive search the views point straight at the caller's memory, so the arguments
  // must outlive this object.
  Folded(std::wstring_view t, std::wstring_view f, int caseSensitive) {
    if (caseSensitive) {
      text = t;
      find = f;
    } else {
      textBuf = platform::toLower(t);
      findBuf = platform::toLower(f);
      text = textBuf;
      find = findBuf;
    }
  }
  // A copy's views would still point into the buffers of the object it was copied from, so copying
  // is ruled out.
  Folded(const Folded&) = delete;
  Folded& operator=(const Folded&) = delete;
  // 0-based position p holds the sought text.
  bool at(std::size_t p) const {
    if (find.empty()) return true;
    // Callers keep p + find.size() within the text, so text[p] is in range. The first character is
    // tested before the longer comparison.
    return text[p] == find[0] && text.substr(p, find.size()) == find;
  }
};

// 0-based start positions of every delimiter, overlapping ones included.
std::vector<std::size_t> delimiterPositions(const Folded& f) {
  std::vector<std::size_t> out;
  if (f.find.empty() || f.text.size() < f.find.size()) return out;
  // The step is one character, not the delimiter's length: "aaa" searched for "aa" gives 0 and 1.
  for (std::size_t p = 0; p + f.find.size() <= f.text.size(); ++p)
    if (f.at(p)) out.push_back(p);
  return out;
}

std::wstring cut(std::wstring_view text, std::size_t from, std::size_t to) {
  // Overlapping delimiters can put a field's start behind its end. "aaa" split at "aa" has
  // delimiters at 0 and 1, so field 1 would run from 2 to 1; it comes back empty instead of
  // letting the unsigned length wrap.
  if (to <= from || from >= text.size()) return {};
  return std::wstring(text.substr(from, to - from));
}

}  // namespace

bool QContains(std::wstring_view Find, std::wstring_view Text, int CaseSensitive) {
  // This return also keeps the unsigned subtraction below from wrapping.
  if (Text.size() < Find.size() || Text.empty()) return false;
  // Messages run after every position examined before the first match, or
  // after every position when there is none; they run once the answer is
  // known, which a handler cannot tell apart.
  const std::size_t positions = Text.size() - Find.size() + 1;
  std::size_t found = std::wstring_view::npos;
  if (CaseSensitive) {
    found = Text.find(Find);
  } else {
    // Only the sought text is lower-cased as a whole; no folded copy of Text is made here.
    const std::wstring folded = platform::toLower(Find);
    for (std::size_t p = 0; p < positions && found == std::wstring_view::npos; ++p)
      if (platform::foldedAt(Text, p, folded)) found = p;
  }
  platform::pump(static_cast<int>(found == std::wstring_view::npos ? positions : found));
  return found != std::wstring_view::npos;
}

// Keeps the text before Start unchanged, then walks on, appending either the replacement or the
// original characters. Matches do not overlap here, unlike in QFind. With "a-a-a", Find "a",
// ReplaceWith "x", MaxCount 1 and FromOccurrence 2 the result is "a-x-a": the first match is too
// early and the third is over the limit.
std::wstring QReplace(std::wstring_view Text, std::wstring_view Find, std::wstring_view ReplaceWith, int& Start,
                      int MaxCount, int FromOccurrence, int CaseSensitive) {
  if (Start < 0) throw std::invalid_argument("QReplace: negative start position");
  if (Start == 0) Start = 1;
  // An empty Find must stop here: it would match at every position and advance by 0, so the loop
  // would never end.
  if (static_cast<std::size_t>(Start) > Text.size() || Find.empty()) return std::wstring(Text);
  Folded f(Text, Find, CaseSensitive);
  std::wstring out(Text.substr(0, Start - 1));
  int occurrence = 0, replaced = 0;
  std::size_t p = Start - 1;
  while (p < Text.size()) {
    if (p + f.find.size() <= f.text.size() && f.at(p)) {
      ++occurrence;
      bool limitReached = MaxCount > 0 && replaced >= MaxCount;
      bool tooEarly = FromOccurrence > 1 && occurrence < FromOccurrence;
      if (limitReached || tooEarly) {
        // Copied from Text and not from Find, so a match that differs in case keeps its own
        // spelling.
        out.append(Text.substr(p, Find.size()));
      } else {
        out.append(ReplaceWith);
        ++replaced;
      }
      p += Find.size();
    } else {
      out.push_back(Text[p]);
      ++p;
    }
    platform::pump();
  }
  return out;
}

std::wstring QReplace(std::wstring_view Text, std::wstring_view Find, std::wstring_view ReplaceWith,
                      int CaseSensitive) {
  // The longer overload writes to its start argument, so it needs a variable; the two zeros switch
  // off the limit and the skipping.
  int start = 0;
  return QReplace(Text, Find, ReplaceWith, start, 0, 0, CaseSensitive);
}

int QFind(std::wstring_view Text, std::wstring_view Find, short Mode, int Start, int CaseSensitive) {
  // An empty text fails one of these two checks whatever Start is, so it ends with a message and
  // 0.
  if (Start > static_cast<int>(Text.size())) {
    showError(kFindTitle, L"Start position can not be larger than the text you are searching in.");
    return 0;
  }
  if (Start <= 0) {
    showError(kFindTitle, L"Start position can not be less than integer \u00AB" L"1\u00BB");
    return 0;
  }
  if (Find.empty() || Mode < -2) return 0;
  Folded f(Text, Find, CaseSensitive);
  int count = 0, last = 0;
  // Matches may overlap: "aa" is counted twice in "aaa". Modes -1 and N leave at their match,
  // while -2 and 0 need the whole scan.
  for (std::size_t p = Start - 1; p + f.find.size() <= f.text.size(); ++p) {
    if (f.at(p)) {
      ++count;
      int position = static_cast<int>(p) + 1;
      if (Mode == -1 || (Mode >= 1 && count == Mode)) return position;
      last = position;
    }
    platform::pump();
  }
  if (Mode == -2) return last;
  if (Mode == 0) return count;
  return 0;
}

// A text with n delimiters has fields 0 to n. "a,b,c" has delimiters at 1 and 3: field 1 runs from
// 2 to 3 and gives "b", field 2 runs from 4 to the text's end and gives "c".
std::wstring QNSplit(std::wstring_view Text, std::wstring_view Delimiter, int Index, int CaseSensitive) {
  constexpr wchar_t kTitle[] = L"QNSplit - Function Error";
  if (Index < 0) {
    showError(kTitle, outOfScript(L"The split text number postition can not less than 0"));
    return {};
  }
  Folded f(Text, Delimiter, CaseSensitive);
  auto at = delimiterPositions(f);
  if (at.empty()) return {};
  const std::size_t n = at.size();
  const std::size_t d = Delimiter.size();
  if (Index == 0) return cut(Text, 0, at[0]);
  if (static_cast<std::size_t>(Index) > n) {
    showError(kTitle, outOfScript(L"The maixmum split text number is: " + std::to_wstring(n)));
    return {};
  }
  std::size_t begin = at[Index - 1] + d;
  // The last field has no delimiter after it, and at[n] would lie outside the list.
  std::size_t end = static_cast<std::size_t>(Index) == n ? Text.size() : at[Index];
  return cut(Text, begin, end);
}

std::wstring QSplit(std::wstring_view Text, std::wstring_view Delimiter, int FieldNo, int Direction, int Side,
                    int CaseSensitive) {
  constexpr wchar_t kTitle[] = L"QSplit - Function Error";
  // A negative field number is refused before the text is looked at, so a
  // text without the delimiter gets the message too.
  if (FieldNo < 0) {
    showError(kTitle, outOfScript(L"The split text number postition can not less than 0"));
    return {};
  }
  Folded f(Text, Delimiter, CaseSensitive);
  auto at = delimiterPositions(f);
  if (at.empty()) return {};
  const int n = static_cast<int>(at.size());
  // With FieldNo from 0 to n, n - FieldNo stays in the same range, so both directions give a valid
  // field.
  if (FieldNo > n) {
    showError(kTitle, outOfScript(L"The maixmum split text number is: " + std::to_wstring(n)));
    return {};
  }
  const std::size_t d = Delimiter.size();
  // Field k from the left lies between delimiter k-1 and delimiter k.
  auto fieldBegin = [&](int k) { return k == 0 ? std::size_t{0} : at[k - 1] + d; };
  auto fieldEnd = [&](int k) { return k == n ? Text.size() : at[k]; };
  int k = Direction == 1 ? n - FieldNo : FieldNo;  // the field, counted from the left
  // The chosen field belongs to both one-sided results. In "a,b,c" with field 1, Side -1 gives
  // "a,b" and Side 1 gives "b,c".
  if (Side == -1) return cut(Text, 0, fieldEnd(k));
  if (Side == 1) return cut(Text, fieldBegin(k), Text.size());
  return cut(Text, fieldBegin(k), fieldEnd(k));
}

std::wstring QDelSplit(std::wstring_view Text, std::wstring_view Delimiter, int Index, int CaseSensitive) {
  Folded f(Text, Delimiter, CaseSensitive);
  auto at = delimiterPositions(f);
  if (Index < 0) {
    showError(L"QDelSplit - Function Error", outOfScript(L"The split text number postition can not less than 0"));
    return {};
  }
  if (at.empty()) return {};
  const std::size_t n = at.size(), d = Delimiter.size();
  if (static_cast<std::size_t>(Index) > n) {
    showError(L"DelSplit - Function Error", outOfScript(L"The maixmum split text number is: " + std::to_wstring(n)));
    return {};
  }
  // Field 0 goes with the delimiter after it, every later field with the one before it. Removing
  // field 1 of "a,b,c" joins "a" and ",c" to "a,c".
  if (Index == 0) return std::wstring(Text.substr(at[0] + d));
  if (static_cast<std::size_t>(Index) == n) return std::wstring(Text.substr(0, at[n - 1]));
  return std::wstring(Text.substr(0, at[Index - 1])) + std::wstring(Text.substr(at[Index]));
}

std::wstring QGetLine(std::wstring_view Text, int LineNumber) {
  constexpr wchar_t kTitle[] = L"QGetLine - Function Error";
  if (Text.find(L"\r\n") == std::wstring_view::npos) return std::wstring(Text);
  if (LineNumber < 1) {
    showError(kTitle, L"Subscript out of range.\nThe LineNumber postition can not less than 1");
    return {};
  }
  const int lines = LineCount(Text);
  if (LineNumber > lines) {
    showError(kTitle, outOfScript(L"The maixmum lines text count should be: " + std::to_wstring(lines)));
    return {};
  }
  return QNSplit(Text, L"\r\n", LineNumber - 1, 1);
}

// A break at the very end counts as starting one more line: "a" followed by CR LF gives 2.
int LineCount(std::wstring_view Text) { return QFind(Text, L"\r\n", 0, 1, 1) + 1; }

std::wstring MidTrim(std::wstring_view Text, int StartPos, int EndPos) {
  const int length = static_cast<int>(Text.size());
  if (StartPos < 1 || StartPos > length || EndPos > length || (EndPos != 0 && EndPos < StartPos)) {
    showError(L"MidTrim - Function Error", L"Some of the data filled is out of script");
    return {};
  }
  const int end = EndPos == 0 ? length : EndPos;
  // Both ends are included: positions 2 to 4 of "abcdef" take 3 characters from offset 1, "bcd".
  return std::wstring(Text.substr(StartPos - 1, end - StartPos + 1));
}

namespace {
bool asciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool digit(wchar_t c) { return c >= L'0' && c <= L'9'; }
// The character's code in the system's ANSI code page.
long ansiCode(wchar_t c) {
  std::string bytes = platform::wideToAnsiLossy(std::wstring_view(&c, 1));
  // Only the first byte counts, also where the code page needs two for a character. The unsigned
  // cast keeps bytes from 0x80 up from turning negative.
  return bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
}
}  // namespace

short AlphSeq(std::wstring_view Char) {
  if (Char.size() >= 2) {
    showError(L"AlphSeq - Function Error", L"Only one character allowed in function.");
    return 0;
  }
  if (Char.empty() || !asciiLetter(Char[0])) return 0;
  // Setting bit 0x20 turns a capital into its small letter: "C" is 0x43, becomes 0x63, and 0x63 -
  // 0x61 + 1 gives 3.
  return static_cast<short>((Char[0] | 0x20) - L'a' + 1);
}

std::wstring SwapCase(std::wstring_view Text) {
  // Text beyond 32767 characters is dropped from the result.
  std::wstring out(Text.substr(0, 32767));
  // The two cases of an ASCII letter differ only in bit 0x20; other characters must be left out,
  // since flipping it would change them into different ones.
  for (auto& c : out)
    if (asciiLetter(c)) c ^= 0x20;
  return out;
}

std::wstring ProperCase(std::wstring_view Text) {
  std::wstring out(Text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Anything but an ASCII letter starts a new word, digits and apostrophes included: "3rd"
    // becomes "3Rd".
    const bool afterLetter = i > 0 && asciiLetter(Text[i - 1]);
    if (!asciiLetter(out[i])) continue;
    out[i] = afterLetter ? (out[i] | 0x20) : (out[i] & ~0x20);
  }
  return out;
}

long AscSum(std::wstring_view Text) {
  long sum = 0;
  for (wchar_t c : Text) sum += ansiCode(c);
  return sum;
}

long AscWeightSum(std::wstring_view Text) {
  long sum = 0;
  // Weights start at 1, so order matters: "AB" gives 1 * 65 + 2 * 66 = 197.
  for (std::size_t i = 0; i < Text.size(); ++i) sum += static_cast<long>(i + 1) * ansiCode(Text[i]);
  return sum;
}

double AscProduct(std::wstring_view Text) {
  // An empty text gives 1.
  double product = 1;
  for (wchar_t c : Text) product *= static_cast<double>(ansiCode(c));
  return product;
}

std::wstring AscCodes(std::wstring_view Text, int Direction) {
  std::wstring out;
  for (std::size_t i = 0; i < Text.size(); ++i)
    out += std::to_wstring(ansiCode(Direction > 0 ? Text[Text.size() - 1 - i] : Text[i]));
  return out;
}

long DigitSum(std::wstring_view Text) {
  long sum = 0;
  for (wchar_t c : Text)
    if (digit(c)) sum += c - L'0';
  return sum;
}

long DigitProduct(std::wstring_view Text) {
  long long product = 1;
  for (wchar_t c : Text) {
    if (!digit(c)) return 0;
    long long next = product * (c - L'0');
    // Ten nines stop here: 9^10 is 3486784401, so 9^9 = 387420489 is returned. Characters after
    // that point are not looked at, not even to find a non-digit.
    if (next > 2147483647LL) return static_cast<long>(product);
    product = next;
  }
  return static_cast<long>(product);
}

std::wstring StripChars(std::wstring_view Text, bool Spaces, bool Tabs, bool LineBreaks, bool Digits, bool Letters,
                        bool Others) {
  std::wstring out;
  for (wchar_t c : Text.substr(0, 32767)) {
    // The first class that fits decides; letters outside A to Z fall under Others.
    bool drop = c == L' ' ? Spaces
                : c == L'\t' ? Tabs
                : (c == L'\r' || c == L'\n') ? LineBreaks
                : digit(c) ? Digits
                : asciiLetter(c) ? Letters
                : Others;
    if (!drop) out.push_back(c);
    platform::pump();
  }
  return out;
}

namespace {
// Neighbouring spaces give empty pieces, "a", "" and "b" for two spaces between a and b, so
// joining with one space restores the original spacing.
std::vector<std::wstring> spacePieces(std::wstring_view Text) {
  std::vector<std::wstring> pieces;
  std::size_t from = 0;
  for (;;) {
    auto at = Text.find(L' ', from);
    pieces.emplace_back(Text.substr(from, at == std::wstring_view::npos ? std::wstring_view::npos : at - from));
    if (at == std::wstring_view::npos) return pieces;
    from = at + 1;
  }
}
std::wstring joined(const std::vector<std::wstring>& pieces, bool reverse, std::wstring_view with) {
  std::wstring out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += with;
    out += pieces[reverse ? pieces.size() - 1 - i : i];
  }
  return out;
}
}  // namespace

std::wstring WordLines(std::wstring_view Text, short Order) {
  if (Text.find(L' ') == std::wstring_view::npos) return std::wstring(Text);
  return joined(spacePieces(Text), Order >= 0, L"\r\n");
}

std::wstring ReverseText(std::wstring& Text, int Mode) {
  if (Mode == 1) {
    if (Text.find(L' ') == std::wstring::npos) return Text;
    return joined(spacePieces(Text), true, L" ");
  }
  // CRs go first, because reversing CR LF pairs would leave each CR behind its LF. The loop then
  // writes a full pair for every LF.
  std::erase(Text, L'\r');
  std::wstring out;
  for (auto it = Text.rbegin(); it != Text.rend(); ++it) {
    if (*it == L'\n') out += L"\r\n";
    else out.push_back(*it);
  }
  return out;
}

}  // namespace QString
