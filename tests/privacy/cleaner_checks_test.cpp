// The cleaners' check-box rules (select all, page toggles, the mirrored
// clipboard box, webscrub's defaults), the item order of a clean, and the
// hand-over setting.

#include <gtest/gtest.h>

#include <set>

#include "common/SettingsStore.h"
#include "privacy/core/CleanItems.h"
#include "privacy/core/CleanerChecks.h"
#include "privacy/core/HandOver.h"

using namespace CleanerChecks;
using enum Box;

namespace {
// Checks the tick rules in State without a window, then the run and report of CleanItems, then the
// hand-over setting. ticked turns a State into a set and all builds the full one, both by walking
// the box numbers from 0 to kBoxCount - 1, so a test can compare a whole selection at once and
// catch a box that changed unasked. tickedItems is the other view: it leaves out boxes that are
// not items and gives the rest in run order, which is why those comparisons use vectors.
std::set<Box> ticked(const State& s) {
  std::set<Box> out;
  for (int i = 0; i < kBoxCount; ++i)
    if (s.value(static_cast<Box>(i))) out.insert(static_cast<Box>(i));
  return out;
}
std::set<Box> all() {
  std::set<Box> out;
  for (int i = 0; i < kBoxCount; ++i) out.insert(static_cast<Box>(i));
  return out;
}
}  // namespace

TEST(CleanerChecks, ItemOrder) {
  // The order in which a clean runs the items.
  const Box order[] = {chkWzip1,       chkWzip2,     NetScape1,       netscape2,          chkieurls, chkVb,
                       chkWordPad,     chkPbrush,    chkclipboard,    chkMediaPlayer,     chkstream, chkFlash,
                       chkDreamWeaver, chkFireworks, chkExcel,        chkRecentDocuments, chkRun,    chkSearch,
                       chkRecycle,     chkWindowsTemp, chkCleanIeCache};
  ASSERT_EQ(std::size(order), static_cast<std::size_t>(kItemCount));
  State s;
  s.selectAll(true);
  EXPECT_EQ(s.tickedItems(), std::vector<Box>(std::begin(order), std::end(order)));
  EXPECT_FALSE(isItem(Check1));
  EXPECT_FALSE(isItem(Check2)) << "Clean Fire Fox only starts the outside cleaner";
}

TEST(CleanerChecks, SelectAllAndMirrors) {
  State s;
  EXPECT_TRUE(s.selectAll(true)) << "the cache box changed: the window ticks every cached address";
  EXPECT_EQ(ticked(s), all()) << "Check1 follows chkclipboard, Check2 follows select all";
  s.set(chkclipboard, 0);
  EXPECT_EQ(s.value(Check1), 0);
  s.set(Check1, 1);
  EXPECT_EQ(s.value(chkclipboard), 1);
  // The result tells whether the cache box changed, not whether the call worked: unticking chkRun
  // gives false, unticking the cache box gives true the first time.
  EXPECT_FALSE(s.set(chkRun, 0));
  EXPECT_TRUE(s.set(chkCleanIeCache, 0));
  EXPECT_FALSE(s.set(chkCleanIeCache, 0)) << "no change, no re-ticking";
  s.selectAll(false);
  EXPECT_TRUE(ticked(s).empty());
}

