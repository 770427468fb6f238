#pragma once
// The base of every control on a form. Positions are in twips (15 a pixel);
// the form creates the control's window (or draws it, for the windowless
// kinds) when it loads. Properties set before that are kept and applied then.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>

#include "forms/Graphics.h"

namespace forms {

class Form;

// Shift state of the keyboard (1 shift, 2 control, 4 alt) and the mouse
// buttons held in a mouse message (1 left, 2 right, 4 middle).
int shiftState();
int mouseButtons(WPARAM wp);

// Design properties of a control, set in one block per control in a form's
// constructor. Only the fields that a control knows are used.
struct Props {
  int Left = 0, Top = 0, Width = 0, Height = 0;  // twips
  std::wstring Caption;
  int Interval = 0;      // timers, milliseconds
  bool Enabled = true;
  bool Visible = true;
  std::optional<Colour> ForeColor;
  std::optional<Colour> BackColor;
  std::optional<FontSpec> Font;
  std::wstring ToolTipText;
  int Value = 0;         // check box, option button, progress bar, slider
  int Alignment = 0;     // 0 left, 1 right, 2 centre
  int Style = 0;         // kind-specific (shape kind, text box multi-line, ...)
  int Min = 0, Max = 100;
  bool BackTransparent = false;  // windowless labels
  ::Picture Picture;
};

class Control {
 public:
  Control() = default;
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void move(int left, int top, int width, int height);  // twips
  RECT pixelRect() const;                                // in the form's client area

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  const std::wstring& caption() const { return caption_; }
  void setCaption(std::wstring caption);
  Colour foreColor() const { return fore_; }
  void setForeColor(Colour c);
  Colour backColor() const { return back_; }
  void setBackColor(Colour c);
  const FontSpec& font() const { return font_; }
  void setFont(FontSpec font);
  const std::wstring& toolTipText() const { return toolTip_; }
  void setToolTipText(std::wstring text);
  void setFocus();
  // The pointer over the control (windowless kinds); nullptr for the
  // form's own.
  HCURSOR mouseIcon() const { return mouseIcon_; }
  void setMouseIcon(HCURSOR cursor) { mouseIcon_ = cursor; }

  HWND hwnd() const { return hwnd_; }
  Form* form() const { return form_; }

  // The control's click, for every kind that can be clicked.
  std::function<void()> onClick;

  // The character after a single "&" of the caption, lower-cased; 0 for none.
  static wchar_t accessKeyOf(std::wstring_view caption);

 protected:
  friend class Form;
  friend class Frame;
  friend class PictureBox;

  virtual void apply(const Props& p);
  // Windowed kinds make their window here.
  virtual void create(HWND parent) {}
  virtual bool windowless() const { return false; }
  virtual void draw(HDC dc) {}
  // Windowless kinds: the part of the form that draw() can touch, in
  // client pixels. A repaint of the form skips the controls whose part
  // lies outside the area being painted.
  virtual RECT drawnRect() const { return pixelRect(); }
  virtual bool hitTest(POINT clientPixel) const;
  virtual void captionChanged();
  virtual void enabledChanged();
  virtual void fontChanged();
  virtual void colourChanged();
  virtual wchar_t accessKey() const { return accessKeyOf(caption_); }
  // The user pressed Alt with the access key, or Enter/Escape made this the
  // default or cancel button.
  virtual void onAccessKey();
  // The form has just come on the screen.
  virtual void formShown() {}
  // The form's colours, or the system's, changed.
  virtual void ambientChanged() {}

  // Messages the form hands back to the control that caused them.
  virtual void reflectCommand(int code) {}
  virtual LRESULT reflectNotify(NMHDR* header) { return 0; }
  virtual HBRUSH reflectColour(HDC dc);
  virtual void reflectScroll(int code) {}
  // An owner-drawn control draws one item.
  virtual void reflectDrawItem(const DRAWITEMSTRUCT& item) {}

  HWND makeWindow(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle = 0);
  // The answer of a container window (the form, a picture box) to a colour
  // message of one of its child windows: the child's own colours where it
  // has them, else, for check boxes, option buttons and frames, the
  // container's colour `back`, whose brush the container keeps in `brush`.
  // 0 leaves the message to the system.
  static LRESULT childColour(UINT msg, HDC dc, HWND child, Colour back, HBRUSH& brush);
  void repaintArea();  // windowless kinds: redraw their part of the form
  static Control* fromWindow(HWND hwnd);

  Form* form_ = nullptr;
  HWND hwnd_ = nullptr;
  HWND registered_ = nullptr;  // the window this control is listed under
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  std::wstring caption_;
  Colour fore_ = systemColour(COLOR_BTNTEXT);
  Colour back_ = systemColour(COLOR_BTNFACE);
  bool ownColours_ = false;
  FontSpec font_;
  std::wstring toolTip_;
  HBRUSH backBrush_ = nullptr;
  int id_ = 0;
  Control* container_ = nullptr;  // the frame that holds it, if any
  HCURSOR mouseIcon_ = nullptr;
};

}  // namespace forms
