#include "forms/CommonControls.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/Twips.h"
#include "forms/Form.h"
#include "forms/ShellFileInfo.h"

namespace forms {

ImageList::~ImageList() {
  forgetComposed();
  if (composeDc_) DeleteDC(composeDc_);
  if (list_) ImageList_Destroy(list_);
}

void ImageList::forgetComposed() {
  for (const Composed& c : composed_) DeleteObject(c.bitmap);
  composed_.clear();
}

void ImageList::drawOver(int index, HDC dc, int x, int y, COLORREF background) {
  if (!list_ || index < 0 || index >= ImageList_GetImageCount(list_)) return;
  if (!composeDc_) composeDc_ = CreateCompatibleDC(nullptr);
  auto it = std::find_if(composed_.begin(), composed_.end(),
                         [&](const Composed& c) { return c.index == index && c.background == background; });
  if (it == composed_.end()) {
    BITMAPINFO info = topDownInfo(width_, height_);
    void* bits = nullptr;
    HBITMAP bitmap = composeDc_ ? CreateDIBSection(composeDc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!bitmap) {
      ImageList_Draw(list_, index, dc, x, y, ILD_NORMAL);
      return;
    }
    HGDIOBJ old = SelectObject(composeDc_, bitmap);
    RECT all{0, 0, width_, height_};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(composeDc_, &all, brush);
    DeleteObject(brush);
    ImageList_Draw(list_, index, composeDc_, 0, 0, ILD_NORMAL);
    SelectObject(composeDc_, old);
    it = composed_.insert(composed_.end(), {index, background, bitmap});
  }
  HGDIOBJ old = SelectObject(composeDc_, it->bitmap);
  BitBlt(dc, x, y, width_, height_, composeDc_, 0, 0, SRCCOPY);
  SelectObject(composeDc_, old);
}

HIMAGELIST ImageList::handle() {
  if (!list_) list_ = ImageList_Create(width_, height_, ILC_COLOR32 | ILC_MASK, 8, 8);
  return list_;
}

int ImageList::add(HICON icon) {
  forgetComposed();
  return icon ? ImageList_AddIcon(handle(), icon) : -1;
}

namespace {

// The picture at another size. An icon's colours are averaged over the
// opaque pixels each new pixel covers, and the new pixel is opaque when at
// least half of them are; a bitmap takes the nearest pixel, so that its
// light grey stays exact where it marks what is not drawn.
PictureData resized(const PictureData& picture, int width, int height) {
  PictureData out;
  out.type = picture.type;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  const bool icon = !picture.opaque.empty();
  if (icon) out.opaque.resize(out.pixels.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      const int x0 = x * picture.width / width, x1 = std::max(x0 + 1, (x + 1) * picture.width / width);
      const int y0 = y * picture.height / height, y1 = std::max(y0 + 1, (y + 1) * picture.height / height);
      if (!icon) {
        out.pixels[at] = picture.pixels[static_cast<std::size_t>(y0) * picture.width + x0];
        continue;
      }
      unsigned r = 0, g = 0, b = 0, shown = 0, all = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx, ++all) {
          const std::size_t i = static_cast<std::size_t>(sy) * picture.width + sx;
          if (!picture.opaque[i]) continue;
          ++shown;
          r += (picture.pixels[i] >> 16) & 0xFF, g += (picture.pixels[i] >> 8) & 0xFF, b += picture.pixels[i] & 0xFF;
        }
      if (shown * 2 < all || shown == 0) continue;
      out.opaque[at] = 1;
      out.pixels[at] = ((r / shown) << 16) | ((g / shown) << 8) | (b / shown);
    }
  return out;
}

// A monochrome mask of an icon's pixels: set where the icon shows what
// lies below.
HBITMAP iconMask(const PictureData& icon) {
  const int stride = (icon.width + 15) / 16 * 2;  // rows of whole words
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * icon.height, 0);
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x)
      if (!icon.opaque[static_cast<std::size_t>(y) * icon.width + x])
        bits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  return CreateBitmap(icon.width, icon.height, 1, 1, bits.data());
}

}  // namespace

int ImageList::add(const PictureData& picture) {
  if (picture.width <= 0 || picture.height <= 0) return -1;
  // A picture of another size is fitted to the list's, so that it shows
  // whole instead of being cut into several pictures of the list's width.
  const PictureData fitted =
      picture.width == width_ && picture.height == height_ ? picture : resized(picture, width_, height_);
  HBITMAP bitmap = makeBitmap(fitted);
  if (!bitmap) return -1;
  forgetComposed();
  int index = -1;
  if (fitted.opaque.empty()) {
    index = ImageList_AddMasked(handle(), bitmap, RGB(192, 192, 192));
  } else if (HBITMAP mask = iconMask(fitted)) {
    index = ImageList_Add(handle(), bitmap, mask);
    DeleteObject(mask);
  }
  DeleteObject(bitmap);
  return index;
}

int ImageList::addFileIcon(const std::wstring& path, bool small) {
  HICON icon = shellFileIcon(path, {.small = small});
  if (!icon) return -1;
  int index = add(icon);
  DestroyIcon(icon);
  return index;
}

void ImageList::clear() {
  forgetComposed();
  if (list_) ImageList_RemoveAll(list_);
}

int ImageList::count() const { return list_ ? ImageList_GetImageCount(list_) : 0; }

