#pragma once
// What regscrub's windows share: the language table's texts, the fonts and
// colours of its look, the program folder's pictures, the risk texts with
// their pictures, and the guard of work that lets messages run.

#include <functional>
#include <string>

#include "forms/Control.h"
#include "forms/Graphics.h"
#include "regscrub/core/HitClassifier.h"

namespace WindowHelpers {

inline constexpr forms::Colour kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kGreen = 0x008000, kBlue = 0xFF0000;
inline constexpr forms::Colour kDarkBlue = 0x800000, kGrey64 = 0x404040;
// The frames around the scan window's parts and the line under a report's
// title.
inline constexpr forms::Colour kBoxBorder = 0x99582D, kReportLine = 0xC000;

// Entry `entry` of the language table.
const std::wstring& L(int entry);
// The windows' typeface, MS Sans Serif, in points.
FontSpec sans(double size, bool bold = false, bool underline = false);
// A picture of the program folder's Graphics folder; nothing when it is
// missing or damaged.
::Picture graphic(const wchar_t* name);
// A picture of the program folder (`name` may hold a subfolder).
::Picture programPicture(const wchar_t* name);

// The language's text for a risk.
const std::wstring& riskText(scan::Risk risk);
// The picture number of a risk text, found by comparing texts exactly (low,
// medium, high; the first equal one decides), from 0; -1 for none.
int riskPicture(const std::wstring& text);

}  // namespace WindowHelpers

// Counts one level of work for as long as it lives, also when the work
// ends with an exception.
class ScopedCount {
 public:
  explicit ScopedCount(int& count) : count_(count) { ++count_; }
  ~ScopedCount() { --count_; }
  ScopedCount(const ScopedCount&) = delete;
  ScopedCount& operator=(const ScopedCount&) = delete;

 private:
  int& count_;
};

// Work inside a window's handler that lets window messages run (a restore
// walk): meanwhile the window must neither close nor start the work again.
// A close asked for meanwhile is carried out once the work has returned,
// also when the work ends with an exception.
class BusyWork {
 public:
  bool busy() const { return depth_ > 0; }
  // Runs `work`, unless work is running already; then `closeNow` when a
  // close was asked for meanwhile.
  void run(const std::function<void()>& work, const std::function<void()>& closeNow) {
    if (depth_ > 0) return;
    {
      ScopedCount inside(depth_);
      work();
    }
    closeIfWanted(closeNow);
  }
  // False when the window may not close now; it closes after the work.
  bool mayClose() {
    if (depth_ == 0) return true;
    closeWanted_ = true;
    return false;
  }

 private:
  void closeIfWanted(const std::function<void()>& closeNow) {
    if (!closeWanted_) return;
    closeWanted_ = false;
    closeNow();
  }

  int depth_ = 0;
  bool closeWanted_ = false;
};

namespace forms {
class ListView;
class Menu;
class MenuItem;
}  // namespace forms

namespace WindowHelpers {

// The four check commands that the restore windows' menus open with, each
// pair followed by a separator: check or uncheck the selected row, check or
// uncheck every row of the list. A window may give "all" its own handler
// afterwards.
struct CheckCommands {
  forms::MenuItem& checkItem;
  forms::MenuItem& uncheckItem;
  forms::MenuItem& checkAll;
  forms::MenuItem& uncheckAll;

  void addTo(forms::Menu& menu, forms::ListView& list) const;
  // Their captions from the language table.
  void applyLanguage() const;
};

}  // namespace WindowHelpers