TEST(CleanerChecks, PageToggles) {
  struct Case {
    Page page;
    std::set<Box> set;
  } cases[] = {
      {Page::Software, {chkPbrush, chkMediaPlayer, chkstream, chkVb, chkWzip1, chkWzip2, chkWordPad, chkExcel,
                        chkclipboard, Check1, chkFlash, chkDreamWeaver, chkFireworks}},
      {Page::Windows, {chkRecentDocuments, chkRun, chkWindowsTemp, chkRecycle, chkSearch, Check1, chkclipboard}},
      {Page::Internet, {chkCleanIeCache, chkieurls, NetScape1, netscape2, Check2}},
      {Page::None, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.page));
    State s;
    s.pageToggle(c.page, true);
    EXPECT_EQ(ticked(s), c.set) << "the clipboard box is reached from both pages";
    State full;
    // The toggle is tried from both ends, on from nothing and off from everything, so a box of
    // another page that moves along is noticed either way.
    full.selectAll(true);
    full.pageToggle(c.page, false);
    std::set<Box> left = all();
    for (Box b : c.set) left.erase(b);
    EXPECT_EQ(ticked(full), left);
  }
  EXPECT_EQ(PageOfTitle(L"Software Cleaning", L"Cleaning"), Page::Software);
  EXPECT_EQ(PageOfTitle(L"Internet ", L""), Page::Internet) << "an empty entry still finds the page";
  EXPECT_EQ(PageOfTitle(L"Other", L""), Page::None);
}

TEST(CleanerChecks, WebDefaults) {
  State s;
  // Starting from a full selection shows that the defaults also untick the rest. Check2 stays
  // ticked but is no item, so five boxes give four items.
  s.selectAll(true);
  s.webDefaults();
  EXPECT_EQ(ticked(s), (std::set<Box>{chkieurls, chkCleanIeCache, NetScape1, netscape2, Check2}));
  EXPECT_EQ(s.tickedItems(), (std::vector<Box>{NetScape1, netscape2, chkieurls, chkCleanIeCache}));
}

TEST(CleanItems, EveryItemRunsAndTheReportNamesFailures) {
  CleanItems::Context context;
  int clipboardCalls = 0;
  context.emptyClipboard = [&] {
    ++clipboardCalls;
    return false;  // another program holds the clipboard
  };
  // chkRun comes after the failing clipboard item, so finding it in the cleaned list proves that a
  // failure does not end the run. The progress callback is called for the failed item too.
  const std::vector<Box> items{chkieurls, chkclipboard, chkRun};
  std::vector<Box> done;
  auto report = CleanItems::RunAll(items, context, [&](Box b) { done.push_back(b); });
  EXPECT_EQ(done, items);
  EXPECT_EQ(clipboardCalls, 1);
  EXPECT_EQ(report.cleaned, (std::vector<Box>{chkieurls, chkRun}));
  ASSERT_EQ(report.failed.size(), 1u);
  EXPECT_EQ(report.failed[0].first, chkclipboard);

  auto name = [](Box b) { return b == chkieurls ? L"Typed" : b == chkRun ? L"Run" : L"Clipboard"; };
  EXPECT_EQ(CleanItems::Describe(report, name, L"Cleaned:", L"Not cleaned:"),
            L"Cleaned:\r\n  Typed\r\n  Run\r\n\r\nNot cleaned:\r\n  Clipboard\r\n    Could not empty the clipboard");
}

TEST(HandOver, ReadOnceAndCleared) {
  // Just the exact text "5" asks for a clean; "55" rules out a comparison of the first character
  // alone.
  struct Case {
    const wchar_t* value;  // nullptr: no setting
    bool clean;
  } cases[] = {{L"5", true}, {L"1", false}, {L"", false}, {nullptr, false}, {L"55", false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.value ? std::string(c.value, c.value + wcslen(c.value)) : "none");
    if (c.value)
      SettingsStore::SaveSetting(HandOver::kApp, HandOver::kSection, HandOver::kKey, c.value);
    else
      SettingsStore::DeleteSetting(HandOver::kApp, HandOver::kSection, HandOver::kKey);
    EXPECT_EQ(HandOver::TakeCleanRequest(), c.clean);
    // A value that was present is left behind as empty text, whatever it was, while an absent one
    // is not created, so the default "-" comes back.
    EXPECT_EQ(SettingsStore::GetSetting(HandOver::kApp, HandOver::kSection, HandOver::kKey, L"-"),
              c.value ? L"" : L"-");
    EXPECT_FALSE(HandOver::TakeCleanRequest()) << "a second read finds nothing";
  }
  SettingsStore::DeleteSetting(HandOver::kApp, HandOver::kSection, HandOver::kKey);
}
