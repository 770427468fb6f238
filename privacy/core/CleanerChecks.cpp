/*
 * Holds the tick values of the cleaners' boxes and the lists that say which boxes change together.
 * The bulk operations all go through State::set, so the clipboard box and Check1 stay equal
 * whichever list is applied. Each of them returns whether the cache box changed, so that the
 * caller can update what depends on it. A clean then takes its work from tickedItems.
 */
#include "privacy/core/CleanerChecks.h"

namespace CleanerChecks {

using enum Box;

std::vector<Box> PageBoxes(Page page) {
  switch (page) {
    case Page::Software:
      return {chkPbrush, chkMediaPlayer, chkstream, chkVb, chkWzip1, chkWzip2, chkWordPad, chkExcel, chkclipboard,
              chkFlash, chkDreamWeaver, chkFireworks};
    case Page::Windows:
      return {chkRecentDocuments, chkRun, chkWindowsTemp, chkRecycle, chkSearch, Check1};
    case Page::Internet:
      return {chkCleanIeCache, chkieurls, NetScape1, netscape2, Check2};
    case Page::None:
      break;
  }
  return {};
}

std::vector<Box> SelectAllBoxes() {
  // Check1 is not listed because setting chkclipboard also writes it.
  return {chkWzip1,    chkWzip2,        NetScape1,      netscape2,          chkVb,   chkWordPad,     chkPbrush,
          chkMediaPlayer, chkieurls,    chkstream,      chkclipboard,       chkRecentDocuments, chkRun, chkWindowsTemp,
          chkSearch,   chkRecycle,      chkCleanIeCache, chkFlash,          chkDreamWeaver, chkFireworks, chkExcel};
}

std::wstring_view PagePrefix(Page page) {
  switch (page) {
    case Page::Software:
      return L"Software ";
    case Page::Windows:
      return L"Windows ";
    case Page::Internet:
      return L"Internet ";
    case Page::None:
      break;
  }
  return {};
}

Page PageOfTitle(std::wstring_view title, std::wstring_view suffix) {
  for (Page p : {Page::Software, Page::Windows, Page::Internet})
    if (title == std::wstring(PagePrefix(p)) + std::wstring(suffix)) return p;
  return Page::None;
}

bool State::set(Box b, int value) {
  // Compared before the write below, which would otherwise hide the change. Setting the value the
  // box already has reports false.
  const bool cacheChanged = b == chkCleanIeCache && values_[static_cast<int>(b)] != value;
  values_[static_cast<int>(b)] = value;
  // The partner is written straight into the array; calling set here would make the two boxes call
  // each other without end.
  if (b == chkclipboard) values_[static_cast<int>(Check1)] = value;
  if (b == Check1) values_[static_cast<int>(chkclipboard)] = value;
  return cacheChanged;
}

bool State::selectAll(bool on) {
  bool cache = set(Check2, on);
  // set stands on the left so that it runs for every box; with cache first, the short circuit
  // would skip the remaining boxes once it was true.
  for (Box b : SelectAllBoxes()) cache = set(b, on) || cache;
  return cache;
}

bool State::pageToggle(Page page, bool on) {
  bool cache = false;
  for (Box b : PageBoxes(page)) cache = set(b, on) || cache;
  return cache;
}

bool State::webDefaults() {
  bool cache = false;
  // Clears 18 boxes, then ticks the other 5, so all 23 get a known value whatever they held
  // before.
  for (Box b : {chkPbrush, chkMediaPlayer, chkstream, chkVb, chkWzip1, chkWzip2, chkWordPad, chkExcel, chkclipboard,
                chkFlash, chkDreamWeaver, chkFireworks, chkRecentDocuments, chkRun, chkWindowsTemp, chkRecycle, chkSearch,
                Check1})
    cache = set(b, 0) || cache;
  for (Box b : {chkCleanIeCache, chkieurls, NetScape1, netscape2, Check2}) cache = set(b, 1) || cache;
  return cache;
}

std::vector<Box> State::tickedItems() const {
  std::vector<Box> out;
  // Stops at kItemCount, which leaves out Check1 and Check2. Any value but 0 counts as ticked, and
  // disabled boxes are not filtered out.
  for (int i = 0; i < kItemCount; ++i)
    if (values_[i]) out.push_back(static_cast<Box>(i));
  return out;
}

}  // namespace CleanerChecks
