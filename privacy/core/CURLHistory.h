#pragma once
// The browser's address history: a list of the store's entries, read again
// by Refresh, Clear and DeleteURL. Where the system has no working store
// (Wine answers "not implemented"), the list stays empty and the calls say
// so through their results.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browser.h"

// One entry of the history. It owns copies of the record's texts.
class URLHistoryItem {
 public:
  explicit URLHistoryItem(platform::UrlHistoryRecord record) : record_(std::move(record)) {}
  URLHistoryItem(URLHistoryItem&&) = default;
  URLHistoryItem& operator=(URLHistoryItem&&) = default;
  URLHistoryItem(const URLHistoryItem&) = delete;
  URLHistoryItem& operator=(const URLHistoryItem&) = delete;

  // Local times as days since 30 December 1899, the time as the fraction.
  double LastVisited() const;
  double Expires() const;
  double LastUpdated() const;
  const std::wstring& URL() const { return record_.url; }
  std::uint32_t Flags() const { return record_.flags; }
  // The title, or "     (sin título)" when the entry has none.
  std::wstring Title() const;
  const platform::UrlHistoryRecord& record() const { return record_; }

 private:
  platform::UrlHistoryRecord record_;
};

// A FILETIME (UTC) as the local date of the forms run time.
double LocalDateFromFileTime(std::uint64_t utcFileTime);

class CURLHistory {
 public:
  // Reads the whole store once.
  CURLHistory();
  CURLHistory(const CURLHistory&) = delete;
  CURLHistory& operator=(const CURLHistory&) = delete;

  // Results are the store's (0 = success).
  long AddURL(std::wstring_view url, std::wstring_view title, std::uint32_t flags);
  int Count() const { return static_cast<int>(items_.size()); }
  // Empties the whole store, then reads it again.
  long Clear();
  long Refresh(std::wstring_view prefix = {}, std::uint32_t flags = 0);
  // Counted from 1.
  const URLHistoryItem& Item(int index) const { return items_.at(static_cast<std::size_t>(index - 1)); }
  // Deletes the item's address from the store and the item from the list,
  // without reading the store again.
  long Remove(int index);
  long DeleteURL(std::wstring_view url, std::uint32_t flags);

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // The result of the last reading of the store.
  long lastRefresh() const { return lastRefresh_; }

 private:
  std::vector<URLHistoryItem> items_;
  long lastRefresh_ = 0;
};