void ListView::create(HWND parent) {
  if (!makeWindow(parent, WC_LISTVIEWW,
                  WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | (MultiSelect ? 0 : LVS_SINGLESEL) |
                      (ColumnHeaders ? 0 : LVS_NOCOLUMNHEADER) | (OwnerData ? LVS_OWNERDATA : 0),
                  WS_EX_CLIENTEDGE))
    return;
  DWORD ex = (CheckBoxes ? LVS_EX_CHECKBOXES : 0) | (FullRowSelect ? LVS_EX_FULLROWSELECT : 0) |
             (GridLines ? LVS_EX_GRIDLINES : 0);
  SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
  if (SmallIcons) SendMessageW(hwnd_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(SmallIcons->handle()));
  if (OwnerData) {
    // The control keeps only which rows are selected; checks and dimming
    // come from the rows.
    SendMessageW(hwnd_, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK | LVIS_CUT, 0);
    baseProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListView::ownerDataProc)));
    header_ = nullptr;
    headerBaseProc_ = nullptr;
    rowsShown_ = 0;
    showRowCount();
  }
  auto columns = std::move(columns_);
  columns_.clear();
  for (auto& c : columns) addColumn(c.text, c.width, c.alignment);
}

void ListView::showRowCount() {
  if (!OwnerData || !hwnd_ || rowsShown_ == static_cast<int>(rows_.size())) return;
  rowsShown_ = static_cast<int>(rows_.size());
  SendMessageW(hwnd_, LVM_SETITEMCOUNT, rowsShown_, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
}

void ListView::applyHeld() {
  const int select = std::exchange(pendingSelect_, -1), show = std::exchange(pendingShow_, -1);
  const bool changed = std::exchange(changedWhileHeld_, false);
  if (!hwnd_) return;
  const int rows = static_cast<int>(rows_.size());
  auto selectAndShow = [&] {
    if (select >= 0 && select < rows) {
      LVITEMW item{};
      item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      item.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageW(hwnd_, LVM_SETITEMSTATE, select, reinterpret_cast<LPARAM>(&item));
    }
    if (show >= 0 && show < rows) SendMessageW(hwnd_, LVM_ENSUREVISIBLE, show, FALSE);
  };
  if (!IsWindowVisible(hwnd_)) {
    showRowCount();
    selectAndShow();
    return;
  }
  if (rowsShown_ == rows && select < 0) {
    // Nothing new to tell the control: a row to show that is in view
    // already leaves the list as it is.
    const int top = static_cast<int>(SendMessageW(hwnd_, LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(SendMessageW(hwnd_, LVM_GETCOUNTPERPAGE, 0, 0));
    if (show < 0 || (show >= top && show < top + page)) {
      if (changed) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
      return;
    }
  }
  const Quiet quiet = beginQuiet();
  showRowCount();
  selectAndShow();
  endQuiet(quiet);
  // Rows removed under the hold changed the frame before it was noted.
  if (changed)
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
  else
    drawAfterQuiet(quiet);
}

namespace {

constexpr int kBars[2] = {SB_HORZ, SB_VERT};
constexpr LONG_PTR kBarStyles[2] = {WS_HSCROLL, WS_VSCROLL};

SCROLLINFO scrollBar(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
  if (!GetScrollInfo(hwnd, bar, &info)) info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS};
  return info;
}

bool sameBar(const SCROLLINFO& a, const SCROLLINFO& b) {
  return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos;
}

// Where a child window lies in its parent's client area.
RECT placeIn(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

// A shown list redraws its scroll bars at once for each new count, and
// copies what is on the screen for each scroll or removed row: under Wine
// each is a trip to the display that costs more than drawing the list.
// It is told of such changes while it is marked hidden, and then drawn
// once, with the rest of the window.
ListView::Quiet ListView::beginQuiet() {
  Quiet quiet;
  if (!IsWindowVisible(hwnd_)) return quiet;
  quiet.wasShown = true;
  quiet.style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  for (int i = 0; i < 2; ++i) quiet.bars[i] = scrollBar(hwnd_, kBars[i]);
  quiet.header = headerPlace();
  quiet_ = true;
  SetWindowLongPtrW(hwnd_, GWL_STYLE, quiet.style & ~WS_VISIBLE);
  return quiet;
}

void ListView::endQuiet(const Quiet& quiet) {
  if (!quiet.wasShown) return;
  // The control may have given itself scroll bars meanwhile: only the
  // visibility is put back.
  SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | WS_VISIBLE);
  quiet_ = false;
}

// Under Wine's themes each scroll bar drawn costs several milliseconds, as
// much as the rows: a bar that shows what it showed before the changes is
// not drawn again, and one that moved is drawn on its own.
//
// The header draws itself when its headings change; of what the rows'
// changes do to it, only a new size or place needs drawing. Drawn whole
// with the rows it cost as much again as they did.
void ListView::drawAfterQuiet(const Quiet& quiet) {
  if (!quiet.wasShown) return;
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
  const RECT header = headerPlace();
  if (header_ && !EqualRect(&header, &quiet.header)) {
    RECT changed{0, 0, header.right - header.left, header.bottom - header.top};
    // Wider or narrower only: what lies right of the last heading.
    const int last = static_cast<int>(SendMessageW(header_, HDM_GETITEMCOUNT, 0, 0)) - 1;
    RECT item{};
    const bool resizedOnly =
        header.left == quiet.header.left && header.top == quiet.header.top && header.bottom == quiet.header.bottom;
    if (resizedOnly && last >= 0 && SendMessageW(header_, HDM_GETITEMRECT, last, reinterpret_cast<LPARAM>(&item))) {
      const LONG narrower = std::min(header.right, quiet.header.right) - header.left;
      changed.left = std::max(0L, std::min(item.right, narrower) - 2);
    }
    InvalidateRect(header_, &changed, TRUE);
  }
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  if ((style & (WS_HSCROLL | WS_VSCROLL)) != (quiet.style & (WS_HSCROLL | WS_VSCROLL))) {
    // A bar came or went: the whole frame is drawn anew.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    return;
  }
  for (int i = 0; i < 2; ++i) {
    if (!(style & kBarStyles[i])) continue;
    SCROLLINFO now = scrollBar(hwnd_, kBars[i]);
    if (sameBar(now, quiet.bars[i])) continue;
    // The bar holds its new place already and draws only for a change:
    // it is given its old place and then the new one, drawn.
    SCROLLINFO before = quiet.bars[i];
    SetScrollInfo(hwnd_, kBars[i], &before, FALSE);
    SetScrollInfo(hwnd_, kBars[i], &now, TRUE);
  }
}

RECT ListView::headerPlace() const {
  if (!header_ || !(GetWindowLongPtrW(header_, GWL_STYLE) & WS_VISIBLE)) return {};
  return placeIn(hwnd_, header_);
}

void ListView::redrawRow(int index) {
  if (!hwnd_ || index < 0 || index >= rowsShown_) return;
  if (updateDepth_ > 0) {
    changedWhileHeld_ = true;
    return;
  }
  SendMessageW(hwnd_, LVM_REDRAWITEMS, index, index);
}

void ListView::fillDisplayInfo(LVITEMW& item) const {
  if (item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= rows_.size()) return;
  const Row& row = rows_[item.iItem];
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    const std::wstring_view text = rowText(item.iItem, item.iSubItem);
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::copy_n(text.data(), n, item.pszText);
    item.pszText[n] = L'\0';
  }
  if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0) item.iImage = row.image;
  if (item.mask & LVIF_STATE) {
    UINT state = item.state & ~(LVIS_STATEIMAGEMASK | LVIS_CUT);
    if (CheckBoxes) state |= INDEXTOSTATEIMAGEMASK(row.checked ? 2 : 1);
    if (row.ghosted) state |= LVIS_CUT;
    item.state = state;
  }
}

std::wstring_view ListView::rowText(int index, int column) const {
  if (index < 0 || static_cast<std::size_t>(index) >= rows_.size() || column < 0) return {};
  const Row& row = rows_[index];
  const bool held = column >= 32 || ((row.held >> column) & 1);
  if (held || !RowText)
    return static_cast<std::size_t>(column) < row.texts.size() ? std::wstring_view(row.texts[column])
                                                                : std::wstring_view();
  return RowText(index, column);
}

// Typing in the list goes to the next row whose first column starts with
// what was typed, as in a list that holds its rows itself.
int ListView::findRow(const LVFINDINFOW& find, int start) const {
  if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.psz || rows_.empty()) return -1;
  const std::wstring wanted = find.psz;
  const bool whole = !(find.flags & LVFI_PARTIAL);
  const int n = static_cast<int>(rows_.size());
  start = start < 0 || start >= n ? 0 : start;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    if (k > 0 && i == start) break;
    if (!(find.flags & LVFI_WRAP) && i < start) break;
    const std::wstring_view text = rowText(i, 0);
    if (text.empty() || text.size() < wanted.size() || (whole && text.size() != wanted.size())) continue;
    if (CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.data(), static_cast<int>(wanted.size()),
                       wanted.c_str(), static_cast<int>(wanted.size())) == CSTR_EQUAL)
      return i;
  }
  return -1;
}

