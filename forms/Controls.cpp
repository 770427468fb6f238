/*
 * Wraps the standard Windows controls so that a form can set them up before their windows exist.
 * Values set early stay in members such as value_ and pending_, and create() sends them to the new
 * window; later calls send messages straight to it. What the user does comes back from the parent
 * window through reflectCommand(), reflectScroll() and reflectDrawItem(), which bring the kept
 * state up to date before they call the handlers. The picture box is itself such a parent: it
 * makes or paints the controls it holds, passes their notifications on to the form and keeps
 * itself above its siblings.
 */
#include "forms/Controls.h"

#include <windowsx.h>

#include <utility>

#include "forms/Form.h"

namespace forms {

// The default look is chosen once, here, so the form's DefaultButton must be set before the window
// is made.
void Button::create(HWND parent) {
  bool isDefault = form_ && form_->DefaultButton == this;
  makeWindow(parent, L"BUTTON", (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP);
}

void Button::reflectCommand(int code) {
  if (code == BN_CLICKED && onClick) onClick();
}

void CheckBox::apply(const Props& p) {
  Control::apply(p);
  value_ = p.Value;
}

void CheckBox::create(HWND parent) {
  // BS_3STATE, unlike the automatic style, leaves the mark alone on a click, so reflectCommand()
  // has to set it. An automatic box would also step through grey by itself.
  if (makeWindow(parent, L"BUTTON", BS_3STATE | WS_TABSTOP)) SendMessageW(hwnd_, BM_SETCHECK, value_, 0);
}

void CheckBox::setValue(int value) {
  // Setting the value it already has raises no onChange, which also ends the loop when a handler
  // sets the same value again.
  if (value == value_) return;
  value_ = value;
  if (hwnd_) SendMessageW(hwnd_, BM_SETCHECK, value_, 0);
  // value_ and the window are both up to date by now, so a handler that reads value() gets the new
  // one.
  if (onChange) onChange();
}

// The box is drawn by the system but its value is ours: a click turns a
// checked or grey box off and an unchecked one on.
void CheckBox::reflectCommand(int code) {
  if (code != BN_CLICKED) return;
  // Grey (2) goes to 0 and 0 goes to 1, so a click does not lead to grey. onChange runs inside
  // setValue(), before onClick.
  setValue(value_ == 0 ? 1 : 0);
  if (onClick) onClick();
}

// Takes the same path as a mouse click, but must test enabled_ itself, because here no window has
// filtered out a disabled box.
void CheckBox::onAccessKey() {
  if (enabled_) reflectCommand(BN_CLICKED);
}

void OptionButton::apply(const Props& p) {
  Control::apply(p);
  value_ = p.Value != 0;
}

void OptionButton::create(HWND parent) {
  if (makeWindow(parent, L"BUTTON", BS_RADIOBUTTON | WS_TABSTOP)) SendMessageW(hwnd_, BM_SETCHECK, value_, 0);
}

// There is no early return for an unchanged value: setting true again still clears the others in
// the group. The inner setValue(false) returns at the test of value, so the recursion goes one
// level deep.
void OptionButton::setValue(bool value) {
  value_ = value;
  if (hwnd_) SendMessageW(hwnd_, BM_SETCHECK, value_, 0);
  if (!value || !form_) return;
  // The group is the buttons with the same container_. Those placed directly on the form share
  // nullptr and so make a group of their own.
  for (Control* c : form_->controls())
    if (auto* other = dynamic_cast<OptionButton*>(c); other && other != this && other->container_ == container_)
      if (other->value_) other->setValue(false);
}

void OptionButton::reflectCommand(int code) {
  if (code != BN_CLICKED) return;
  setValue(true);
  if (onClick) onClick();
}

void OptionButton::onAccessKey() {
  if (enabled_) reflectCommand(BN_CLICKED);
}

// A group box paints only its border and caption. The form clips its
// children away when it paints, so the box is transparent: the form paints
// beneath it and the box's own controls, its siblings, show through it.
void Frame::create(HWND parent) {
  if (makeWindow(parent, L"BUTTON", BS_GROUPBOX, WS_EX_TRANSPARENT))
    SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The control becomes a sibling of the frame on the form, so its position is shifted from the
// frame's corner to the form's: with the frame at Left 600, a control at Left 120 lands at 720.
// The frame must be on its form first, since form_ is used unchecked and left_ and top_ must be
// known.
void Frame::add(Control& control, const Props& props) {
  Props placed = props;
  placed.Left += left_;
  placed.Top += top_;
  control.container_ = this;
  form_->add(control, placed);
}

namespace {
const wchar_t kPictureBoxClass[] = L"ZentravioPictureBox";
}  // namespace

// Unlike Frame::add(), this adds no offset, because positions in a child window already count from
// the box's corner. The box keeps a bare pointer, so the control must live as long as the box uses
// it. The order of adding is the order of painting: later windowless controls cover earlier ones.
void PictureBox::add(Control& control, const Props& props) {
  control.form_ = form_;
  control.container_ = this;
  control.apply(props);
  held_.push_back(&control);
  // Before the box has a window, create() makes the windows of all held controls; this covers one
  // that is added afterwards.
  if (hwnd_ && !control.windowless()) control.create(hwnd_);
}

void PictureBox::create(HWND parent) {
  // A window class is registered once per process, and every picture box shares it.
  static bool registered = false;
  if (!registered) {
    registered = true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kPictureBoxClass;
    RegisterClassExW(&wc);
  }
  // The caption is put aside while makeWindow() runs, so the window is made without a text, and
  // the property gets its value back afterwards.
  std::wstring caption = std::move(caption_);
  caption_.clear();
  makeWindow(parent, kPictureBoxClass, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
  caption_ = std::move(caption);
  if (!hwnd_) return;
  // The held controls need the box's window as their parent, so they can be made only now.
  for (Control* c : held_)
    if (!c->windowless()) c->create(hwnd_);
  if (visible_) keepAbove();
}

LRESULT CALLBACK PictureBox::windowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = dynamic_cast<PictureBox*>(Control::fromWindow(h));
  // Messages that arrive while the window is still being made find no control, or one without
  // hwnd_, and get the default handling. handle() can therefore rely on hwnd_.
  if (!self || !self->hwnd_) return DefWindowProcW(h, msg, wp, lp);
  return self->handle(msg, wp, lp);
}

LRESULT PictureBox::handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // What its controls tell their parent goes on to the form, which hands
    // it back to the control.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
      return SendMessageW(GetParent(hwnd_), msg, wp, lp);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // Check boxes and option buttons sit on the box's colour.
      if (LRESULT brush = childColour(msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), back_, backBrush_))
        return brush;
      break;
    case WM_SHOWWINDOW:
      // WM_SHOWWINDOW comes before the window appears, so the covered siblings are clipped before
      // the box is first painted.
      if (wp) keepAbove();
      break;
    case WM_WINDOWPOSCHANGED:
      // Moved while shown: what it covers now must not draw over it either.
      if (IsWindowVisible(hwnd_) && !(reinterpret_cast<WINDOWPOS*>(lp)->flags & SWP_NOMOVE)) clipCoveredSiblings();
      // Leaves the switch instead of returning, because DefWindowProcW turns this message into
      // WM_MOVE and WM_SIZE.
      break;
  }
  LRESULT painted;
  if (paintMessage(hwnd_, msg, wp, [this](HDC dc) { paint(dc); }, painted)) return painted;
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

void PictureBox::paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd_, &client);
  // An empty client area has nothing to show and needs no buffer.
  if (client.right <= 0 || client.bottom <= 0) return;
  // Drawn off screen first, so that the labels never flicker over a bare
  // background.
  HDC mem = backBuffer(client.right, client.bottom);
  if (!mem) return;
  // The buffer is not deleted here, so whatever fonts, colours or modes the controls' draw()
  // leaves selected is undone at the end by RestoreDC.
  const int saved = SaveDC(mem);
  HBRUSH back = CreateSolidBrush(resolveColour(back_));
  FillRect(mem, &client, back);
  DeleteObject(back);
  for (Control* c : held_)
    if (c->windowless() && c->visible_) c->draw(mem);
  BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
  RestoreDC(mem, saved);
}

