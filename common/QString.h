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

}  // namespace QString
