#pragma once
// Another program's windows, found and driven the way a user would drive
// them: its top-level window by class, and the tree view and list view
// inside it, whose items are read, opened and selected by messages to the
// control (the texts through memory in the other program, where the
// control can write them).

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

namespace forms {

// The top-level window of this class; nullptr when none is open.
HWND findProgramWindow(const wchar_t* windowClass);
// Waits up to `waitMs` for such a window, then until its program takes
// input; nullptr when none came.
HWND waitForProgramWindow(const wchar_t* windowClass, DWORD waitMs);
// Shows the window, restored when it was minimised.
void showProgramWindow(HWND window);
// Brings the window to the front and gives `focus` (one of its children,
// or nullptr) the keyboard.
void activateProgramWindow(HWND window, HWND focus);

class OtherProgramTree {
 public:
  using Item = HTREEITEM;

  // The first tree view among the window's children.
  explicit OtherProgramTree(HWND window);
  ~OtherProgramTree();
  OtherProgramTree(const OtherProgramTree&) = delete;
  OtherProgramTree& operator=(const OtherProgramTree&) = delete;

  HWND hwnd() const { return tree_; }
  // False when there is no tree, or its items cannot be read from here
  // (the other program's pointers differ in size from ours).
  bool readable() const;

  Item root() const { return next(TVGN_ROOT, nullptr); }
  Item firstChild(Item item) const { return next(TVGN_CHILD, item); }
  Item nextSibling(Item item) const { return next(TVGN_NEXT, item); }
  Item parent(Item item) const { return next(TVGN_PARENT, item); }
  Item selected() const { return next(TVGN_CARET, nullptr); }
  // The item's text; empty when it cannot be read.
  std::wstring text(Item item);
  // Selects the item and opens it as the right-arrow key does, which lets
  // the program fill in its children.
  void expand(Item item);
  // Selects the item and scrolls it into sight.
  void select(Item item);

 private:
  class Memory;
  Item next(UINT which, Item from) const;

  HWND tree_ = nullptr;
  std::unique_ptr<Memory> memory_;
};

// The first list view among the window's children; rows count from 0 and
// are read by their first column.
class OtherProgramList {
 public:
  explicit OtherProgramList(HWND window);
  ~OtherProgramList();
  OtherProgramList(const OtherProgramList&) = delete;
  OtherProgramList& operator=(const OtherProgramList&) = delete;

  HWND hwnd() const { return list_; }
  // False when there is no list, or its rows cannot be read or selected
  // from here (the other program's pointers differ in size from ours).
  bool readable() const;

  int count() const;
  // The row's text in the first column; empty when it cannot be read.
  std::wstring text(int row);
  // The first selected row; -1 when none is.
  int selected() const;
  // Makes the row the only selected one and the focused one, and scrolls it
  // into sight.
  void select(int row);

 private:
  class Memory;

  HWND list_ = nullptr;
  std::unique_ptr<Memory> memory_;
};

}  // namespace forms