// Raises the box without moving, sizing or activating it, so the focus stays where it is.
// SWP_NOMOVE also keeps this call from setting off the WM_WINDOWPOSCHANGED case in handle().
void PictureBox::keepAbove() {
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  clipCoveredSiblings();
}

// A sibling without WS_CLIPSIBLINGS paints across every sibling above it;
// those that the box covers get the style, so that their next paint leaves
// the box alone.
void PictureBox::clipCoveredSiblings() {
  HWND parent = GetParent(hwnd_);
  RECT mine;
  // Both rectangles are in screen coordinates, so they can be compared directly.
  GetWindowRect(hwnd_, &mine);
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (c == hwnd_) continue;
    RECT theirs, overlap;
    GetWindowRect(c, &theirs);
    // Touching edges do not count: a box that ends at x 200 and a sibling that starts at 200 share
    // no pixel.
    if (!IntersectRect(&overlap, &mine, &theirs)) continue;
    LONG_PTR style = GetWindowLongPtrW(c, GWL_STYLE);
    if (style & WS_CLIPSIBLINGS) continue;
    // The style stays on when the box later moves away or hides; a sibling that has it is skipped
    // the next time.
    SetWindowLongPtrW(c, GWL_STYLE, style | WS_CLIPSIBLINGS);
    // SWP_FRAMECHANGED makes the changed style take effect. The order must stay as it is, because
    // the loop is walking it.
    SetWindowPos(c, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_FRAMECHANGED);
  }
}

