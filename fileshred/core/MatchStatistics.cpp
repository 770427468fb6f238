#include "fileshred/core/MatchStatistics.h"

#include <string>

#include "platform/textcase.h"

namespace Module1 {

float ContainsCount = 0;
long ContainsFirst = 0;
long ContainsLast = 0;

bool QContains(std::wstring_view Find, std::wstring_view Text, int CaseSensitive) {
  ContainsCount = 0;
  ContainsFirst = 0;
  ContainsLast = 0;
  if (Text.size() < Find.size()) return false;
  const std::wstring find = CaseSensitive ? std::wstring(Find) : platform::toLower(Find);
  // Every position of the text is tested, so occurrences may overlap; an
  // empty sought text occurs at each of them.
  for (std::size_t p = 0; p < Text.size() && Text.size() - p >= find.size(); ++p) {
    const bool here = CaseSensitive ? Text.substr(p, find.size()) == find : platform::foldedAt(Text, p, find);
    if (!here) continue;
    const long position = static_cast<long>(p) + 1;
    if (ContainsCount == 0) ContainsFirst = position;
    ContainsLast = position;
    ContainsCount += 1;
  }
  return ContainsCount > 0;
}

}  // namespace Module1
