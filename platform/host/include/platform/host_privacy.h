#pragma once
// The host build's stand-ins for the privacy cleaners' services: a URL
// cache and a history store in memory (the store can answer "not
// implemented", as Wine's does), a recording shell for the recycle bin,
// recent documents and restart prompt, and settable environment facts.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/environment.h"
#include "platform/shellextras.h"

namespace platform::host {

class MemoryUrlCache : public UrlCache {
 public:
  long list(std::vector<UrlCacheEntry>& out) override;
  long remove(std::wstring_view sourceUrl) override;
  std::vector<UrlCacheEntry> entries;
  std::vector<std::wstring> removed;  // every address asked to remove
};

class MemoryUrlHistory : public UrlHistoryStore {
 public:
  long list(std::wstring_view prefix, std::uint32_t flags, std::vector<UrlHistoryRecord>& out) override;
  long add(std::wstring_view url, std::wstring_view title, std::uint32_t flags) override;
  long remove(std::wstring_view url, std::uint32_t flags) override;
  long clear() override;
  std::vector<UrlHistoryRecord> records;
  // Every call answers this when it is set.
  std::optional<long> failWith;
  int listCalls = 0, clearCalls = 0;
};

class RecordingShellExtras : public ShellExtras {
 public:
  bool emptyRecycleBin(WindowId owner) override;
  std::optional<std::uint64_t> recycleBinItems() override { return binItems; }
  void refreshRecycleBinIcon() override { ++recycleBinIconRefreshed; }
  bool clearRecentDocuments() override;
  int restartPrompt(WindowId owner, bool forceClose) override;
  int recycleBinEmptied = 0, recycleBinIconRefreshed = 0, recentDocumentsCleared = 0;
  // What the bin holds; an empty makes it 0 unless `binKeepsItems`.
  std::optional<std::uint64_t> binItems = 0;
  bool binKeepsItems = false;
  struct Prompt {
    WindowId owner;
    bool forceClose;
  };
  std::vector<Prompt> restartPrompts;
  bool succeed = true;
};

class FakeEnvironment : public Environment {
 public:
  std::optional<std::wstring> computerName() override { return computer; }
  std::optional<std::wstring> userName() override { return user; }
  std::optional<std::wstring> expand(std::wstring_view text) override;
  bool setVariable(std::wstring_view name, std::optional<std::wstring_view> value) override;
  std::optional<std::wstring> modulePath() override { return module; }
  std::uint64_t utcToLocal(std::uint64_t fileTime) override;

  std::optional<std::wstring> computer = L"HOSTPC", user = L"tester";
  std::optional<std::wstring> module = L"C:\\Program Files\\Zentravio\\privscrub.exe";
  std::int64_t localOffsetSeconds = 0;  // local time minus UTC
};

MemoryUrlCache& memoryUrlCache();
MemoryUrlHistory& memoryUrlHistory();
RecordingShellExtras& recordingShellExtras();
FakeEnvironment& fakeEnvironment();

}  // namespace platform::host
