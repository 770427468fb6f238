#pragma once
// The standard window controls: buttons, check boxes, option buttons,
// frames, text boxes, list and combo boxes, progress bars and sliders.

#include <optional>
#include <string>
#include <vector>

#include "forms/Control.h"

namespace forms {

struct MouseEvent;

class Button : public Control {
 protected:
  void create(HWND parent) override;
  void reflectCommand(int code) override;
};

// A check box keeps its value: 0 unchecked, 1 checked, 2 grey.
class CheckBox : public Control {
 public:
  int value() const { return value_; }
  void setValue(int value);
  std::function<void()> onChange;  // also raises onClick when the user clicks

 protected:
  void apply(const Props& p) override;
  void create(HWND parent) override;
  void reflectCommand(int code) override;
  void onAccessKey() override;

 private:
  int value_ = 0;
};

// Option buttons in one container (the form or one frame) exclude each
// other.
class OptionButton : public Control {
 public:
  bool value() const { return value_; }
  void setValue(bool value);

 protected:
  void apply(const Props& p) override;
  void create(HWND parent) override;
  void reflectCommand(int code) override;
  void onAccessKey() override;

 private:
  bool value_ = false;
};

// A frame draws a group box; controls added through it are placed relative
// to its top-left corner.
class Frame : public Control {
 public:
  void add(Control& control, const Props& props);

 protected:
  void create(HWND parent) override;
};

// A picture box: a window of its own that floats above the form's other
// controls and holds controls of its own (a wait panel over a page, say).
// Controls added through it are placed relative to its top-left corner and
// move, show and hide with it: windowed kinds become its child windows,
// windowless kinds (labels, shapes) are drawn on it, over its BackColor.
// Whenever it shows, it goes to the top of its siblings, and the form's
// controls that it covers are kept from drawing over it.
class PictureBox : public Control {
 public:
  // The picture box must be on its form before controls are added to it,
  // and a form declares it before them, so that they go first.
  void add(Control& control, const Props& props);

 protected:
  void create(HWND parent) override;

 private:
  static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
  void paint(HDC dc);
  void keepAbove();
  void clipCoveredSiblings();
  std::vector<Control*> held_;
};

class TextBox : public Control {
 public:
  // The text is the caption, kept current while the user types.
  const std::wstring& text();
  void setText(std::wstring text) { setCaption(std::move(text)); }
  // The caret and the selected text, in characters from the start.
  int selStart() const;
  int selLength() const;
  void setSelection(int start, int length);
  bool Locked = false;
  bool MultiLine = false;
  bool Password = false;
  bool DigitsOnly = false;  // typing takes only digits (and Backspace)
  int MaxLength = 0;        // characters; 0 for no limit
  bool Centred = false;
  bool Border = true;  // false: a flat field with no border
  std::function<void()> onChange;

 protected:
  void create(HWND parent) override;
  void reflectCommand(int code) override;
};

class ListBox : public Control {
 public:
  int addItem(const std::wstring& text);
  // Appends many items at once: the list takes room for all of them first
  // and draws once at the end.
  void addItems(const std::vector<std::wstring>& texts);
  // Before the window is made: the list shows the caller's texts (which
  // outlive it) instead of copies of its own, drawing each row itself, so
  // that 100,000 rows open at once. The caller changes the texts first and
  // then calls addItem (the text is not used), removeItem or itemsChanged.
  void showItemsOf(const std::vector<std::wstring>* items) { source_ = items; }
  void itemsChanged();
  void removeItem(int index);
  void clear();
  int listCount() const;
  std::wstring list(int index) const;
  int listIndex() const;
  void setListIndex(int index);
  // The item at a point of the list (client pixels), as the list is
  // scrolled now; -1 when no item is there.
  int itemFromPoint(int x, int y) const;
  std::function<void()> onDblClick;
  // Any mouse button went down or up over the list (client pixels). They
  // come after the list's own handling, so a choice made here stands.
  std::function<void(const MouseEvent&)> onMouseDown, onMouseUp;

 protected:
  void create(HWND parent) override;
  void reflectCommand(int code) override;
  void reflectDrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  static LRESULT CALLBACK mouseProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  std::vector<std::wstring> pending_;  // items added before the window exists
  const std::vector<std::wstring>* source_ = nullptr;
};

// Style 0: drop-down with editing; 2: drop-down list.
class ComboBox : public Control {
 public:
  int addItem(const std::wstring& text);
  void clear();
  int listCount() const;
  std::wstring list(int index) const;
  int listIndex() const;
  void setListIndex(int index);
  std::wstring text() const;
  std::function<void()> onChange;

 protected:
  void apply(const Props& p) override;
  void create(HWND parent) override;
  void reflectCommand(int code) override;

 private:
  int style_ = 0;
  std::vector<std::wstring> pending_;
};

class ProgressBar : public Control {
 public:
  int value() const { return value_; }
  void setValue(int value);
  void setRange(int min, int max);
  // The bar's look: its colour where the system draws it in one colour,
  // and its state (1 normal, 2 error, 3 paused) where a visual style draws it.
  void setBarColour(Colour c);
  void setState(int state);

 protected:
  void apply(const Props& p) override;
  void create(HWND parent) override;

 private:
  int value_ = 0, min_ = 0, max_ = 100;
  std::optional<Colour> barColour_;
  int state_ = 1;
};

class Slider : public Control {
 public:
  int value() const;
  void setValue(int value);
  void setRange(int min, int max);
  std::function<void()> onChange;

 protected:
  void apply(const Props& p) override;
  void create(HWND parent) override;
  void reflectScroll(int code) override;

 private:
  int value_ = 0, min_ = 0, max_ = 10;
};

}  // namespace forms
