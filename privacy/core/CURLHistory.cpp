/*
 * Keeps an in-memory copy of the browser's address history and converts its file times to day
 * numbers. Refresh is the one place that fills the list; the constructor, Clear and DeleteURL all
 * call it. AddURL leaves the list alone, so a new address shows up only after the next Refresh.
 */
#include "privacy/core/CURLHistory.h"

#include "platform/environment.h"

using namespace platform;

namespace {
// 30 December 1899 as a FILETIME, and a day in 100-ns units.
constexpr double kDateZero = 94353120000000000.0;
constexpr double kDay = 864000000000.0;
}  // namespace

double LocalDateFromFileTime(std::uint64_t utcFileTime) {
  // Converting to double before subtracting lets dates before day zero come out negative instead
  // of wrapping. A local time of kDateZero plus 1296000000000 gives 1.5, noon on 31 December 1899.
  return (static_cast<double>(environment().utcToLocal(utcFileTime)) - kDateZero) / kDay;
}

double URLHistoryItem::LastVisited() const { return LocalDateFromFileTime(record_.lastVisited); }
double URLHistoryItem::Expires() const { return LocalDateFromFileTime(record_.expires); }
double URLHistoryItem::LastUpdated() const { return LocalDateFromFileTime(record_.lastUpdated); }

std::wstring URLHistoryItem::Title() const {
  return record_.title.empty() ? std::wstring(L"     (sin t\u00EDtulo)") : record_.title;
}

CURLHistory::CURLHistory() { Refresh(); }

long CURLHistory::AddURL(std::wstring_view url, std::wstring_view title, std::uint32_t flags) {
  return urlHistory().add(url, title, flags);
}

long CURLHistory::Clear() {
  long hr = urlHistory().clear();
  // Reads with no prefix, so an earlier filtered list is replaced by the full one. The caller gets
  // the result of the clearing; that of the reading is in lastRefresh.
  Refresh();
  return hr;
}

long CURLHistory::Refresh(std::wstring_view prefix, std::uint32_t flags) {
  std::vector<UrlHistoryRecord> records;
  lastRefresh_ = urlHistory().list(prefix, flags, records);
  // Emptied before the result is checked, so a failed reading leaves no stale items.
  items_.clear();
  if (lastRefresh_ != kSOk) return lastRefresh_;
  items_.reserve(records.size());
  for (auto& r : records) items_.emplace_back(std::move(r));
  return lastRefresh_;
}

long CURLHistory::Remove(int index) {
  if (index < 1 || index > Count()) return kEFail;
  auto at = items_.begin() + (index - 1);
  // The address lives inside the item, so the store call has to come before the erase. The item
  // leaves the list whatever the store answers, and later items move down by one index.
  long hr = urlHistory().remove(at->URL(), 0);
  items_.erase(at);
  return hr;
}

long CURLHistory::DeleteURL(std::wstring_view url, std::uint32_t flags) {
  long hr = urlHistory().remove(url, flags);
  Refresh();
  return hr;
}
