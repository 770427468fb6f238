// The browser's stores through the host's stand-ins: which cached addresses
// are removed, the history list and its items, and a history store that
// answers "not implemented" (as Wine's does) or fails.

#include <gtest/gtest.h>

#include "platform/host_privacy.h"
#include "privacy/core/BrowserTraces.h"
#include "privacy/core/CURLHistory.h"

using namespace platform;

namespace {

// Runs the clean and the history list against the host's in-memory cache and history, which are
// shared objects and so outlive a test. SetUp therefore refills them before each test, using
// record to build the history rows. A CURLHistory loads its list when constructed and again on
// Refresh, and the tests compare that list with the store's records and call counters to see which
// operations go back to the store.
UrlHistoryRecord record(std::wstring url, std::wstring title, std::uint64_t visited = 0) {
  UrlHistoryRecord r;
  r.url = std::move(url);
  r.title = std::move(title);
  r.lastVisited = visited;
  return r;
}

class Stores : public ::testing::Test {
 protected:
  void SetUp() override {
    cache.entries = {{L"http://a.example/", L""}, {L"http://b.example/", L""}, {L"http://c.example/", L""}};
    cache.removed.clear();
    history.records = {record(L"http://a.example/", L"A"), record(L"http://b.example/x", L""),
                       record(L"https://c.example/", L"C"), record(L"http://b.example/y", L"Y")};
    // The last two tests leave a failure code behind, so it is reset here and not by them.
    history.failWith.reset();
    history.listCalls = history.clearCalls = 0;
  }
  host::MemoryUrlCache& cache = host::memoryUrlCache();
  host::MemoryUrlHistory& history = host::memoryUrlHistory();
};

}  // namespace

TEST_F(Stores, OnlyTheTickedAddressesLeaveTheCache) {
  EXPECT_EQ(BrowserTraces::ListUrlCache(),
            (std::vector<std::wstring>{L"http://a.example/", L"http://b.example/", L"http://c.example/"}));
  CURLHistory list;
  const std::vector<std::wstring> ticked{L"http://a.example/", L"http://c.example/"};
  EXPECT_TRUE(BrowserTraces::CleanBrowserTraces(ticked, list, BrowserTraces::Folders{}).ok());
  EXPECT_EQ(cache.removed, ticked);
  EXPECT_EQ(BrowserTraces::ListUrlCache(), std::vector<std::wstring>{L"http://b.example/"});
  EXPECT_EQ(history.clearCalls, 1);
  EXPECT_EQ(list.Count(), 0) << "the list is read again after the clear";
}

TEST_F(Stores, HistoryList) {
  CURLHistory list;
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Item(1).Title(), L"A");
  // Positions count from 1: item 2 is the record with the empty title, for which a fixed
  // placeholder is returned.
  EXPECT_EQ(list.Item(2).Title(), L"     (sin t\u00EDtulo)");

  // The argument narrows the list by address: of the four records b.example/x and b.example/y
  // stay, so item 2 is the latter. Refresh without it brings back all four.
  EXPECT_EQ(list.Refresh(L"http://b.example/"), kSOk);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(2).URL(), L"http://b.example/y");
  list.Refresh();
  EXPECT_EQ(list.Count(), 4);

  // Remove takes the entry from the store and the list without reading the
  // store again.
  const int reads = history.listCalls;
  EXPECT_EQ(list.Remove(3), kSOk);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(history.listCalls, reads);
  EXPECT_EQ(history.records.size(), 3u);
  EXPECT_EQ(list.Remove(9), kEFail);

  EXPECT_EQ(list.AddURL(L"http://new.example/", L"New", 0), kSOk);
  EXPECT_EQ(list.Count(), 3) << "adding does not read the store again";
  // Deleting by address also leaves the list as it was, so it still holds 3 entries until the next
  // Refresh.
  EXPECT_EQ(list.DeleteURL(L"http://a.example/", 0), kSOk);
  EXPECT_EQ(list.Count(), 3);

  int seen = 0;
  for (auto& item : list) seen += item.URL().empty() ? 0 : 1;
  EXPECT_EQ(seen, 3);

  history.records.clear();
  list.Refresh();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.begin(), list.end());
}

TEST_F(Stores, HistoryTimesAreLocalDates) {
  // 1 January 2000, 00:00 UTC, and one hour east of UTC.
  history.records = {record(L"http://t.example/", L"T", 125911584000000000ULL)};
  auto& env = host::fakeEnvironment();
  env.localOffsetSeconds = 3600;
  CURLHistory list;
  ASSERT_EQ(list.Count(), 1);
  const double first = list.Item(1).LastVisited();
  // The stored value counts 100-nanosecond steps from 1601, the result counts days from 30
  // December 1899. Midnight UTC is day 36526, and 3600 seconds of offset add 1/24 of a day.
  EXPECT_DOUBLE_EQ(first, 36526.0 + 1.0 / 24);
  EXPECT_DOUBLE_EQ(list.Item(1).LastVisited(), first) << "reading twice gives the same time";
  EXPECT_EQ(list.Item(1).record().lastVisited, 125911584000000000ULL) << "the stored time stays in UTC";
  // SetUp does not touch the offset, so it is put back here for the tests that follow.
  env.localOffsetSeconds = 0;
}

TEST_F(Stores, AStoreThatIsNotImplementedIsAbsorbed) {
  history.failWith = kENotImpl;
  CURLHistory list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(notAvailable(list.lastRefresh()));
  auto outcome = BrowserTraces::CleanBrowserTraces(std::vector<std::wstring>{L"http://b.example/"}, list, BrowserTraces::Folders{});
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(cache.removed, std::vector<std::wstring>{L"http://b.example/"}) << "the other steps ran";
}

TEST_F(Stores, AFailingStoreIsReportedAndTheOtherStepsRun) {
  history.failWith = kEFail;
  CURLHistory list;
  auto outcome = BrowserTraces::CleanBrowserTraces(std::vector<std::wstring>{L"http://c.example/"}, list, BrowserTraces::Folders{});
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_NE(outcome.failures[0].find(L"80004005"), std::wstring::npos);
  EXPECT_EQ(cache.removed, std::vector<std::wstring>{L"http://c.example/"});
}