void ListView::toggleCheck(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return;
  rows_[index].checked = !rows_[index].checked;
  redrawRow(index);
  if (onItemCheck) onItemCheck(index);
}

ListView::~ListView() {
  // The window outlives the members its procedure uses by a moment.
  if (header_ && headerBaseProc_ &&
      GetWindowLongPtrW(header_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ListView::headerProc))
    SetWindowLongPtrW(header_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(headerBaseProc_));
  if (hwnd_ && baseProc_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(baseProc_));
}

namespace {

bool beginningBufferedPaint = false;

// Under Wine drawing on the screen costs far more than drawing in memory: a
// list of a dozen rows took 6-7 ms to paint there, and 2-3 ms drawn in the
// back buffer first. `base`, the control's own procedure, draws the area to
// paint there, background and all, and the area is copied to the screen:
// nothing is erased on the screen before the rows come either.
void paintThroughBackBuffer(HWND window, WNDPROC base) {
  PAINTSTRUCT ps;
  beginningBufferedPaint = true;  // the background is drawn in the buffer
  HDC dc = BeginPaint(window, &ps);
  beginningBufferedPaint = false;
  if (!dc) return;
  const RECT area = ps.rcPaint;
  const int w = area.right - area.left, h = area.bottom - area.top;
  // Child windows (a list's header) draw themselves, and before the
  // control: it would have them drawn while the buffer is taken. Should a
  // paint come inside another all the same, it draws on the screen. What
  // the control draws is not copied over them.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    UpdateWindow(child);
    const RECT r = placeIn(window, child);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  static bool bufferTaken = false;
  HDC mem = w > 0 && h > 0 && !bufferTaken ? backBuffer(w, h) : nullptr;
  if (!mem) {
    if (w > 0 && h > 0)
      CallWindowProcW(base, window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    EndPaint(window, &ps);
    return;
  }
  bufferTaken = true;
  // The buffer's corner stands for the area's; the control draws in client
  // coordinates, and only what lies in the area.
  const int saved = SaveDC(mem);
  SetViewportOrgEx(mem, -area.left, -area.top, nullptr);
  HRGN clip = CreateRectRgn(0, 0, w, h);
  SelectClipRgn(mem, clip);
  DeleteObject(clip);
  CallWindowProcW(base, window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT | PRF_ERASEBKGND);
  BitBlt(dc, area.left, area.top, w, h, mem, area.left, area.top, SRCCOPY);
  RestoreDC(mem, saved);
  bufferTaken = false;
  EndPaint(window, &ps);
}

// The paint messages of a control that paints through the back buffer.
bool bufferedPaintMessage(HWND window, WNDPROC base, UINT m, WPARAM w, LRESULT& result) {
  switch (m) {
    case WM_PAINT:
      if (w) return false;  // drawing on a device context it was given
      paintThroughBackBuffer(window, base);
      result = 0;
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return beginningBufferedPaint;
  }
  return false;
}

}  // namespace

LRESULT CALLBACK ListView::headerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  auto* list = static_cast<ListView*>(Control::fromWindow(GetParent(h)));
  if (!list || list->header_ != h || !list->headerBaseProc_) return DefWindowProcW(h, m, w, l);
  LRESULT result = 0;
  if (bufferedPaintMessage(h, list->headerBaseProc_, m, w, result)) return result;
  return CallWindowProcW(list->headerBaseProc_, h, m, w, l);
}

