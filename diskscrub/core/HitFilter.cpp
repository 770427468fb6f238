#include "diskscrub/core/HitFilter.h"

#include "platform/textcase.h"

namespace HitFilter {

// A plain contains test on lower-cased texts. Unlike the registry cleaner's
// copy it lets no messages run: it is called once per hit, inside a walk
// that pumps between entries already.
bool Keep(std::wstring_view fullPath, const std::vector<std::wstring>& exceptions) {
  if (fullPath.empty()) return true;
  const std::wstring lower = platform::toLower(fullPath);
  if (lower.ends_with(L".pf") && lower.find(L"prefetch") == std::wstring::npos) return false;
  // An empty exception (a blank line of the list file) would occur in every
  // path and keep every file out: it is passed over.
  for (auto& e : exceptions)
    if (!e.empty() && lower.find(platform::toLower(e)) != std::wstring::npos) return false;
  return true;
}

}  // namespace HitFilter
