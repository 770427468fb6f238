#pragma once
// The check boxes of the privacy cleaners' window and the rules that tick
// many of them at once: select all, the page toggle and the mirrored
// clipboard box. The window shows this state; the clean runs the ticked
// items in the order of Box.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace CleanerChecks {

// The 21 items in the order in which a clean runs them, then the two boxes
// that are no items: the Windows page's copy of the clipboard box and
// "Clean Fire Fox", which only starts the outside browser cleaner.
enum class Box {
  chkWzip1, chkWzip2, NetScape1, netscape2, chkieurls, chkVb, chkWordPad, chkPbrush, chkclipboard,
  chkMediaPlayer, chkstream, chkFlash, chkDreamWeaver, chkFireworks, chkExcel, chkRecentDocuments, chkRun,
  chkSearch, chkRecycle, chkWindowsTemp, chkCleanIeCache,
  Check1, Check2,
};
inline constexpr int kItemCount = 21;
inline constexpr int kBoxCount = 23;
inline constexpr bool isItem(Box b) { return static_cast<int>(b) < kItemCount; }

enum class Page { None, Software, Windows, Internet };

// The boxes that the page toggle sets on each page.
std::vector<Box> PageBoxes(Page page);
// The boxes that select all sets (Check2 besides them).
std::vector<Box> SelectAllBoxes();
// The four pages' title prefixes ("Software " ...) and the page that a
// title names; Page::None when it names none.
std::wstring_view PagePrefix(Page page);
Page PageOfTitle(std::wstring_view title, std::wstring_view suffix);

class State {
 public:
  int value(Box b) const { return values_[static_cast<int>(b)]; }
  bool enabled(Box b) const { return enabled_[static_cast<int>(b)]; }
  // Sets one box as a click would: the clipboard box and its copy mirror
  // each other. True when the cache box changed (the window then ticks or
  // unticks every cached address).
  bool set(Box b, int value);
  // Select all: Check2 and every item box.
  bool selectAll(bool on);
  bool pageToggle(Page page, bool on);
  // webscrub's start: only the internet items and "Clean Fire Fox".
  bool webDefaults();
  void disable(Box b) { enabled_[static_cast<int>(b)] = false; }
  // The ticked items, in the order of a clean.
  std::vector<Box> tickedItems() const;

 private:
  std::array<int, kBoxCount> values_{};
  std::array<bool, kBoxCount> enabled_ = [] {
    std::array<bool, kBoxCount> a{};
    a.fill(true);
    return a;
  }();
};

}  // namespace CleanerChecks
