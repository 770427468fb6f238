#pragma once
// Window helpers of regscrub's windows: keeping a window above all others,
// and fitting list-view columns to their contents.

#include <windows.h>

#include <functional>

namespace AOnTop {

// Only -1 (True) puts the window into the topmost band; any other value
// takes it out. The window keeps its place and size and is activated.
void SetAlwaysOnTop(HWND form, short OnTop);

}  // namespace AOnTop

namespace ListViewM {

// Fits one column (from 0), or every column when `column` is -1, to its
// widest text, then repaints the control.
void AutoSizeColumns(HWND listView, int column = -1);

}  // namespace ListViewM

// Work inside a window's handler that lets window messages run (a restore
// walk): meanwhile the window must neither close nor start the work again.
// A close asked for meanwhile is carried out once the work has returned.
class BusyWork {
 public:
  bool busy() const { return depth_ > 0; }
  // Runs `work`, unless work is running already; then `closeNow` when a
  // close was asked for meanwhile.
  void run(const std::function<void()>& work, const std::function<void()>& closeNow) {
    if (depth_ > 0) return;
    ++depth_;
    work();
    --depth_;
    if (closeWanted_) {
      closeWanted_ = false;
      closeNow();
    }
  }
  // False when the window may not close now; it closes after the work.
  bool mayClose() {
    if (depth_ == 0) return true;
    closeWanted_ = true;
    return false;
  }

 private:
  int depth_ = 0;
  bool closeWanted_ = false;
};
