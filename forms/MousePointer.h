#pragma once
// Mouse pointers chosen by number, as forms properties name them:
// 0 the control's own, 1 arrow, 2 cross, 3 I-beam, 4 icon, 5 size all four
// ways, 6 size north-east and south-west, 7 size north and south, 8 size
// north-west and south-east, 9 size west and east, 10 up arrow, 11
// hourglass, 12 no drop, 13 arrow and hourglass, 14 arrow and question
// mark, 15 size all, 99 the custom pointer of the MouseIcon picture.

#include <windows.h>

#include "forms/Graphics.h"

namespace forms {

inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerCustom = 99;

// The system's pointer for numbers 1 to 15; nullptr for 0, 99 and any
// other number (the control's own pointer).
HCURSOR systemPointer(int mousePointer);
// The pointing hand of links.
HCURSOR handPointer();
// A pointer made from a picture, its hot spot at the top left; the clear
// parts of an icon let the screen through. nullptr for an empty picture.
// The caller destroys it (DestroyCursor).
HCURSOR cursorFromPicture(const PictureData& picture);

// A MousePointer and MouseIcon pair as a control keeps it: the pointer to
// show, with the custom one made once per picture.
class PointerChoice {
 public:
  PointerChoice() = default;
  ~PointerChoice();
  PointerChoice(const PointerChoice&) = delete;
  PointerChoice& operator=(const PointerChoice&) = delete;

  int mousePointer() const { return pointer_; }
  void setMousePointer(int pointer) { pointer_ = pointer; }
  const Picture& mouseIcon() const { return icon_; }
  void setMouseIcon(Picture icon);
  // nullptr: the control's own pointer.
  HCURSOR cursor();

 private:
  int pointer_ = kPointerDefault;
  Picture icon_;
  HCURSOR custom_ = nullptr;
  bool made_ = false;
};

}  // namespace forms
