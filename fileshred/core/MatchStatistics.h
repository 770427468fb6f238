#pragma once
// fileshred's own containment test. Unlike the shared one it lets no
// window messages run, and it keeps the statistics of its last call: how
// often the sought text occurs and where it first and last occurs.

#include <string_view>

namespace Module1 {

// Set by every call of QContains: the number of occurrences and the 1-based
// positions of the first and the last one; all 0 when there is none.
extern float ContainsCount;
extern long ContainsFirst;
extern long ContainsLast;

// True when `Find` occurs in `Text` (sought text first); overlapping
// occurrences count. A nonzero case flag compares exactly.
bool QContains(std::wstring_view Find, std::wstring_view Text, int CaseSensitive);

}  // namespace Module1
