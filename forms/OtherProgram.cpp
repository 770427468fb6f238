#include "forms/OtherProgram.h"

namespace forms {

namespace {

BOOL CALLBACK takeTree(HWND w, LPARAM lp) {
  wchar_t cls[32] = {};
  GetClassNameW(w, cls, 32);
  if (lstrcmpiW(cls, WC_TREEVIEWW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(lp) = w;
  return FALSE;
}

}  // namespace

HWND findProgramWindow(const wchar_t* windowClass) { return FindWindowW(windowClass, nullptr); }

HWND waitForProgramWindow(const wchar_t* windowClass, DWORD waitMs) {
  for (DWORD waited = 0;; waited += 100) {
    if (HWND w = findProgramWindow(windowClass)) {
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

void showProgramWindow(HWND window) { ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW); }

void activateProgramWindow(HWND window, HWND focus) {
  SetForegroundWindow(window);
  if (focus) SetFocus(focus);
}

// A TVITEMW and its text buffer in the other program's memory, so that the
// tree can fill them in.
class OtherProgramTree::Memory {
 public:
  explicit Memory(HWND tree) {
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
  ~Memory() {
    if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;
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

OtherProgramTree::OtherProgramTree(HWND window) {
  if (window) EnumChildWindows(window, takeTree, reinterpret_cast<LPARAM>(&tree_));
  if (tree_) memory_ = std::make_unique<Memory>(tree_);
}

OtherProgramTree::~OtherProgramTree() = default;

bool OtherProgramTree::readable() const { return tree_ && memory_ && memory_->ok(); }

OtherProgramTree::Item OtherProgramTree::next(UINT which, Item from) const {
  if (!tree_) return nullptr;
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

std::wstring OtherProgramTree::text(Item item) { return readable() ? memory_->text(tree_, item) : std::wstring(); }

void OtherProgramTree::expand(Item item) {
  SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  auto state = SendMessageW(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED);
  if (!(state & TVIS_EXPANDED)) SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);
}

void OtherProgramTree::select(Item item) {
  SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  SendMessageW(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
}

}  // namespace forms