void ListView::bufferHeader() {
  if (header_ || !OwnerData || !hwnd_) return;
  header_ = reinterpret_cast<HWND>(SendMessageW(hwnd_, LVM_GETHEADER, 0, 0));
  if (header_)
    headerBaseProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(header_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListView::headerProc)));
}

LRESULT CALLBACK ListView::ownerDataProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  auto* list = static_cast<ListView*>(Control::fromWindow(h));
  if (!list || !list->baseProc_) return DefWindowProcW(h, m, w, l);
  LRESULT result = 0;
  if (list->ownerDataMessage(m, w, l, result)) return result;
  if (bufferedPaintMessage(h, list->baseProc_, m, w, result)) return result;
  return CallWindowProcW(list->baseProc_, h, m, w, l);
}

bool ListView::ownerDataMessage(UINT m, WPARAM w, LPARAM l, LRESULT& result) {
  switch (m) {
    case WM_STYLECHANGING:
    case WM_STYLECHANGED: {
      // The list is marked hidden for a moment while it is told of new
      // rows (applyHeld); it need not hear of that, but of every other
      // change (its scroll bars coming and going).
      const auto* change = reinterpret_cast<const STYLESTRUCT*>(l);
      return quiet_ && static_cast<int>(w) == GWL_STYLE && change &&
             (change->styleOld ^ change->styleNew) == WS_VISIBLE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The control leaves the checks of an owner-data list to the list.
      if (!CheckBoxes) return false;
      LVHITTESTINFO hit{};
      hit.pt = {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
      if (SendMessageW(hwnd_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) < 0 || hit.iItem < 0 ||
          !(hit.flags & LVHT_ONITEMSTATEICON))
        return false;
      SetFocus(hwnd_);
      toggleCheck(hit.iItem);
      return true;
    }
    case WM_KEYDOWN: {
      if (!CheckBoxes || w != VK_SPACE) return false;
      // The focused row changes, and every selected row takes its new state.
      const int focused = static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
      if (focused >= 0 && static_cast<std::size_t>(focused) < rows_.size()) {
        toggleCheck(focused);
        const bool on = rows_[focused].checked;
        for (int i = static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
             i >= 0 && static_cast<std::size_t>(i) < rows_.size();
             i = static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, i, LVNI_SELECTED)))
          if (i != focused && rows_[i].checked != on) toggleCheck(i);
      }
      if (onKeyDown) onKeyDown(VK_SPACE);
      return true;
    }
    case WM_CHAR:
      return CheckBoxes && w == L' ';
    case LVM_SETITEMSTATE: {
      // A check set from outside (an automation or accessibility tool)
      // counts as the user's, as in a list that holds its own rows; the
      // rest of the state is the control's.
      auto* item = reinterpret_cast<LVITEMW*>(l);
      if (!CheckBoxes || !item || !(item->stateMask & LVIS_STATEIMAGEMASK)) return false;
      const UINT image = (item->state & LVIS_STATEIMAGEMASK) >> 12;
      if (image == 1 || image == 2) {
        const int n = static_cast<int>(rows_.size());
        const int index = static_cast<int>(w);
        for (int i = index == -1 ? 0 : index; i >= 0 && i < n && (index == -1 || i == index); ++i)
          if (rows_[i].checked != (image == 2)) toggleCheck(i);
      }
      result = TRUE;
      if (item->stateMask & ~LVIS_STATEIMAGEMASK) {
        LVITEMW rest = *item;
        rest.stateMask &= ~LVIS_STATEIMAGEMASK;
        result = CallWindowProcW(baseProc_, hwnd_, m, w, reinterpret_cast<LPARAM>(&rest));
      }
      return true;
    }
  }
  return false;
}

void ListView::addColumn(const std::wstring& text, int widthTwips, int alignment) {
  columns_.push_back({text, widthTwips, alignment});
  if (!hwnd_) return;
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  col.fmt = alignment == 1 ? LVCFMT_RIGHT : alignment == 2 ? LVCFMT_CENTER : LVCFMT_LEFT;
  col.cx = std::max(Twips::toPixels(widthTwips), headingWidth(text));
  col.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(hwnd_, LVM_INSERTCOLUMNW, columns_.size() - 1, reinterpret_cast<LPARAM>(&col));
  bufferHeader();  // the control makes its header with the first column
}

void ListView::setColumnText(int column, const std::wstring& text) {
  if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return;
  columns_[column].text = text;
  if (!hwnd_) return;
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT;
  col.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(hwnd_, LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&col));
  int wanted = headingWidth(text);
  if (SendMessageW(hwnd_, LVM_GETCOLUMNWIDTH, column, 0) < wanted) SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, column, wanted);
}

int ListView::columnWidth(int column) const {
  if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return 0;
  if (!hwnd_) return columns_[column].width;
  return Twips::fromPixels(static_cast<int>(SendMessageW(hwnd_, LVM_GETCOLUMNWIDTH, column, 0)));
}

void ListView::setColumnWidth(int column, int widthTwips) {
  if (column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return;
  columns_[column].width = widthTwips;
  if (hwnd_) SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, column, Twips::toPixels(widthTwips));
}

int ListView::headingWidth(const std::wstring& heading) const {
  if (!hwnd_ || heading.empty()) return 0;
  // The header leaves a margin of three edges on either side of its text.
  int text = static_cast<int>(SendMessageW(hwnd_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(heading.c_str())));
  return text + 2 * GetSystemMetrics(SM_CXEDGE) + 12;
}

