// Moves the registry editor's key tree to a key by messages to the tree:
// each level is opened the way the keyboard opens it (so that the editor
// fills in the subkeys), and the child whose name matches is selected.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "platform/shell.h"
#include "platform/textcase.h"
#include "platform/ui.h"
#include "regscrub/RegEditKeyM_win32.h"
#include "regscrub/core/Globals.h"
#include "regscrub/core/RegEditKeyM.h"

namespace RegEditKeyM {

namespace {

// A TVITEMW and its text buffer in the editor's own memory, so that the tree
// can fill them in.
class RemoteItem {
 public:
  explicit RemoteItem(HWND tree) {
    DWORD pid = 0;
    GetWindowThreadProcessId(tree, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                           FALSE, pid);
    if (!process_) return;
    // The structure holds pointers: both processes must have one size.
    BOOL ourWow = FALSE, theirWow = FALSE;
    IsWow64Process(GetCurrentProcess(), &ourWow);
    IsWow64Process(process_, &theirWow);
    if (ourWow == theirWow)
      memory_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE));
  }
  ~RemoteItem() {
    if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteItem(const RemoteItem&) = delete;
  RemoteItem& operator=(const RemoteItem&) = delete;
  bool ok() const { return memory_ != nullptr; }

  std::wstring text(HWND tree, HTREEITEM item) {
    constexpr int kChars = 1024;
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = reinterpret_cast<wchar_t*>(memory_ + 256);
    tv.cchTextMax = kChars;
    SIZE_T done = 0;
    if (!WriteProcessMemory(process_, memory_, &tv, sizeof(tv), &done)) return {};
    if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(memory_))) return {};
    wchar_t buf[kChars + 1] = {};
    if (!ReadProcessMemory(process_, memory_ + 256, buf, kChars * sizeof(wchar_t), &done)) return {};
    return buf;
  }

 private:
  HANDLE process_ = nullptr;
  char* memory_ = nullptr;
};

BOOL CALLBACK takeTree(HWND w, LPARAM lp) {
  wchar_t cls[32] = {};
  GetClassNameW(w, cls, 32);
  if (lstrcmpiW(cls, WC_TREEVIEWW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(lp) = w;
  return FALSE;
}

// The key tree, wherever it sits among the editor's child windows.
HWND findTree(HWND editor) {
  HWND found = nullptr;
  EnumChildWindows(editor, takeTree, reinterpret_cast<LPARAM>(&found));
  return found;
}

HTREEITEM item(HWND tree, UINT which, HTREEITEM from) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

// Opens the item as the right-arrow key does, which lets the editor read the
// subkeys in.
void expand(HWND tree, HTREEITEM at) {
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(at));
  auto state = SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(at), TVIS_EXPANDED);
  if (!(state & TVIS_EXPANDED)) SendMessageW(tree, WM_KEYDOWN, VK_RIGHT, 0);
}

HWND findEditor(DWORD waitMs) {
  for (DWORD waited = 0;; waited += 100) {
    if (HWND w = FindWindowW(L"RegEdit_RegEdit", nullptr)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      if (HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid)) {
        WaitForInputIdle(p, 5000);
        CloseHandle(p);
      }
      return w;
    }
    if (waited >= waitMs) return nullptr;
    Sleep(100);
  }
}

}  // namespace

void OpenKeyInRegEdit(std::wstring_view KeyPath, std::wstring_view) {
  HWND editor = FindWindowW(L"RegEdit_RegEdit", nullptr);
  if (!editor) {
    WriteLastKey(KeyPath);
    platform::ShellRequest r;
    r.operation = L"open";
    r.file = L"regedit.exe";
    platform::shell().open(r);
    editor = findEditor(10000);
  }
  if (!editor) {
    platform::messageBox(RegBrizel::LanguageTable[143], L"Error", platform::kMbOk | platform::kMbIconError);
    return;
  }
  ShowWindow(editor, IsIconic(editor) ? SW_RESTORE : SW_SHOW);
  HWND tree = findTree(editor);
  RemoteItem remote(tree);
  if (tree && remote.ok()) {
    HTREEITEM at = item(tree, TVGN_ROOT, nullptr);
    std::wstring_view rest = KeyPath;
    for (std::wstring_view part = NextPart(rest); at && !part.empty(); part = NextPart(rest)) {
      expand(tree, at);
      HTREEITEM child = item(tree, TVGN_CHILD, at);
      while (child && !platform::equalsNoCase(remote.text(tree, child), part)) child = item(tree, TVGN_NEXT, child);
      if (!child) break;  // the walk ends on the deepest key that exists
      at = child;
    }
    if (at) {
      SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(at));
      SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(at));
    }
  }
  SetForegroundWindow(editor);
  if (tree) SetFocus(tree);
}

std::wstring SelectedKeyPath(HWND editor) {
  HWND tree = findTree(editor);
  RemoteItem remote(tree);
  if (!tree || !remote.ok()) return {};
  std::wstring path;
  for (HTREEITEM at = item(tree, TVGN_CARET, nullptr); at; at = item(tree, TVGN_PARENT, at)) {
    if (!item(tree, TVGN_PARENT, at)) break;  // the top item ("My Computer") is not part of the path
    std::wstring name = remote.text(tree, at);
    path = path.empty() ? name : name + L"\\" + path;
  }
  return path;
}

}  // namespace RegEditKeyM
