#pragma once
// Text routines that search, count, replace and split by 1-based position.
// Each takes a case flag last: nonzero compares exactly, zero compares both
// texts lower-cased. Returned texts are always cut from the caller's text.

#include <string>
#include <string_view>

namespace QString {

// True when `Find` occurs in `Text` (note the order: sought text first).
bool QContains(std::wstring_view Find, std::wstring_view Text, int CaseSensitive);

// Replaces occurrences of `Find` from position `Start` on; 0 for `MaxCount`
// means no limit and 0 or 1 for `FromOccurrence` means from the first one.
// A `Start` of 0 counts as 1 and is written back; a negative one throws
// std::invalid_argument.
std::wstring QReplace(std::wstring_view Text, std::wstring_view Find, std::wstring_view ReplaceWith, int& Start,
                      int MaxCount, int FromOccurrence, int CaseSensitive);
// The common call: every occurrence, left to right.
std::wstring QReplace(std::wstring_view Text, std::wstring_view Find, std::wstring_view ReplaceWith,
                      int CaseSensitive = 1);

// Mode -1: first position at or after `Start`; -2: last; 0: count;
// N >= 1: position of the N-th occurrence. 0 when there is none.
int QFind(std::wstring_view Text, std::wstring_view Find, short Mode, int Start, int CaseSensitive);

// Field `Index` (from 0) of `Text` split at `Delimiter`.
std::wstring QNSplit(std::wstring_view Text, std::wstring_view Delimiter, int Index, int CaseSensitive);

// A part of `Text` cut at a delimiter: `Direction` 1 counts from the right;
// `Side` -1 gives what lies left of the cut, 1 what lies right of it, any
// other value the field itself.
std::wstring QSplit(std::wstring_view Text, std::wstring_view Delimiter, int FieldNo, int Direction, int Side,
                    int CaseSensitive);

// Field `Index` removed together with one delimiter; a text without the
// delimiter gives "".
std::wstring QDelSplit(std::wstring_view Text, std::wstring_view Delimiter, int Index, int CaseSensitive);
// Line `LineNumber` (from 1) of a text split at CR LF; a text without a
// line break is returned whole.
std::wstring QGetLine(std::wstring_view Text, int LineNumber);
// CR LF pairs plus one.
int LineCount(std::wstring_view Text);
// The characters from `StartPos` through `EndPos` (0: to the end).
std::wstring MidTrim(std::wstring_view Text, int StartPos, int EndPos);
// 1 to 26 for the letters A to Z in either case, 0 for anything else.
short AlphSeq(std::wstring_view Char);
std::wstring SwapCase(std::wstring_view Text);
std::wstring ProperCase(std::wstring_view Text);
// Sums and products over the characters' ANSI codes.
long AscSum(std::wstring_view Text);
long AscWeightSum(std::wstring_view Text);
double AscProduct(std::wstring_view Text);
// The decimal codes run together; in reverse character order when
// `Direction` is above 0.
std::wstring AscCodes(std::wstring_view Text, int Direction);
long DigitSum(std::wstring_view Text);
// 0 when any character is not a digit; the last product that fitted a
// signed 32-bit number when it grows past one.
long DigitProduct(std::wstring_view Text);
// The text without the classes of characters whose flag is set.
std::wstring StripChars(std::wstring_view Text, bool Spaces, bool Tabs, bool LineBreaks, bool Digits, bool Letters,
                        bool Others);
// The pieces between spaces, one a line (CR LF): in text order when
// `Order` is below 0, in reverse otherwise.
std::wstring WordLines(std::wstring_view Text, short Order);
// Mode 1: the words in reverse order. Any other mode: removes every CR from
// `Text` itself and returns its characters reversed, each LF as CR LF.
std::wstring ReverseText(std::wstring& Text, int Mode);

}  // namespace QString
