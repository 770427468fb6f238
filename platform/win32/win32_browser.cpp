/*
 * Lists and deletes entries of the WinINet URL cache and of the browser history. Cache entries are
 * read into one growing byte buffer and copied out as strings; history records come from a COM
 * enumerator whose texts are freed after copying. Both list calls clear the output first and
 * return an HRESULT-style code. The history object keeps no state between calls, since each
 * operation creates its own store and releases it on return.
 */
#include <windows.h>
#include <wininet.h>
#include <urlhist.h>

#include <memory>
#include <vector>

#include "platform/browser.h"

namespace platform {

namespace {

// One cache entry, fetched into a buffer of the size the cache asks for.
// The first call reports that size; an entry that grows in between is
// asked for again.
template <typename Fetch>
bool fetchEntry(Fetch fetch, std::vector<std::byte>& buffer) {
  // An empty buffer passes null and size 0. If the cache then asks for 900 bytes, the buffer
  // becomes 900 and the second attempt can succeed. The buffer keeps its size for later entries,
  // which saves the sizing call when they fit.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = static_cast<DWORD>(buffer.size());
    auto* info = buffer.empty() ? nullptr : reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.data());
    if (fetch(info, &size)) return true;
    // Another error, or a wanted size that is no larger than the buffer, would not be cured by
    // trying again.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= buffer.size()) return false;
    buffer.assign(size, std::byte{0});
  }
  return false;
}

// Copies the URL and local file name out of the raw entry, because the next fetch overwrites the
// buffer.
void keepEntry(const std::vector<std::byte>& buffer, std::vector<UrlCacheEntry>& out) {
  if (buffer.size() < sizeof(INTERNET_CACHE_ENTRY_INFOW)) return;
  auto* info = reinterpret_cast<const INTERNET_CACHE_ENTRY_INFOW*>(buffer.data());
  if (!info->lpszSourceUrlName) return;
  // The texts lie inside the buffer; a pointer outside it is not followed.
  auto inside = [&](const wchar_t* p) {
    auto* b = reinterpret_cast<const std::byte*>(p);
    return b >= buffer.data() && b < buffer.data() + buffer.size();
  };
  auto text = [&](const wchar_t* p) {
    std::wstring s;
    if (!p || !inside(p)) return s;
    // Counts the whole characters left up to the buffer's end, so a text without a terminator
    // stops there.
    std::size_t max = (buffer.data() + buffer.size() - reinterpret_cast<const std::byte*>(p)) / sizeof(wchar_t);
    for (std::size_t i = 0; i < max && p[i]; ++i) s.push_back(p[i]);
    return s;
  };
  UrlCacheEntry e{text(info->lpszSourceUrlName), text(info->lpszLocalFileName)};
  // An entry is identified by its URL, so one without it is dropped; an empty file name is kept.
  if (!e.sourceUrl.empty()) out.push_back(std::move(e));
}

class Win32UrlCache final : public UrlCache {
 public:
  long list(std::vector<UrlCacheEntry>& out) override {
    out.clear();
    std::vector<std::byte> buffer;
    HANDLE find = nullptr;
    bool got = fetchEntry(
        [&](INTERNET_CACHE_ENTRY_INFOW* info, DWORD* size) {
          find = FindFirstUrlCacheEntryW(nullptr, info, size);
          return find != nullptr;
        },
        buffer);
    // A cache with nothing in it fails the first find with ERROR_NO_MORE_ITEMS, which counts as
    // success with an empty list.
    if (!got) return GetLastError() == ERROR_NO_MORE_ITEMS ? kSOk : HRESULT_FROM_WIN32(GetLastError());
    // The first entry came with the find handle, so it is kept before the next one is fetched into
    // the same buffer.
    do keepEntry(buffer, out);
    while (fetchEntry([&](INTERNET_CACHE_ENTRY_INFOW* info, DWORD* size) { return FindNextUrlCacheEntryW(find, info, size) != 0; },
                      buffer));
    FindCloseUrlCache(find);
    return kSOk;
  }
  long remove(std::wstring_view sourceUrl) override {
    std::wstring url(sourceUrl);
    if (DeleteUrlCacheEntryW(url.c_str())) return kSOk;
    DWORD error = GetLastError();
    // An entry that is already gone counts as removed.
    return error == ERROR_FILE_NOT_FOUND ? kSOk : HRESULT_FROM_WIN32(error);
  }
};

