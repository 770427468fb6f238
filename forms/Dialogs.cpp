/*
 * Shows message boxes, file and folder dialogs and popup menus; a hook can answer the file dialogs
 * and the menus instead of the screen. A popup menu is gathered as one flat list, with markers
 * where submenus begin and end. show() builds the Windows menus from it, numbers each entry by its
 * position plus one, and runs the handler of the chosen one. With PictureColumn set, the entries
 * carry pointers into that list, and measureMenuItem() and drawMenuItem() read them when the owner
 * window is asked to size and paint a row, so the list must stay unchanged while the menu is open.
 */
#include "forms/Dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>

#include "forms/Form.h"

namespace forms {

namespace {
// Being static inside the function, the hook is built at first use, so it can be set at any point
// of the program's start.
std::function<std::optional<std::wstring>(const FileDialogRequest&)>& fileHook() {
  static std::function<std::optional<std::wstring>(const FileDialogRequest&)> hook;
  return hook;
}
std::function<int(const std::vector<std::wstring>&)>& menuHook() {
  static std::function<int(const std::vector<std::wstring>&)> hook;
  return hook;
}

std::optional<std::wstring> systemFileDialog(const FileDialogRequest& r) {
  if (r.kind == FileDialogRequest::Folder) {
    BROWSEINFOW bi{};
    bi.hwndOwner = GetActiveWindow();
    bi.lpszTitle = r.title.c_str();
    // The new dialog style needs COM initialised on the calling thread.
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    if (!pidl) return std::nullopt;
    wchar_t path[MAX_PATH] = L"";
    bool ok = SHGetPathFromIDListW(pidl, path);
    // The item list belongs to the caller and is freed before the result is tested, so a choice
    // without a file system path does not leak it.
    CoTaskMemFree(pidl);
    if (!ok) return std::nullopt;
    return std::wstring(path);
  }
  // The filter's "|" separators become the NULs the dialog expects.
  std::wstring filter = r.filter;
  for (auto& ch : filter)
    if (ch == L'|') ch = L'\0';
  // The dialog reads pairs of strings up to an empty one: "Text|*.txt" must end in two NULs.
  filter.append(2, L'\0');
  std::wstring file = r.fileName;
  // The buffer carries the proposed name in and the chosen path out, so it is padded to 32768
  // characters, or more if the name itself is longer.
  file.resize(std::max<size_t>(file.size() + 1, 32768), L'\0');
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = r.filter.empty() ? nullptr : filter.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = r.title.empty() ? nullptr : r.title.c_str();
  ofn.lpstrInitialDir = r.initialFolder.empty() ? nullptr : r.initialFolder.c_str();
  ofn.lpstrDefExt = r.defaultExtension.empty() ? nullptr : r.defaultExtension.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY |
              (r.kind == FileDialogRequest::Open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  bool ok = r.kind == FileDialogRequest::Open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  // Cancelling and failing look the same to the caller.
  if (!ok) return std::nullopt;
  // Copies up to the first NUL; copying the string itself would bring the whole padding along.
  return std::wstring(file.c_str());
}
}  // namespace

int msgBox(std::wstring_view text, unsigned style, std::wstring_view title) {
  return platform::messageBox(text, title.empty() ? std::wstring_view(platform::defaultMessageTitle()) : title, style);
}

std::optional<std::wstring> fileDialog(const FileDialogRequest& request) {
  // The hook's answer is final, and an empty one counts as cancelled.
  if (fileHook()) return fileHook()(request);
  return systemFileDialog(request);
}

void setFileDialogHook(std::function<std::optional<std::wstring>(const FileDialogRequest&)> hook) {
  fileHook() = std::move(hook);
}

// Gives the entry's number, counted from 1, the same one show() returns. Separators and submenu
// markers count too: after one item and a separator, the next item is 3.
int PopupMenu::addItem(std::wstring text, std::function<void()> onClick, bool enabled, bool checked,
                       ::Picture picture) {
  items_.push_back({std::move(text), std::move(onClick), enabled, checked, false, 0, std::move(picture)});
  return static_cast<int>(items_.size());
}

void PopupMenu::addSeparator() { items_.push_back({L"", {}, true, false, true}); }

namespace {

constexpr COLORREF kMenuBack = RGB(255, 255, 255), kPictureColumn = RGB(241, 240, 242),
                   kSelectionFill = RGB(211, 211, 220), kSelectionEdge = RGB(180, 182, 214),
                   kIconShadow = RGB(158, 158, 165), kSeeThrough = RGB(255, 0, 255);
constexpr int kMenuWidth = 150, kItemHeight = 22, kSeparatorHeight = 5, kColumnWidth = 24, kIcon = 16;

void fill(HDC dc, RECT r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

// The picture's pixels as a bitmap whose see-through pixels are magenta.
HBITMAP keyedBitmap(const PictureData& pic, bool shadow) {
  PictureData copy = pic;
  for (std::size_t i = 0; i < copy.pixels.size(); ++i) {
    // A pixel is see-through if the mask says so or if it is already magenta, so real magenta in a
    // picture disappears as well.
    bool clear = (!copy.opaque.empty() && !copy.opaque[i]) || (copy.pixels[i] & 0xFFFFFF) == 0xFF00FF;
    // The shadow colour is the same value as kIconShadow.
    copy.pixels[i] = clear ? 0xFF00FF : shadow ? (158 | (158 << 8) | (165u << 16)) : copy.pixels[i];
  }
  copy.opaque.clear();
  copy.type = PictureData::Bitmap;
  return makeBitmap(copy);
}

void drawKeyed(HDC dc, const PictureData& pic, int x, int y, bool shadow) {
  HBITMAP bmp = keyedBitmap(pic, shadow);
  if (!bmp) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  // Stretches a picture of any size to 16 by 16 and leaves out the magenta pixels.
  TransparentBlt(dc, x, y, kIcon, kIcon, mem, 0, 0, pic.width, pic.height, kSeeThrough);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
}

}  // namespace

bool measureMenuItem(MEASUREITEMSTRUCT& m) {
  if (m.CtlType != ODT_MENU || !m.itemData) return false;
  auto* item = reinterpret_cast<const PopupMenu::Item*>(m.itemData);
  // At least the look's width; more when a caption needs it.
  m.itemWidth = kMenuWidth;
  if (!item->separator) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HDC screen = GetDC(nullptr);
    // This must be the font drawMenuItem() uses, or captions would not fit the width measured
    // here.
    HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, item->text.c_str(), static_cast<int>(item->text.size()), &size);
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    // 30 is where drawMenuItem() starts the text and 12 is left free at its right. A caption of
    // 100 pixels needs 142 and keeps the 150; one of 200 gets 242.
    m.itemWidth = std::max<UINT>(kMenuWidth, static_cast<UINT>(size.cx) + 30 + 12);
  }
  m.itemHeight = item->separator ? kSeparatorHeight : kItemHeight;
  return true;
}

bool drawMenuItem(const DRAWITEMSTRUCT& d) {
  if (d.CtlType != ODT_MENU || !d.itemData) return false;
  auto* item = reinterpret_cast<const PopupMenu::Item*>(d.itemData);
  HDC dc = d.hDC;
  RECT r = d.rcItem;
  fill(dc, r, kMenuBack);
  if (item->separator) {
    fill(dc, {r.left, r.top, r.left + kColumnWidth, r.bottom}, kPictureColumn);
    // The line starts just right of the 24-pixel picture column, on the middle one of the
    // separator's 5 rows.
    MoveToEx(dc, r.left + 25, r.top + 2, nullptr);
    LineTo(dc, r.right, r.top + 2);
    return true;
  }
  bool selected = d.itemState & ODS_SELECTED;
  if (selected) {
    HBRUSH b = CreateSolidBrush(kSelectionFill);
    HPEN p = CreatePen(PS_SOLID, 1, kSelectionEdge);
    HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, p);
    // Draws edge and filling in one go, over the picture column too.
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(b);
    DeleteObject(p);
  } else {
    fill(dc, {r.left, r.top, r.left + kColumnWidth, r.bottom}, kPictureColumn);
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  COLORREF oldColour = SetTextColor(dc, GetSysColor(item->enabled ? COLOR_MENUTEXT : COLOR_GRAYTEXT));
  TextOutW(dc, r.left + 30, r.top + 3, item->text.c_str(), static_cast<int>(item->text.size()));
  // The device context belongs to the menu, so its colour and font are put back.
  SetTextColor(dc, oldColour);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  if (item->picture) {
    if (selected) {
      // The shadow one pixel down and right, the picture raised above it.
      drawKeyed(dc, *item->picture, r.left + 5, r.top + 6, true);
      drawKeyed(dc, *item->picture, r.left + 3, r.top + 4, false);
    } else {
      drawKeyed(dc, *item->picture, r.left + 4, r.top + 5, false);
    }
  }
  return true;
}

// Entries added from here to the matching endSubmenu() go into the submenu. The marker has a
// number, but show() returns 0 for it.
int PopupMenu::beginSubmenu(std::wstring text) {
  items_.push_back({std::move(text), {}, true, false, false, 1});
  return static_cast<int>(items_.size());
}

void PopupMenu::endSubmenu() { items_.push_back({L"", {}, true, false, false, -1}); }

void PopupMenu::setHook(std::function<int(const std::vector<std::wstring>&)> hook) { menuHook() = std::move(hook); }

int PopupMenu::show(Form& owner, std::optional<POINT> at, bool centred) {
  int chosen = 0;
  if (menuHook()) {
    std::vector<std::wstring> texts;
    // Markers and separators are passed on as well, so that position plus one in this list is the
    // number the hook must return.
    for (auto& item : items_) texts.push_back(item.text);
    chosen = menuHook()(texts);
  } else {
    HMENU menu = CreatePopupMenu();
    std::vector<HMENU> open{menu};  // the menu being filled is the last
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item& item = items_[i];
      if (item.submenu > 0) {
        HMENU sub = CreatePopupMenu();
        // The submenu is attached before it is filled. Destroying the top menu later destroys it
        // too.
        AppendMenuW(open.back(), MF_POPUP | MF_STRING | (item.enabled ? 0 : MF_GRAYED),
                    reinterpret_cast<UINT_PTR>(sub), item.text.c_str());
        open.push_back(sub);
        continue;
      }
      if (item.submenu < 0) {
        // A surplus endSubmenu() leaves the top menu in place.
        if (open.size() > 1) open.pop_back();
        continue;
      }
      UINT flags = item.separator ? MF_SEPARATOR
                                  : MF_STRING | (item.enabled ? 0 : MF_GRAYED) | (item.checked ? MF_CHECKED : 0);
      if (PictureColumn)
        AppendMenuW(open.back(), (flags & ~MF_STRING) | MF_OWNERDRAW, i + 1, reinterpret_cast<LPCWSTR>(&item));
      else
        AppendMenuW(open.back(), flags, i + 1, item.text.c_str());
    }
    POINT p;
    if (at) p = *at;
    else GetCursorPos(&p);
    // The owner must be foreground, or the menu stays open after a click
    // elsewhere.
    SetForegroundWindow(owner.hwnd());
    chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | (centred ? TPM_CENTERALIGN : 0), p.x, p.y, 0,
                            owner.hwnd(), nullptr);
    // The empty message makes the owner's thread switch tasks, which Windows needs for the menu to
    // behave properly the next time it opens.
    PostMessageW(owner.hwnd(), WM_NULL, 0, 0);
    DestroyMenu(menu);
  }
  if (chosen < 1 || chosen > static_cast<int>(items_.size())) return 0;
  const Item& item = items_[chosen - 1];
  // A hook may name any entry, so those that cannot be clicked on the screen are refused here.
  if (item.separator || item.submenu || !item.enabled) return 0;
  if (item.onClick) item.onClick();
  return chosen;
}

}  // namespace forms
