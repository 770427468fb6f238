/*
 * Wipes browser traces in a fixed sequence and gathers what went wrong into one CleanOutcome
 * instead of stopping at the first error. The cached addresses go first, then the index files and
 * cookies under the given folders, and last the address history through the caller's CURLHistory,
 * whose item list is read again as a result.
 */
#include "privacy/core/BrowserTraces.h"

#include "common/SafePaths.h"
#include "platform/browser.h"
#include "platform/files.h"
#include "platform/system.h"
#include "privacy/core/Wipers.h"
#include "privacy/core/modClean.h"

using namespace platform;

namespace BrowserTraces {

namespace {

CleanOutcome deleteIndex(const std::wstring& folder, std::wstring_view relative) {
  CleanOutcome outcome;
  // No folder name means nothing to delete, which counts as success; the relative part is not used
  // as a path by itself.
  if (folder.empty()) return outcome;
  const std::wstring path = modClean::EnsureBackslash(folder) + std::wstring(relative);
  if (files().exists(path) && !files().deleteFile(path)) outcome.fail(L"Could not delete " + path);
  return outcome;
}

std::wstring hexCode(long hr) {
  wchar_t text[16];
  static const wchar_t digits[] = L"0123456789ABCDEF";
  auto v = static_cast<std::uint32_t>(hr);
  // Fills from the right, lowest four bits first, so leading zeros are kept: 0x1F gives 0000001F.
  for (int i = 7; i >= 0; --i, v >>= 4) text[i] = digits[v & 0xF];
  return std::wstring(text, 8);
}

}  // namespace

std::vector<std::wstring> ListUrlCache() {
  std::vector<UrlCacheEntry> entries;
  std::vector<std::wstring> out;
  if (urlCache().list(entries) != kSOk) return out;
  for (auto& e : entries) out.push_back(std::move(e.sourceUrl));
  return out;
}

Folders KnownFolders() {
  auto& s = platform::system();
  return {s.folder(Folder::InternetCache), s.folder(Folder::Cookies), s.folder(Folder::History)};
}

CleanOutcome CleanBrowserTraces(std::span<const std::wstring> addresses, CURLHistory& history, const Folders& folders) {
  CleanOutcome outcome;
  for (auto& address : addresses)
    if (urlCache().remove(address) != kSOk) outcome.fail(L"Could not remove " + address + L" from the cache");

  outcome.merge(deleteIndex(folders.cache, L"Content.IE5\\index.dat"));

  if (!folders.cookies.empty()) {
    auto cookies = SafePaths::ForTraceFolder(folders.cookies);
    // There are three results here: a refused folder is reported, an allowed one is listed, and
    // one that is neither is passed over without a failure.
    if (cookies.refused()) {
      outcome.fail(cookies.why);
    } else if (auto list = cookies.allowed() ? files().listDirectory(cookies.path) : std::nullopt) {
      for (auto& e : *list) {
        if (e.attributes & kFileAttributeDirectory) continue;
        const std::wstring path = modClean::EnsureBackslash(cookies.path) + e.name;
        // Nine is the length of index.dat. The size test comes first because the subtraction would
        // wrap around for a shorter name.
        if (e.name.size() >= 9 && e.name.compare(e.name.size() - 9, 9, L"index.dat") == 0) {
          if (!files().deleteFile(path)) outcome.fail(L"Could not delete " + path);
        } else {
          outcome.merge(Wipers::OverwriteAndDelete(path));
        }
      }
    }
  }

  outcome.merge(deleteIndex(folders.history, L"history.ie5\\index.dat"));

  long hr = history.Clear();
  if (hr != kSOk && !notAvailable(hr)) outcome.fail(L"Could not clear the address history (error 0x" + hexCode(hr) + L")");
  return outcome;
}

}  // namespace BrowserTraces