int ListView::addItem(const std::wstring& text, int image) {
  if (OwnerData) return addRow({text}, image);
  if (!hwnd_) return -1;
  LVITEMW item{};
  item.mask = LVIF_TEXT | (image != -1 ? LVIF_IMAGE : 0);
  item.iItem = count();
  item.iImage = image == kNoPicture ? I_IMAGENONE : image;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  filling_ = true;
  int index = static_cast<int>(SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  filling_ = false;
  return index;
}

int ListView::appendRow(Row row, int image) {
  row.image = image == kNoPicture ? I_IMAGENONE : image == -1 ? 0 : image;
  rows_.push_back(std::move(row));
  if (updateDepth_ == 0) showRowCount();
  return static_cast<int>(rows_.size()) - 1;
}

int ListView::addRowFromSource(int image) {
  if (!OwnerData) return -1;
  Row row;
  row.held = 0;
  return appendRow(std::move(row), image);
}

int ListView::addRow(std::vector<std::wstring> texts, int image) {
  if (texts.empty()) texts.emplace_back();
  if (OwnerData) {
    Row row;
    row.texts = std::move(texts);
    return appendRow(std::move(row), image);
  }
  const int row = addItem(texts[0], image);
  for (std::size_t c = 1; c < texts.size() && row >= 0; ++c) setSubItem(row, static_cast<int>(c), texts[c]);
  return row;
}

void ListView::setSubItem(int index, int column, const std::wstring& text) {
  if (OwnerData) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size() || column < 0) return;
    Row& row = rows_[index];
    if (row.texts.size() <= static_cast<std::size_t>(column)) row.texts.resize(column + 1);
    row.texts[column] = text;
    if (column < 32) row.held |= std::uint32_t{1} << column;
    redrawRow(index);
    return;
  }
  if (!hwnd_) return;
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(hwnd_, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
}

std::wstring ListView::itemText(int index, int column) const {
  if (OwnerData) {
    return std::wstring(rowText(index, column));
  }
  if (!hwnd_) return L"";
  // The list copies what fits and says how much it copied: a text that
  // filled the buffer may have been cut, so the buffer grows until it did not.
  std::wstring buffer(1024, L'\0');
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    auto n = static_cast<std::size_t>(SendMessageW(hwnd_, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item)));
    if (n + 1 < buffer.size() || buffer.size() >= (std::size_t{1} << 24)) {
      buffer.resize(std::min(n, buffer.size()));
      return buffer;
    }
    buffer.assign(buffer.size() * 2, L'\0');
  }
}

void ListView::removeItem(int index) {
  // The colours of the rows below move up with their rows.
  if (index >= 0 && static_cast<std::size_t>(index) < itemColours_.size())
    itemColours_.erase(itemColours_.begin() + index);
  if (OwnerData) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return;
    if (!hwnd_) {
      rows_.erase(rows_.begin() + index);
      return;
    }
    const Quiet quiet = beginQuiet();
    showRowCount();
    rows_.erase(rows_.begin() + index);
    // The control moves the selection of the rows below up with them.
    SendMessageW(hwnd_, LVM_DELETEITEM, index, 0);
    rowsShown_ = static_cast<int>(rows_.size());
    if (SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0) != rowsShown_)
      SendMessageW(hwnd_, LVM_SETITEMCOUNT, rowsShown_, LVSICF_NOSCROLL);
    endQuiet(quiet);
    if (updateDepth_ > 0)
      changedWhileHeld_ = true;
    else
      drawAfterQuiet(quiet);
    return;
  }
  if (hwnd_) SendMessageW(hwnd_, LVM_DELETEITEM, index, 0);
}

void ListView::clear() {
  itemColours_.clear();
  widest_.clear();
  rows_.clear();
  rowsShown_ = 0;
  if (hwnd_) SendMessageW(hwnd_, LVM_DELETEALLITEMS, 0, 0);
}

int ListView::count() const {
  if (OwnerData) return static_cast<int>(rows_.size());
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

bool ListView::checked(int index) const {
  if (OwnerData) return index >= 0 && static_cast<std::size_t>(index) < rows_.size() && rows_[index].checked;
  if (!hwnd_) return false;
  auto state = SendMessageW(hwnd_, LVM_GETITEMSTATE, index, LVIS_STATEIMAGEMASK);
  return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void ListView::setChecked(int index, bool on) {
  if (OwnerData) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size() || rows_[index].checked == on) return;
    rows_[index].checked = on;
    redrawRow(index);
    return;
  }
  if (!hwnd_) return;
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
  filling_ = true;
  SendMessageW(hwnd_, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
  filling_ = false;
}

int ListView::selectedIndex() const {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, -1, LVNI_SELECTED)) : -1;
}

int ListView::selectedCount() const {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, LVM_GETSELECTEDCOUNT, 0, 0)) : 0;
}

