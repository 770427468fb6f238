// The browser clean on real files: index files deleted, cookies overwritten
// and deleted, subfolders and neighbours left, and every step run even when
// another one fails.

#include <gtest/gtest.h>

#include <set>

#include "platform/files.h"
#include "platform/system.h"
#include "privacy/core/BrowserTraces.h"
#include "privacy/core/Wipers.h"
#include "support/scratch.h"

using namespace platform;

namespace {

// Builds real files in a scratch folder, runs CleanBrowserTraces on folders inside it, and then
// compares what is left on disk and what the outcome lists as failures. Watch collects the paths
// that reach the hook in Wipers before a delete, which is how the first test tells an overwritten
// cookie from a file that was merely deleted. It has to exist before the clean starts, and its set
// is read after the clean returns.
struct Watch {
  std::set<std::wstring> wiped;
  Watch() {
    Wipers::setBeforeDeleteHook([this](std::wstring_view p) { wiped.insert(std::wstring(p)); });
  }
  // The hook holds this object's address, so it must be emptied before the set goes away; a later
  // wipe would otherwise write into a dead object.
  ~Watch() { Wipers::setBeforeDeleteHook({}); }
};

}  // namespace

TEST(BrowserClean, IndexFilesCookiesAndHistory) {
  testing_support::ScratchFolder root(L"browser");
  for (auto f : {L"Cache\\Content.IE5\\index.dat", L"Cache\\Content.IE5\\ABC\\page.htm", L"Cookies\\index.dat",
                 L"Cookies\\user@site.txt", L"Cookies\\user@other.txt", L"Cookies\\keep\\inner.txt",
                 L"History\\history.ie5\\index.dat", L"History\\history.ie5\\other.dat"})
    root.touch(f, "trace data");
  BrowserTraces::Folders folders{root / L"Cache", root / L"Cookies", root / L"History"};
  CURLHistory history;
  Watch watch;

  auto outcome = BrowserTraces::CleanBrowserTraces({}, history, folders);
  EXPECT_TRUE(outcome.ok()) << (outcome.ok() ? "" : std::string(outcome.failures[0].begin(), outcome.failures[0].end()));
  auto& f = files();
  EXPECT_FALSE(f.exists(root / L"Cache\\Content.IE5\\index.dat"));
  EXPECT_TRUE(f.exists(root / L"Cache\\Content.IE5\\ABC\\page.htm"));
  EXPECT_FALSE(f.exists(root / L"Cookies\\index.dat"));
  EXPECT_FALSE(f.exists(root / L"Cookies\\user@site.txt"));
  EXPECT_FALSE(f.exists(root / L"Cookies\\user@other.txt"));
  EXPECT_TRUE(f.exists(root / L"Cookies\\keep\\inner.txt"));
  EXPECT_FALSE(f.exists(root / L"History\\history.ie5\\index.dat"));
  EXPECT_TRUE(f.exists(root / L"History\\history.ie5\\other.dat"));
  // The cookies were overwritten first; the cookie index was only deleted.
  EXPECT_EQ(watch.wiped, (std::set<std::wstring>{root / L"Cookies\\user@site.txt", root / L"Cookies\\user@other.txt"}));
}

TEST(BrowserClean, MissingFoldersAreNothingToRemove) {
  testing_support::ScratchFolder root(L"browsermissing");
  CURLHistory history;
  BrowserTraces::Folders none{root / L"NoCache", root / L"NoCookies", root / L"NoHistory"};
  EXPECT_TRUE(BrowserTraces::CleanBrowserTraces({}, history, none).ok());
  // Empty paths are a case apart from paths that do not exist: neither may count as a failure.
  EXPECT_TRUE(BrowserTraces::CleanBrowserTraces({}, history, BrowserTraces::Folders{}).ok());
}

TEST(BrowserClean, AnUnsafeCookiesFolderIsRefusedAndTheOtherStepsRun) {
  testing_support::ScratchFolder root(L"browserunsafe");
  root.touch(L"History\\history.ie5\\index.dat", "x");
  const std::wstring profile = platform::system().folder(Folder::UserProfile);
  // The empty cache path adds no failure, so the single one counted below belongs to the cookies
  // step. The profile is not a scratch folder: without the refusal its files would be handled as
  // cookies.
  BrowserTraces::Folders folders{L"", profile, root / L"History"};
  CURLHistory history;
  auto outcome = BrowserTraces::CleanBrowserTraces({}, history, folders);
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_FALSE(files().exists(root / L"History\\history.ie5\\index.dat")) << "the later step ran";
}
