#pragma once
// Small services of the window system that forms use: the clipboard and
// the busy pointer.

namespace forms {

class Form;

// Empties the clipboard; false when another program holds it open.
bool emptyClipboard(Form* owner);

// Shows the hourglass pointer while it lives.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  void* previous_;
};

}  // namespace forms
