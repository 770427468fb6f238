/*
 * Matches the shown rows to the current entries by upper-cased name and returns removals and
 * additions as a plan, without touching the list itself.
 */
#include "startmgr/core/ListSync.h"

#include <map>

#include "platform/textcase.h"

namespace ListSync {

Plan Compare(const std::vector<std::wstring>& rows, const std::vector<RunKeys::RunEntry>& entries) {
  Plan plan;
  std::map<std::wstring, int> entryNames;
  for (auto& e : entries) entryNames[platform::toUpper(e.Name)] = 1;
  std::map<std::wstring, int> kept;
  // Counting down lists the highest index first: removing rows 5 and then 2 leaves index 2 valid.
  for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
    std::wstring upper = platform::toUpper(rows[static_cast<std::size_t>(i)]);
    if (entryNames.count(upper))
      kept[upper] = 1;
    else
      plan.RemoveRows.push_back(i);
  }
  for (auto& e : entries) {
    std::wstring upper = platform::toUpper(e.Name);
    if (kept.count(upper)) continue;
    kept[upper] = 1;
    plan.AddEntries.push_back(e);
  }
  return plan;
}

}  // namespace ListSync
