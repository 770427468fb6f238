#pragma once
// Small services of the window system that forms use: the clipboard, the
// busy pointer and minimising a window.

namespace forms {

class Form;

// Empties the clipboard; false when another program holds it open.
bool emptyClipboard(Form* owner);
// Minimises the form's window.
void minimize(Form& form);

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