// The history store's class (the headers name only its interfaces).
const CLSID kUrlHistoryClass = {0x3C374A40, 0xBAE4, 0x11CF, {0xBF, 0x7D, 0x00, 0xAA, 0x00, 0x69, 0x46, 0xEE}};

// The history store, created for each use. COM is started on the calling
// (the window's) thread once.
struct Store {
  // Either a usable pointer, released by the destructor, or null with the reason in hr. Copying a
  // Store would release the pointer twice.
  IUrlHistoryStg2* stg = nullptr;
  long hr = kEFail;
  Store() {
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)com;
    hr = CoCreateInstance(kUrlHistoryClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                          reinterpret_cast<void**>(&stg));
    if (FAILED(hr)) stg = nullptr;
  }
  ~Store() {
    if (stg) stg->Release();
  }
};

// The two texts of a record belong to the caller, who frees them with the
// task allocator; the record is copied out and freed at once.
UrlHistoryRecord takeRecord(STATURL& s) {
  // Joins the two halves into one count: high 1 and low 5 give 4294967301.
  auto filetime = [](const FILETIME& f) { return (static_cast<std::uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  UrlHistoryRecord r;
  if (s.pwcsUrl) r.url = s.pwcsUrl;
  if (s.pwcsTitle) r.title = s.pwcsTitle;
  r.lastVisited = filetime(s.ftLastVisited);
  r.lastUpdated = filetime(s.ftLastUpdated);
  r.expires = filetime(s.ftExpires);
  r.flags = s.dwFlags;
  CoTaskMemFree(s.pwcsTitle);
  CoTaskMemFree(s.pwcsUrl);
  s.pwcsTitle = s.pwcsUrl = nullptr;
  return r;
}

class Win32UrlHistory final : public UrlHistoryStore {
 public:
  long list(std::wstring_view prefix, std::uint32_t flags, std::vector<UrlHistoryRecord>& out) override {
    out.clear();
    Store store;
    if (!store.stg) return store.hr;
    IEnumSTATURL* e = nullptr;
    HRESULT hr = store.stg->EnumUrls(&e);
    // Success without an enumerator is turned into a failure, as there is nothing to read from.
    if (FAILED(hr) || !e) return FAILED(hr) ? hr : kEFail;
    std::wstring p(prefix);
    // An empty prefix is passed as null, meaning no filter on the URL.
    hr = e->SetFilter(p.empty() ? nullptr : p.c_str(), flags);
    if (SUCCEEDED(hr)) {
      for (;;) {
        // A fresh, zeroed record for each round, so no text pointer of the previous one is carried
        // over.
        STATURL s{};
        s.cbSize = sizeof(s);
        ULONG fetched = 0;
        if (e->Next(1, &s, &fetched) != S_OK || fetched != 1) break;
        out.push_back(takeRecord(s));
      }
    }
    e->Release();
    // Any success code becomes kSOk; a failed SetFilter is returned with an empty list.
    return SUCCEEDED(hr) ? kSOk : hr;
  }
  long add(std::wstring_view url, std::wstring_view title, std::uint32_t flags) override {
    Store store;
    if (!store.stg) return store.hr;
    std::wstring u(url), t(title);
    return store.stg->AddUrl(u.c_str(), t.c_str(), flags);
  }
  long remove(std::wstring_view url, std::uint32_t flags) override {
    Store store;
    if (!store.stg) return store.hr;
    std::wstring u(url);
    return store.stg->DeleteUrl(u.c_str(), flags);
  }
  long clear() override {
    Store store;
    if (!store.stg) return store.hr;
    return store.stg->ClearHistory();
  }
};

}  // namespace

// Created on the first call and kept until the program ends; callers get a reference and do not
// own it.
UrlCache& defaultUrlCache() {
  static Win32UrlCache c;
  return c;
}

UrlHistoryStore& defaultUrlHistory() {
  static Win32UrlHistory h;
  return h;
}

}  // namespace platform
