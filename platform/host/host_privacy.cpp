/*
 * Keeps the URL cache, the history, the shell extras and the environment in memory, so that
 * clearing them touches nothing of the real user's. Calls are counted or recorded in public
 * fields, and other fields make them fail on demand. The default accessors return the same single
 * instances as the host ones, so state set through one is seen through the other.
 */
#include "platform/host_privacy.h"

#include "platform/host.h"
#include "platform/textcase.h"

namespace platform {

namespace host {

long MemoryUrlCache::list(std::vector<UrlCacheEntry>& out) {
  out = entries;
  return kSOk;
}

long MemoryUrlCache::remove(std::wstring_view sourceUrl) {
  removed.emplace_back(sourceUrl);
  // Takes out every entry with exactly this URL; finding none still counts as success, and the
  // request is recorded either way.
  std::erase_if(entries, [&](const UrlCacheEntry& e) { return e.sourceUrl == sourceUrl; });
  return kSOk;
}

long MemoryUrlHistory::list(std::wstring_view prefix, std::uint32_t, std::vector<UrlHistoryRecord>& out) {
  ++listCalls;
  out.clear();
  // By now the call is counted and the output emptied, so a forced failure never hands back old
  // records.
  if (failWith) return *failWith;
  for (auto& r : records)
    if (r.url.compare(0, prefix.size(), prefix) == 0) out.push_back(r);
  return kSOk;
}

long MemoryUrlHistory::add(std::wstring_view url, std::wstring_view title, std::uint32_t flags) {
  if (failWith) return *failWith;
  UrlHistoryRecord r;
  r.url = url;
  r.title = title;
  r.flags = flags;
  // No search for an existing URL: adding one twice lists it twice, and one remove() takes both.
  records.push_back(std::move(r));
  return kSOk;
}

long MemoryUrlHistory::remove(std::wstring_view url, std::uint32_t) {
  if (failWith) return *failWith;
  std::erase_if(records, [&](const UrlHistoryRecord& r) { return r.url == url; });
  return kSOk;
}

long MemoryUrlHistory::clear() {
  ++clearCalls;
  if (failWith) return *failWith;
  records.clear();
  return kSOk;
}

bool RecordingShellExtras::emptyRecycleBin(WindowId) {
  ++recycleBinEmptied;
  // With `binKeepsItems` set the call can report success while the items stay.
  if (succeed && !binKeepsItems && binItems) binItems = 0;
  return succeed;
}

bool RecordingShellExtras::clearRecentDocuments() {
  ++recentDocumentsCleared;
  return succeed;
}

int RecordingShellExtras::restartPrompt(WindowId owner, bool forceClose) {
  restartPrompts.push_back({owner, forceClose});
  return 0;
}

// %NAME% references are looked up in the fake system's environment.
std::optional<std::wstring> FakeEnvironment::expand(std::wstring_view text) {
  // `i` marks the start of the text not yet copied. With TEMP set and NOPE not, "a%NOPE%TEMP%"
  // first yields "a" and "%NOPE", then starts again at the second "%", which now opens %TEMP%.
  std::wstring out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto open = text.find(L'%', i);
    if (open == std::wstring_view::npos) break;
    auto close = text.find(L'%', open + 1);
    if (close == std::wstring_view::npos) break;
    out.append(text.substr(i, open - i));
    auto name = text.substr(open + 1, close - open - 1);
    // An empty name is treated as unknown, so "%%" comes out unchanged.
    auto value = name.empty() ? std::nullopt : fakeSystem().environment(name);
    if (value) {
      out += *value;
      i = close + 1;
    } else {
      // Not a variable: the first "%" stays, and the second may open the
      // next reference.
      out.append(text.substr(open, close - open));
      i = close;
    }
  }
  // Copies what follows the last reference, including a lone "%" that nothing closes.
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

bool FakeEnvironment::setVariable(std::wstring_view name, std::optional<std::wstring_view> value) {
  // "=" separates name from value in an environment block, so a name cannot hold it.
  if (name.empty() || name.find(L'=') != std::wstring_view::npos) return false;
  fakeSystem().setEnvironment(std::wstring(name), value ? std::optional<std::wstring>(std::wstring(*value)) : std::nullopt);
  return true;
}

std::uint64_t FakeEnvironment::utcToLocal(std::uint64_t fileTime) {
  // File times count 100-nanosecond units, 10,000,000 to the second. The sum is signed so that an
  // offset of -3600 moves the time back by 36,000,000,000 units.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(fileTime) + localOffsetSeconds * 10000000LL);
}

MemoryUrlCache& memoryUrlCache() {
  static MemoryUrlCache c;
  return c;
}
MemoryUrlHistory& memoryUrlHistory() {
  static MemoryUrlHistory h;
  return h;
}
RecordingShellExtras& recordingShellExtras() {
  static RecordingShellExtras s;
  return s;
}
FakeEnvironment& fakeEnvironment() {
  static FakeEnvironment e;
  return e;
}

}  // namespace host

UrlCache& defaultUrlCache() { return host::memoryUrlCache(); }
UrlHistoryStore& defaultUrlHistory() { return host::memoryUrlHistory(); }
ShellExtras& defaultShellExtras() { return host::recordingShellExtras(); }
Environment& defaultEnvironment() { return host::fakeEnvironment(); }

}  // namespace platform
