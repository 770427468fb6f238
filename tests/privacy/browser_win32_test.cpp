// The system's own browser stores and facts, as Wine provides them: an
// entry put into the URL cache is listed and removed by the browser clean;
// the URL history store (Wine answers "not implemented") is absorbed; the
// version text that Wine reports.

#include <windows.h>
#include <wininet.h>
// The environment facts class has members of these names.
#undef GetEnvironmentVariable
#undef SetEnvironmentVariable

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/browser.h"
#include "platform/environment.h"
#include "privacy/core/BrowserTraces.h"
#include "privacy/core/CEnvironment.h"
#include "privacy/core/WindowsVersionText.h"

namespace {

bool listed(const std::wstring& url) {
  auto all = BrowserTraces::ListUrlCache();
  return std::find(all.begin(), all.end(), url) != all.end();
}

// Puts a small page into the URL cache, as the browser would.
bool addCacheEntry(const std::wstring& url) {
  wchar_t file[MAX_PATH] = {};
  if (!CreateUrlCacheEntryW(url.c_str(), 0, L"htm", file, 0)) return false;
  HANDLE h = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(h, "<html>trace</html>", 18, &written, nullptr);
  CloseHandle(h);
  FILETIME none{};
  return CommitUrlCacheEntryW(url.c_str(), file, none, none, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr, nullptr);
}

}  // namespace

TEST(SystemStores, CacheEntryListedAndDeleted) {
  const std::wstring url = L"http://zentravio-test.example/trace.htm";
  ASSERT_TRUE(addCacheEntry(url)) << "error " << GetLastError();
  ASSERT_TRUE(listed(url));
  CURLHistory history;
  const std::vector<std::wstring> ticked{url};
  auto outcome = BrowserTraces::CleanBrowserTraces(ticked, history, BrowserTraces::Folders{});
  for (auto& failure : outcome.failures) ADD_FAILURE() << std::string(failure.begin(), failure.end());
  EXPECT_FALSE(listed(url));
}

TEST(SystemStores, HistoryStoreAbsorbed) {
  // Wine's URL history object answers "not implemented" (or is missing);
  // Windows lists its entries. Either way the list is readable and the
  // clear reports no failure.
  CURLHistory history;
  const long refreshed = history.lastRefresh();
  EXPECT_TRUE(refreshed == platform::kSOk || platform::notAvailable(refreshed)) << std::hex << refreshed;
  long cleared = history.Clear();
  EXPECT_TRUE(cleared == platform::kSOk || platform::notAvailable(cleared)) << std::hex << cleared;
  RecordProperty("history_refresh", std::to_string(refreshed));
}

TEST(SystemFacts, VersionTextAndNames) {
  // Wine 8 reports an NT version above the table's (6.1 and up): no name,
  // then the service pack and the version line.
  platform::WindowsVersion v = platform::windowsVersion();
  const std::wstring text = WindowsVersionText::OperatingSystemString();
  const std::wstring line = L"\r\nVersion: " + std::to_wstring(v.major) + L"." + std::to_wstring(v.minor) + L"." +
                            std::to_wstring(v.build);
  ASSERT_GE(text.size(), line.size());
  EXPECT_EQ(text.substr(text.size() - line.size()), line);
  if (v.major >= 6) {
    EXPECT_EQ(text[0], L' ');
  }
  CEnvironment env;
  EXPECT_FALSE(env.ComputerName().empty());
  EXPECT_FALSE(env.UserName().empty());
  EXPECT_EQ(env.Path(), env.GetEnvironmentVariable(L"%PATH%"));
  EXPECT_EQ(env.Path().find(L'%'), std::wstring::npos);
  EXPECT_EQ(env.VbAppRunMode(L"PRIVACY_WINE_TESTS.EXE"), 2);
}
