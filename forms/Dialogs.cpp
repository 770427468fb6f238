#include "forms/Dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include "forms/Form.h"

namespace forms {

namespace {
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
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    if (!pidl) return std::nullopt;
    wchar_t path[MAX_PATH] = L"";
    bool ok = SHGetPathFromIDListW(pidl, path);
    CoTaskMemFree(pidl);
    if (!ok) return std::nullopt;
    return std::wstring(path);
  }
  // The filter's "|" separators become the NULs the dialog expects.
  std::wstring filter = r.filter;
  for (auto& ch : filter)
    if (ch == L'|') ch = L'\0';
  filter.append(2, L'\0');
  std::wstring file = r.fileName;
  file.resize(std::max<size_t>(file.size() + 1, 32768), L'\0');
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = r.filter.empty() ? nullptr : filter.c_str();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = r.title.empty() ? nullptr : r.title.c_str();
  ofn.lpstrInitialDir = r.initialFolder.empty() ? nullptr : r.initialFolder.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY |
              (r.kind == FileDialogRequest::Open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
  bool ok = r.kind == FileDialogRequest::Open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  if (!ok) return std::nullopt;
  return std::wstring(file.c_str());
}
}  // namespace

int msgBox(std::wstring_view text, unsigned style, std::wstring_view title) {
  return platform::messageBox(text, title.empty() ? std::wstring_view(platform::defaultMessageTitle()) : title, style);
}

std::optional<std::wstring> fileDialog(const FileDialogRequest& request) {
  if (fileHook()) return fileHook()(request);
  return systemFileDialog(request);
}

void setFileDialogHook(std::function<std::optional<std::wstring>(const FileDialogRequest&)> hook) {
  fileHook() = std::move(hook);
}

int PopupMenu::addItem(std::wstring text, std::function<void()> onClick, bool enabled, bool checked) {
  items_.push_back({std::move(text), std::move(onClick), enabled, checked, false});
  return static_cast<int>(items_.size());
}

void PopupMenu::addSeparator() { items_.push_back({L"", {}, true, false, true}); }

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
    for (auto& item : items_) texts.push_back(item.text);
    chosen = menuHook()(texts);
  } else {
    HMENU menu = CreatePopupMenu();
    std::vector<HMENU> open{menu};  // the menu being filled is the last
    for (size_t i = 0; i < items_.size(); ++i) {
      const Item& item = items_[i];
      if (item.submenu > 0) {
        HMENU sub = CreatePopupMenu();
        AppendMenuW(open.back(), MF_POPUP | MF_STRING | (item.enabled ? 0 : MF_GRAYED),
                    reinterpret_cast<UINT_PTR>(sub), item.text.c_str());
        open.push_back(sub);
        continue;
      }
      if (item.submenu < 0) {
        if (open.size() > 1) open.pop_back();
        continue;
      }
      UINT flags = item.separator ? MF_SEPARATOR
                                  : MF_STRING | (item.enabled ? 0 : MF_GRAYED) | (item.checked ? MF_CHECKED : 0);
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
    PostMessageW(owner.hwnd(), WM_NULL, 0, 0);
    DestroyMenu(menu);
  }
  if (chosen < 1 || chosen > static_cast<int>(items_.size())) return 0;
  const Item& item = items_[chosen - 1];
  if (item.separator || item.submenu || !item.enabled) return 0;
  if (item.onClick) item.onClick();
  return chosen;
}

}  // namespace forms
