#pragma once
// The browser's own stores: the URL cache (the temporary internet files'
// index) and the URL history store. Records come from the system with the
// sizes it reports and are copied into values, so nothing here points into
// memory the system owns. Results are HRESULTs (0 = success).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr long kSOk = 0;
inline constexpr long kENotImpl = static_cast<long>(0x80004001);
inline constexpr long kEFail = static_cast<long>(0x80004005);
inline constexpr long kClassNotRegistered = static_cast<long>(0x80040154);

// The store answers that it cannot do this at all (Wine's URL history
// object, or a system without one): there is nothing to clean through it.
inline constexpr bool notAvailable(long hr) { return hr == kENotImpl || hr == kClassNotRegistered; }

struct UrlCacheEntry {
  std::wstring sourceUrl;
  std::wstring localFile;  // empty for entries without a file
};

class UrlCache {
 public:
  virtual ~UrlCache() = default;
  // Every entry of the cache in the cache's order; kSOk also when it is
  // empty.
  virtual long list(std::vector<UrlCacheEntry>& out) = 0;
  // Removes one entry with its file; kSOk when it is gone.
  virtual long remove(std::wstring_view sourceUrl) = 0;
};

// One record of the history store. Times are FILETIMEs in UTC (100 ns since
// 1601).
struct UrlHistoryRecord {
  std::wstring url;
  std::wstring title;
  std::uint64_t lastVisited = 0, lastUpdated = 0, expires = 0;
  std::uint32_t flags = 0;
};

class UrlHistoryStore {
 public:
  virtual ~UrlHistoryStore() = default;
  // The entries whose address begins with `prefix` (all for an empty one).
  virtual long list(std::wstring_view prefix, std::uint32_t flags, std::vector<UrlHistoryRecord>& out) = 0;
  virtual long add(std::wstring_view url, std::wstring_view title, std::uint32_t flags) = 0;
  virtual long remove(std::wstring_view url, std::uint32_t flags) = 0;
  // Empties the whole store.
  virtual long clear() = 0;
};

UrlCache& urlCache();
void setUrlCache(UrlCache* replacement);  // nullptr restores the default
UrlHistoryStore& urlHistory();
void setUrlHistory(UrlHistoryStore* replacement);

}  // namespace platform