bool ListView::selected(int index) const {
  if (OwnerData && index >= rowsShown_) return false;
  return hwnd_ && (SendMessageW(hwnd_, LVM_GETITEMSTATE, index, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

void ListView::setSelectedIndex(int index) {
  if (OwnerData) {
    pendingSelect_ = pendingShow_ = index;
    if (updateDepth_ == 0) applyHeld();
    return;
  }
  if (!hwnd_) return;
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(hwnd_, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
  SendMessageW(hwnd_, LVM_ENSUREVISIBLE, index, FALSE);
}

void ListView::clearSelection() {
  if (!hwnd_) return;
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

void ListView::ensureVisible(int index) {
  if (OwnerData) {
    pendingShow_ = index;
    if (updateDepth_ == 0) applyHeld();
    return;
  }
  if (hwnd_ && index >= 0) SendMessageW(hwnd_, LVM_ENSUREVISIBLE, index, FALSE);
}

void ListView::autoSizeColumns(int column) {
  if (!hwnd_) return;
  const int columns = static_cast<int>(columns_.size());
  int first = column < 0 ? 0 : column;
  int last = column < 0 ? columns - 1 : column;
  // A fit measures a column by setting its width, and each width set
  // repaints much of the list. On a list that is shown those steps are not
  // drawn: the list is drawn anew only when a width ends up changed, and a
  // fit that leaves every width as it was (a row added that is no wider
  // than the others) leaves what was waiting to be drawn, the new row.
  // Under a hold of the caller's, the hold keeps the steps from the screen.
  const bool shown = (updateDepth_ == 0 || OwnerData) && IsWindowVisible(hwnd_) != FALSE;
  if (OwnerData) startMeasuring();
  HRGN waiting = nullptr;
  bool anyWaiting = false;
  if (shown) {
    waiting = CreateRectRgn(0, 0, 0, 0);
    anyWaiting = GetUpdateRgn(hwnd_, waiting, FALSE) > NULLREGION;
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  }
  auto width = [this](int c) { return static_cast<int>(SendMessageW(hwnd_, LVM_GETCOLUMNWIDTH, c, 0)); };
  bool changed = false;
  for (int c = first; c <= last; ++c) {
    const int before = width(c);
    if (OwnerData) {
      // The control would ask for every row's text and measure it; the
      // rows are measured here from a table of character widths instead.
      const int widest = widestText(c, 0);
      if (static_cast<std::size_t>(c) < widest_.size()) widest_[c] = std::max(widest_[c], widest);
      SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, c, widest + cellPadding(c));
    } else {
      SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, c, LVSCW_AUTOSIZE);
    }
    // The heading must stay readable above short contents too.
    if (c < columns) {
      int wanted = headingWidth(columns_[c].text);
      if (width(c) < wanted) SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, c, wanted);
    }
    if (LastColumnFills && c == columns - 1) {
      RECT client;
      GetClientRect(hwnd_, &client);
      int room = client.right;
      for (int k = 0; k < c; ++k) room -= width(k);
      if (width(c) < room) SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, c, room);
    }
    changed = changed || width(c) != before;
  }
  if (shown) {
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    if (!changed) {
      // Turning drawing back on may have marked the whole list.
      ValidateRect(hwnd_, nullptr);
      if (anyWaiting) InvalidateRgn(hwnd_, waiting, TRUE);
    }
    DeleteObject(waiting);
  }
  if (changed) InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::autoSizeColumnsForNewRows(int firstNew) {
  if (!hwnd_) return;
  const int columns = static_cast<int>(columns_.size());
  const int rows = count();
  if (widest_.size() < columns_.size()) widest_.resize(columns_.size(), 0);
  startMeasuring();
  for (int c = 0; c < columns; ++c) {
    const int widest = widestText(c, firstNew);
    // The first rows after a clear always fit, so that a column narrowed
    // to an earlier, wider list's contents follows the new ones.
    if (widest > widest_[c] || (firstNew <= 0 && rows > 0)) {
      widest_[c] = std::max(widest_[c], widest);
      autoSizeColumns(c);
    }
  }
}

int ListView::widestText(int column, int first) {
  int widest = 0;
  if (OwnerData) {
    for (int i = std::max(first, 0), n = static_cast<int>(rows_.size()); i < n; ++i)
      widest = std::max(widest, textWidth(rowText(i, column)));
    return widest;
  }
  for (int i = std::max(first, 0), n = count(); i < n; ++i) widest = std::max(widest, textWidth(itemText(i, column)));
  return widest;
}

void ListView::startMeasuring() {
  // Asked once for a whole fit: a message to the list costs more than
  // measuring a text from the table.
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
  if (font != measuredFont_ || charWidths_.empty()) {
    measuredFont_ = font;
    charWidths_.assign(0x10000, kUnknownWidth);
  }
}

int ListView::textWidth(std::wstring_view text) {
  if (charWidths_.empty()) startMeasuring();
  const HFONT font = measuredFont_;
  constexpr std::uint16_t kUnknown = kUnknownWidth;
  HDC dc = nullptr;
  HGDIOBJ old = nullptr;
  int widest = 0, line = 0;
  for (wchar_t ch : text) {
    if (ch == L'\r' || ch == L'\n') {
      widest = std::max(widest, line);
      line = 0;
      continue;
    }
    std::uint16_t& w = charWidths_[static_cast<std::uint16_t>(ch)];
    if (w == kUnknown) {
      if (!dc) {
        dc = GetDC(hwnd_);
        old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
      }
      SIZE size{};
      GetTextExtentPoint32W(dc, &ch, 1, &size);
      w = static_cast<std::uint16_t>(std::clamp<LONG>(size.cx, 0, kUnknown - 1));
    }
    line += w;
  }
  if (dc) {
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
  }
  return std::max(widest, line);
}

int ListView::cellPadding(int column) const {
  // The margins the list leaves on either side of a cell's text, and in
  // the first column its check box and picture.
  int padding = 12;
  if (column != 0) return padding;
  int w = 0, h = 0;
  if (SmallIcons && SmallIcons->count() > 0 && ImageList_GetIconSize(SmallIcons->handle(), &w, &h)) padding += w + 4;
  if (auto state = reinterpret_cast<HIMAGELIST>(SendMessageW(hwnd_, LVM_GETIMAGELIST, LVSIL_STATE, 0));
      state && ImageList_GetIconSize(state, &w, &h))
    padding += w + 4;
  return padding;
}

void ListView::beginUpdate() {
  // An owner-data list takes rows without drawing anything: what is held
  // is only telling the control of them. Turning its drawing off and on
  // would cost a hidden list a trip to the display each time (the default
  // handling shows it).
  if (updateDepth_++ > 0 || !hwnd_ || OwnerData) return;
  // A hidden list is held too: without the hold each row added costs it
  // a scroll and an invalidation, and more the longer the list is.
  heldHidden_ = (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) == 0;
  SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
}

void ListView::endUpdate() {
  if (updateDepth_ == 0 || --updateDepth_ > 0 || !hwnd_) return;
  if (OwnerData) return applyHeld();
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  // Turning drawing back on marks a window visible in the default
  // handling: a list that was hidden stays hidden.
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  if (heldHidden_ && (style & WS_VISIBLE)) SetWindowLongPtrW(hwnd_, GWL_STYLE, style & ~WS_VISIBLE);
  if (!heldHidden_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::setColumnForeColor(int column, Colour colour) {
  if (column < 0) return;
  if (columnColours_.size() <= static_cast<std::size_t>(column)) columnColours_.resize(column + 1);
  columnColours_[column] = colour;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListView::setItemForeColor(int index, Colour colour) {
  if (index < 0) return;
  if (itemColours_.size() <= static_cast<std::size_t>(index)) itemColours_.resize(index + 1);
  itemColours_[index] = colour;
  if (hwnd_) SendMessageW(hwnd_, LVM_REDRAWITEMS, index, index);
}

void ListView::setItemGhosted(int index, bool ghosted) {
  if (OwnerData) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return;
    rows_[index].ghosted = ghosted;
    redrawRow(index);
    return;
  }
  if (!hwnd_) return;
  LVITEMW item{};
  item.stateMask = LVIS_CUT;
  item.state = ghosted ? LVIS_CUT : 0;
  SendMessageW(hwnd_, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
}

bool ListView::itemGhosted(int index) const {
  if (OwnerData) return index >= 0 && static_cast<std::size_t>(index) < rows_.size() && rows_[index].ghosted;
  return hwnd_ && (SendMessageW(hwnd_, LVM_GETITEMSTATE, index, LVIS_CUT) & LVIS_CUT);
}

int ListView::itemImage(int index) const {
  if (OwnerData) return index >= 0 && static_cast<std::size_t>(index) < rows_.size() ? rows_[index].image : -1;
  if (!hwnd_) return -1;
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = index;
  if (!SendMessageW(hwnd_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return item.iImage;
}

namespace {
void changeStyle(HWND hwnd, int which, LONG_PTR bits, bool on) {
  if (!hwnd) return;
  LONG_PTR style = GetWindowLongPtrW(hwnd, which);
  SetWindowLongPtrW(hwnd, which, on ? (style | bits) : (style & ~bits));
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(hwnd, nullptr, TRUE);
}
}  // namespace

void ListView::setColumnHeaders(bool shown) { changeStyle(hwnd_, GWL_STYLE, LVS_NOCOLUMNHEADER, !shown); }

void ListView::setBorder(bool fixedSingle) { changeStyle(hwnd_, GWL_STYLE, WS_BORDER, fixedSingle); }

void ListView::setFlat(bool flat) { changeStyle(hwnd_, GWL_EXSTYLE, WS_EX_CLIENTEDGE, !flat); }

void ListView::dimGhostedPicture(NMLVCUSTOMDRAW& draw) {
  const int index = static_cast<int>(draw.nmcd.dwItemSpec);
  if (!SmallIcons || selected(index)) return;
  const int image = itemImage(index);
  if (image < 0) return;
  RECT icon{};
  icon.left = LVIR_ICON;
  if (!SendMessageW(hwnd_, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&icon))) return;
  COLORREF back = static_cast<COLORREF>(SendMessageW(hwnd_, LVM_GETBKCOLOR, 0, 0));
  if (back == CLR_NONE) back = GetSysColor(COLOR_WINDOW);
  int w = 0, h = 0;
  ImageList_GetIconSize(SmallIcons->handle(), &w, &h);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(draw.nmcd.hdc, &icon, brush);
  DeleteObject(brush);
  // Half of the picture's pixels give way to the list's background.
  ImageList_DrawEx(SmallIcons->handle(), image, draw.nmcd.hdc, icon.left + (icon.right - icon.left - w) / 2,
                   icon.top + (icon.bottom - icon.top - h) / 2, w, h, CLR_NONE, back, ILD_TRANSPARENT | ILD_BLEND50);
}

void ListView::drawMultiLine(NMLVCUSTOMDRAW& draw) {
  const int index = static_cast<int>(draw.nmcd.dwItemSpec);
  HDC dc = draw.nmcd.hdc;
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageW(hwnd_, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row));
  bool selected = SendMessageW(hwnd_, LVM_GETITEMSTATE, index, LVIS_SELECTED) & LVIS_SELECTED;
  const int back = selected ? COLOR_HIGHLIGHT : COLOR_WINDOW;
  FillRect(dc, &row, GetSysColorBrush(back));
  const int image = itemImage(index);
  int x = row.left + 2;
  if (SmallIcons && image >= 0) {
    int w = 0, h = 0;
    ImageList_GetIconSize(SmallIcons->handle(), &w, &h);
    SmallIcons->drawOver(image, dc, x, row.top + (row.bottom - row.top - h) / 2, GetSysColor(back));
    x += w + 4;
  }
  RECT text{x, row.top + 1, row.right - 2, row.bottom - 1};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : draw.clrText);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
  DrawTextW(dc, itemText(index).c_str(), -1, &text, DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
}

LRESULT ListView::reflectNotify(NMHDR* header) {
  switch (header->code) {
    case NM_CUSTOMDRAW: {
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
      if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        auto i = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
        const bool ghosted = itemGhosted(static_cast<int>(i));
        if (i < itemColours_.size() && itemColours_[i])
          draw->clrText = resolveColour(*itemColours_[i]);
        else if (ghosted)
          draw->clrText = GetSysColor(COLOR_GRAYTEXT);
        if (MultiLineText) {
          drawMultiLine(*draw);
          return CDRF_SKIPDEFAULT;
        }
        // A ghosted item's picture is dimmed after the list has drawn it:
        // not every list dims the pictures of cut items by itself.
        LRESULT wanted = ghosted ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
        if (!columnColours_.empty()) wanted |= CDRF_NOTIFYSUBITEMDRAW;
        return wanted;
      }
      if (draw->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        auto i = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
        auto column = static_cast<std::size_t>(draw->iSubItem);
        if (column < columnColours_.size() && columnColours_[column])
          draw->clrText = resolveColour(*columnColours_[column]);
        else if (i < itemColours_.size() && itemColours_[i])
          draw->clrText = resolveColour(*itemColours_[i]);
        else if (itemGhosted(static_cast<int>(i)))
          draw->clrText = GetSysColor(COLOR_GRAYTEXT);
        else
          draw->clrText = CLR_DEFAULT;
      }
      if (draw->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) dimGhostedPicture(*draw);
      return CDRF_DODEFAULT;
    }
    case NM_RCLICK:
      if (onRightClick) onRightClick(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
      break;
    case LVN_GETDISPINFOW:
      if (OwnerData) fillDisplayInfo(reinterpret_cast<NMLVDISPINFOW*>(header)->item);
      break;
    case LVN_ODFINDITEMW:
      if (OwnerData) {
        auto* find = reinterpret_cast<NMLVFINDITEMW*>(header);
        return findRow(find->lvfi, find->iStart);
      }
      break;
    case LVN_ITEMCHANGED: {
      // An owner-data list changes its checks itself (ownerDataMessage).
      if (OwnerData) break;
      auto* change = reinterpret_cast<NMLISTVIEW*>(header);
      bool checkChanged = (change->uChanged & LVIF_STATE) &&
                          ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) &&
                          (change->uOldState & LVIS_STATEIMAGEMASK);
      if (checkChanged && !filling_ && onItemCheck) onItemCheck(change->iItem);
      break;
    }
    case NM_CLICK:
      if (onItemClick) onItemClick(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
      if (onClick) onClick();
      break;
    case NM_DBLCLK:
      if (onDblClick) onDblClick(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem);
      break;
    case LVN_COLUMNCLICK:
      if (onColumnClick) onColumnClick(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
      break;
    case LVN_KEYDOWN:
      if (onKeyDown) onKeyDown(reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey);
      break;
  }
  return 0;
}

void TreeView::create(HWND parent) {
  if (!makeWindow(parent, WC_TREEVIEWW,
                  WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE))
    return;
  if (Images) SendMessageW(hwnd_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(Images->handle()));
}

TreeView::Node TreeView::addNode(Node parent, const std::wstring& text, int image) {
  if (!hwnd_) return nullptr;
  TVINSERTSTRUCTW ins{};
  ins.hParent = parent ? static_cast<HTREEITEM>(parent) : TVI_ROOT;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT | (image >= 0 ? TVIF_IMAGE | TVIF_SELECTEDIMAGE : 0);
  ins.item.pszText = const_cast<wchar_t*>(text.c_str());
  ins.item.iImage = ins.item.iSelectedImage = image;
  return reinterpret_cast<Node>(SendMessageW(hwnd_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

void TreeView::clear() {
  if (hwnd_) SendMessageW(hwnd_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

std::wstring TreeView::nodeText(Node node) const {
  if (!hwnd_ || !node) return L"";
  std::wstring buffer(512, L'\0');
  TVITEMW item{};
  item.mask = TVIF_TEXT;
  item.hItem = static_cast<HTREEITEM>(node);
  item.pszText = buffer.data();
  item.cchTextMax = static_cast<int>(buffer.size());
  SendMessageW(hwnd_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  buffer.resize(wcslen(buffer.c_str()));
  return buffer;
}

void TreeView::expand(Node node) {
  if (hwnd_ && node) SendMessageW(hwnd_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
}

TreeView::Node TreeView::selected() const {
  return hwnd_ ? reinterpret_cast<Node>(SendMessageW(hwnd_, TVM_GETNEXTITEM, TVGN_CARET, 0)) : nullptr;
}

int TreeView::count() const { return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, TVM_GETCOUNT, 0, 0)) : 0; }

LRESULT TreeView::reflectNotify(NMHDR* header) {
  if (header->code == TVN_SELCHANGEDW && onNodeClick)
    onNodeClick(reinterpret_cast<Node>(reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem));
  return 0;
}

void TabStrip::create(HWND parent) {
  if (!makeWindow(parent, WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS)) return;
  auto tabs = std::move(tabs_);
  tabs_.clear();
  for (auto& t : tabs) addTab(t);
  SendMessageW(hwnd_, TCM_SETCURSEL, selected_, 0);
  SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TabStrip::setButtons(bool buttons) { changeStyle(hwnd_, GWL_STYLE, TCS_BUTTONS, buttons); }

void TabStrip::addTab(const std::wstring& text) {
  tabs_.push_back(text);
  if (!hwnd_) return;
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(hwnd_, TCM_INSERTITEMW, tabs_.size() - 1, reinterpret_cast<LPARAM>(&item));
}

int TabStrip::selectedTab() const {
  return hwnd_ ? static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)) : selected_;
}

void TabStrip::setSelectedTab(int index) {
  selected_ = index;
  if (hwnd_) SendMessageW(hwnd_, TCM_SETCURSEL, index, 0);
  if (onChange) onChange();
}

void TabStrip::setTabCaption(int index, const std::wstring& text) {
  if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
  tabs_[index] = text;
  if (!hwnd_) return;
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(hwnd_, TCM_SETITEMW, index, reinterpret_cast<LPARAM>(&item));
  // A shorter caption frees a strip right of the last tab that the control
  // itself does not repaint: the old outline would stay there.
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT TabStrip::reflectNotify(NMHDR* header) {
  if (header->code == TCN_SELCHANGE) {
    selected_ = selectedTab();
    if (onChange) onChange();
    if (onClick) onClick();
  }
  return 0;
}

}  // namespace forms