// The option fields are read here, once; changing them after the window exists does not alter it.
void TextBox::create(HWND parent) {
  DWORD style = WS_TABSTOP | (Border ? WS_BORDER : 0) | ES_AUTOHSCROLL;
  if (MultiLine) style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
  if (Password) style |= ES_PASSWORD;
  if (Locked) style |= ES_READONLY;
  if (DigitsOnly) style |= ES_NUMBER;
  if (Centred) style |= ES_CENTER;
  // The limit holds for what the user types or pastes, not for text set by code. With MaxLength 0
  // the edit control keeps its own default.
  if (makeWindow(parent, L"EDIT", style, Border ? WS_EX_CLIENTEDGE : 0) && MaxLength > 0)
    SendMessageW(hwnd_, EM_LIMITTEXT, MaxLength, 0);
}

// The reference is to caption_ itself, which the next edit replaces, so a caller that needs the
// old text must copy it.
const std::wstring& TextBox::text() { return caption_; }

int TextBox::selStart() const {
  DWORD start = 0, end = 0;
  // The positions are fetched through pointers because the message's return value packs each into
  // 16 bits. With characters 3 to 6 selected, start is 3 and end is 7, so selLength() gives 4.
  if (hwnd_) SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(start);
}

int TextBox::selLength() const {
  DWORD start = 0, end = 0;
  if (hwnd_) SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TextBox::setSelection(int start, int length) {
  // The message wants the end position, not a length: start 2 and length 3 send 2 and 5. Start 0
  // with length -1 sends 0 and -1, which selects everything.
  if (hwnd_) SendMessageW(hwnd_, EM_SETSEL, start, start + length);
}

void TextBox::reflectCommand(int code) {
  if (code != EN_CHANGE) return;
  int n = GetWindowTextLengthW(hwnd_);
  // One extra character takes the terminating NUL that GetWindowTextW writes; resize() drops it
  // again.
  std::wstring t(n + 1, L'\0');
  GetWindowTextW(hwnd_, t.data(), n + 1);
  t.resize(n);
  // A notification that brings no difference from caption_ raises no onChange.
  if (t == caption_) return;
  caption_ = std::move(t);
  if (onChange) onChange();
}

void ListBox::create(HWND parent) {
  // LBS_NOTIFY is what makes the list report choices and double clicks to reflectCommand().
  // LBS_NOINTEGRALHEIGHT keeps the design height instead of trimming it to whole rows.
  DWORD style = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  // With LBS_NODATA the list holds just a count of rows; reflectDrawItem() fetches each text from
  // source_ when the row is painted.
  if (source_) style |= LBS_OWNERDRAWFIXED | LBS_NODATA;
  if (!makeWindow(parent, L"LISTBOX", style, WS_EX_CLIENTEDGE)) return;
  SetWindowSubclass(hwnd_, &ListBox::mouseProc, 1, reinterpret_cast<DWORD_PTR>(this));
  if (source_) {
    // Rows as high as a list of texts has them in this font.
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    SendMessageW(hwnd_, LB_SETITEMHEIGHT, 0, tm.tmHeight);
    itemsChanged();
    return;
  }
  // hwnd_ is set by now, so addItems() fills the window, and pending_ is left empty.
  addItems(std::exchange(pending_, {}));
}

void ListBox::itemsChanged() {
  if (hwnd_ && source_) SendMessageW(hwnd_, LB_SETCOUNT, source_->size(), 0);
}

void ListBox::reflectDrawItem(const DRAWITEMSTRUCT& item) {
  // An item number of -1 means the list is empty and there is no row to draw.
  if (!source_ || item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = item.itemState & ODS_SELECTED;
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // The caller changes the texts before it tells the list, so a repaint in between may ask for a
  // row that is already gone. Such a row stays blank.
  if (item.itemID < source_->size()) {
    const std::wstring& text = (*source_)[item.itemID];
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT r = item.rcItem;
    r.left += 2;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  // The focus rectangle is drawn by inverting pixels, so it has to come after the background and
  // the text.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// Gives the new item's index in each of the three states. With source_ the caller has already
// appended the text, so five texts now mean index 4.
int ListBox::addItem(const std::wstring& text) {
  if (source_) {
    itemsChanged();
    return static_cast<int>(source_->size()) - 1;
  }
  if (!hwnd_) {
    pending_.push_back(text);
    return static_cast<int>(pending_.size()) - 1;
  }
  return static_cast<int>(SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void ListBox::addItems(const std::vector<std::wstring>& texts) {
  if (!hwnd_) {
    pending_.insert(pending_.end(), texts.begin(), texts.end());
    return;
  }
  // The list wants the room for the texts in bytes, terminators included: "ab" and "cde" need (3 +
  // 4) * 2 = 14.
  std::size_t bytes = 0;
  for (auto& text : texts) bytes += (text.size() + 1) * sizeof(wchar_t);
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(hwnd_, LB_INITSTORAGE, texts.size(), static_cast<LPARAM>(bytes));
  for (auto& text : texts) SendMessageW(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on paints nothing by itself, so the whole list is marked for painting.
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// The window answers a bad index with an error that is ignored here; the waiting items need the
// range check. With source_ this takes one row off the count, after the caller has removed the
// text.
void ListBox::removeItem(int index) {
  if (hwnd_) SendMessageW(hwnd_, LB_DELETESTRING, index, 0);
  else if (index >= 0 && index < static_cast<int>(pending_.size())) pending_.erase(pending_.begin() + index);
}

void ListBox::clear() {
  pending_.clear();
  if (hwnd_) SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
}

int ListBox::listCount() const {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LB_GETCOUNT, 0, 0)) : static_cast<int>(pending_.size());
}

// Reads from source_, the waiting items or the window, whichever holds the texts; an index out of
// range gives an empty string from each.
std::wstring ListBox::list(int index) const {
  if (source_) return index >= 0 && index < static_cast<int>(source_->size()) ? (*source_)[index] : L"";
  if (!hwnd_) return index >= 0 && index < static_cast<int>(pending_.size()) ? pending_[index] : L"";
  LRESULT n = SendMessageW(hwnd_, LB_GETTEXTLEN, index, 0);
  if (n == LB_ERR) return L"";
  std::wstring t(n + 1, L'\0');
  SendMessageW(hwnd_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(t.data()));
  t.resize(n);
  return t;
}

int ListBox::listIndex() const { return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)) : -1; }

void ListBox::setListIndex(int index) {
  // LB_SETCURSEL sends no LBN_SELCHANGE, so onClick does not run. Index -1 clears the choice.
  if (hwnd_) SendMessageW(hwnd_, LB_SETCURSEL, index, 0);
}

int ListBox::itemFromPoint(int x, int y) const {
  if (!hwnd_) return -1;
  LRESULT r = SendMessageW(hwnd_, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
  // The list names the nearest item, also for a point below the last one;
  // only a point inside that item's rectangle is on it.
  int index = LOWORD(r);
  RECT item;
  if (HIWORD(r) != 0 || index >= listCount() ||
      SendMessageW(hwnd_, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) == LB_ERR)
    return -1;
  // With three rows 16 pixels high and the list at its top, a point at y 60 names row 2, whose
  // rectangle ends at 48, so the answer is -1.
  return PtInRect(&item, POINT{x, y}) ? index : -1;
}

LRESULT CALLBACK ListBox::mouseProc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self) {
  LRESULT r = DefSubclassProc(h, m, w, l);
  auto* list = reinterpret_cast<ListBox*>(self);
  int button = 0;
  bool down = false;
  switch (m) {
    case WM_LBUTTONDOWN: button = 1, down = true; break;
    case WM_RBUTTONDOWN: button = 2, down = true; break;
    case WM_MBUTTONDOWN: button = 4, down = true; break;
    case WM_LBUTTONUP: button = 1; break;
    case WM_RBUTTONUP: button = 2; break;
    case WM_MBUTTONUP: button = 4; break;
    // The subclass must come off before the window is gone. This case returns without touching the
    // ListBox.
    case WM_NCDESTROY: RemoveWindowSubclass(h, &ListBox::mouseProc, 1); return r;
    default: return r;
  }
  // The coordinates are signed: a button let go 5 pixels left of the list gives -5, which a plain
  // LOWORD would turn into 65531.
  MouseEvent e{button, shiftState(), GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  auto& slot = down ? list->onMouseDown : list->onMouseUp;
  if (slot) slot(e);
  return r;
}

// The arrow keys change the selection too, so onClick also runs for them.
void ListBox::reflectCommand(int code) {
  if (code == LBN_SELCHANGE && onClick) onClick();
  if (code == LBN_DBLCLK && onDblClick) onDblClick();
}

void ComboBox::apply(const Props& p) {
  Control::apply(p);
  style_ = p.Style;
}

void ComboBox::create(HWND parent) {
  // The height of a drop-down combo box includes its list.
  DWORD style = WS_TABSTOP | WS_VSCROLL | (style_ == 2 ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL);
  int designHeight = height_;
  // Asks for at least 3000 twips, 200 pixels, to leave room for the open list. The design height
  // is put back before the result is tested, so height() is right even if the window could not be
  // made.
  height_ = std::max(height_, 3000);
  bool ok = makeWindow(parent, L"COMBOBOX", style);
  height_ = designHeight;
  if (!ok) return;
  for (auto& item : pending_) SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // From here on the window owns the items, and the other methods ask it instead.
  pending_.clear();
}

int ComboBox::addItem(const std::wstring& text) {
  if (!hwnd_) {
    pending_.push_back(text);
    return static_cast<int>(pending_.size()) - 1;
  }
  return static_cast<int>(SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void ComboBox::clear() {
  pending_.clear();
  if (hwnd_) SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
}

int ComboBox::listCount() const {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)) : static_cast<int>(pending_.size());
}

std::wstring ComboBox::list(int index) const {
  if (!hwnd_) return index >= 0 && index < static_cast<int>(pending_.size()) ? pending_[index] : L"";
  LRESULT n = SendMessageW(hwnd_, CB_GETLBTEXTLEN, index, 0);
  if (n == CB_ERR) return L"";
  std::wstring t(n + 1, L'\0');
  SendMessageW(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(t.data()));
  t.resize(n);
  return t;
}

int ComboBox::listIndex() const { return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)) : -1; }

void ComboBox::setListIndex(int index) {
  if (hwnd_) SendMessageW(hwnd_, CB_SETCURSEL, index, 0);
}

// Asks the window each time, since typing in the edit field does not update caption_ here.
std::wstring ComboBox::text() const {
  if (!hwnd_) return caption_;
  int n = GetWindowTextLengthW(hwnd_);
  std::wstring t(n + 1, L'\0');
  GetWindowTextW(hwnd_, t.data(), n + 1);
  t.resize(n);
  return t;
}

void ComboBox::reflectCommand(int code) {
  // Choosing from the list raises onChange and then onClick; typing raises just onChange.
  if ((code == CBN_SELCHANGE || code == CBN_EDITCHANGE) && onChange) onChange();
  if (code == CBN_SELCHANGE && onClick) onClick();
}

void ProgressBar::apply(const Props& p) {
  Control::apply(p);
  value_ = p.Value;
  min_ = p.Min;
  max_ = p.Max;
}

void ProgressBar::create(HWND parent) {
  if (!makeWindow(parent, PROGRESS_CLASSW, 0)) return;
  // The range goes first because the bar limits a position to its range: 300 of 500, sent while
  // the default 0 to 100 still held, would stop at 100.
  SendMessageW(hwnd_, PBM_SETRANGE32, min_, max_);
  SendMessageW(hwnd_, PBM_SETPOS, value_, 0);
  if (barColour_) SendMessageW(hwnd_, PBM_SETBARCOLOR, 0, resolveColour(*barColour_));
  if (state_ != 1) SendMessageW(hwnd_, PBM_SETSTATE, state_, 0);
}

void ProgressBar::setBarColour(Colour c) {
  barColour_ = c;
  if (hwnd_) SendMessageW(hwnd_, PBM_SETBARCOLOR, 0, resolveColour(c));
}

void ProgressBar::setState(int state) {
  state_ = state;
  if (hwnd_) SendMessageW(hwnd_, PBM_SETSTATE, state, 0);
}

void ProgressBar::setValue(int value) {
  value_ = value;
  if (hwnd_) SendMessageW(hwnd_, PBM_SETPOS, value_, 0);
}

void ProgressBar::setRange(int min, int max) {
  min_ = min, max_ = max;
  if (hwnd_) SendMessageW(hwnd_, PBM_SETRANGE32, min_, max_);
}

// Props has a Max of 100 unless the form sets it, so the member's own 10 counts only until this
// runs.
void Slider::apply(const Props& p) {
  Control::apply(p);
  value_ = p.Value;
  min_ = p.Min;
  max_ = p.Max;
}

void Slider::create(HWND parent) {
  if (!makeWindow(parent, TRACKBAR_CLASSW, WS_TABSTOP | TBS_AUTOTICKS)) return;
  // The range is set without redrawing; the position comes last, when its limits are known, and
  // draws the slider once.
  SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, min_);
  SendMessageW(hwnd_, TBM_SETRANGEMAX, FALSE, max_);
  SendMessageW(hwnd_, TBM_SETPOS, TRUE, value_);
}

int Slider::value() const { return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, TBM_GETPOS, 0, 0)) : value_; }

// value_ is stored as well as sent, so that reflectScroll() does not take a change made by code
// for one made by the user.
void Slider::setValue(int value) {
  value_ = value;
  if (hwnd_) SendMessageW(hwnd_, TBM_SETPOS, TRUE, value_);
}

void Slider::setRange(int min, int max) {
  min_ = min, max_ = max;
  if (!hwnd_) return;
  SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, min_);
  SendMessageW(hwnd_, TBM_SETRANGEMAX, TRUE, max_);
}

// A drag sends many scroll messages, the closing one with no new position. value() asks the window
// while value_ holds the last reported position, so going from 3 to 4 and letting go raises
// onChange once.
void Slider::reflectScroll(int code) {
  int v = value();
  if (v == value_) return;
  value_ = v;
  if (onChange) onChange();
}

}  // namespace forms
