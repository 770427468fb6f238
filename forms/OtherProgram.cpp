/*
 * Finds another program's window and works the tree or list inside it by messages. Messages of
 * these controls that carry a pointer are not translated between processes, so the structure and
 * its text buffer are placed in the other program's memory, the message is sent with that address,
 * and the text is copied back. Item handles and row numbers travel as plain values and need no
 * such memory. Each reader finds its control once, when it is made.
 */
#include "forms/OtherProgram.h"

namespace forms {

namespace {

// Returning TRUE goes on to the next window, FALSE stops at the first match. EnumChildWindows also
// visits children of children, so the tree may lie deep; without a match the caller's handle stays
// as it was.
BOOL CALLBACK takeTree(HWND w, LPARAM lp) {
  wchar_t cls[32] = {};
  GetClassNameW(w, cls, 32);
  if (lstrcmpiW(cls, WC_TREEVIEWW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(lp) = w;
  return FALSE;
}

BOOL CALLBACK takeList(HWND w, LPARAM lp) {
  wchar_t cls[32] = {};
  GetClassNameW(w, cls, 32);
  if (lstrcmpiW(cls, WC_LISTVIEWW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(lp) = w;
  return FALSE;
}

}  // namespace

HWND findProgramWindow(const wchar_t* windowClass) { return FindWindowW(windowClass, nullptr); }

HWND waitForProgramWindow(const wchar_t* windowClass, DWORD waitMs) {
  // The window is looked for before the time is checked, so a wait of 0 still looks once. A wait
  // of 250 looks at about 0, 100, 200 and 300 ms and then gives up.
  for (DWORD waited = 0;; waited += 100) {
    if (HWND w = findProgramWindow(windowClass)) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      // When the process cannot be opened, the window is returned without waiting for its input.
      if (HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid)) {
        // This can add up to 5 seconds to waitMs.
        WaitForInputIdle(p, 5000);
        CloseHandle(p);
      }
      return w;
    }
    if (waited >= waitMs) return nullptr;
    Sleep(100);
  }
}

// SW_RESTORE would also shrink a maximised window, so it is kept for minimised ones.
void showProgramWindow(HWND window) { ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW); }

void activateProgramWindow(HWND window, HWND focus) {
  SetForegroundWindow(window);
  if (focus) SetFocus(focus);
}

namespace {

// A block of memory in the other program, where its controls can read and
// write the structures that messages point to.
class RemoteBlock {
 public:
  // Room for the text, which ends at 256 + 1024 * 2 = 2304 bytes.
  static constexpr SIZE_T kSize = 4096;
  static constexpr SIZE_T kTextAt = 256;  // the structure first, its text buffer here
  static constexpr int kTextChars = 1024;

  // When a step fails memory_ stays null, and ok() reports it.
  explicit RemoteBlock(HWND control) {
    DWORD pid = 0;
    GetWindowThreadProcessId(control, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION,
                           FALSE, pid);
    if (!process_) return;
    // The structures hold pointers: both processes must have one size.
    BOOL ourWow = FALSE, theirWow = FALSE;
    // On 64-bit Windows a 32-bit program answers TRUE and a 64-bit one FALSE, so unequal answers
    // mean pointers of unequal size.
    IsWow64Process(GetCurrentProcess(), &ourWow);
    IsWow64Process(process_, &theirWow);
    if (ourWow == theirWow)
      memory_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT, PAGE_READWRITE));
  }
  ~RemoteBlock() {
    // MEM_RELEASE requires a size of 0, and the process handle must still be open.
    if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;
  bool ok() const { return memory_ != nullptr; }

 protected:
  // This address and textBuffer() have meaning only in the other process; reading through them
  // here would touch unrelated memory.
  LPARAM structure() const { return reinterpret_cast<LPARAM>(memory_); }
  wchar_t* textBuffer() const { return reinterpret_cast<wchar_t*>(memory_ + kTextAt); }
  template <typename T>
  bool put(const T& value) {
    SIZE_T done = 0;
    // Writes at the start of the block, so the structure must stay within the kTextAt bytes before
    // the text.
    return WriteProcessMemory(process_, memory_, &value, sizeof(value), &done) && done == sizeof(value);
  }
  std::wstring takeText() {
    // The extra element stays zero, so the text ends even when the control filled the whole
    // buffer.
    wchar_t buf[kTextChars + 1] = {};
    SIZE_T done = 0;
    if (!ReadProcessMemory(process_, memory_ + kTextAt, buf, kTextChars * sizeof(wchar_t), &done)) return {};
    return buf;
  }

 private:
  HANDLE process_ = nullptr;
  char* memory_ = nullptr;
};

}  // namespace

// A TVITEMW and its text buffer in the other program's memory.
class OtherProgramTree::Memory : public RemoteBlock {
 public:
  using RemoteBlock::RemoteBlock;

  std::wstring text(HWND tree, HTREEITEM item) {
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = textBuffer();
    tv.cchTextMax = kTextChars;
    // The structure has to be in place before the message, because the control reads from it where
    // to write the text.
    if (!put(tv) || !SendMessageW(tree, TVM_GETITEMW, 0, structure())) return {};
    return takeText();
  }
};

// An LVITEMW and its text buffer in the other program's memory.
class OtherProgramList::Memory : public RemoteBlock {
 public:
  using RemoteBlock::RemoteBlock;

  std::wstring text(HWND list, int row) {
    LVITEMW lv{};
    lv.iSubItem = 0;
    lv.pszText = textBuffer();
    lv.cchTextMax = kTextChars;
    if (!put(lv)) return {};
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), structure());
    return takeText();
  }
  // Sets the state bits of `mask` to `state` on one row, or on every row
  // when `row` is -1.
  void setState(HWND list, int row, UINT state, UINT mask) {
    LVITEMW lv{};
    // Bits outside the mask keep their value on the row.
    lv.stateMask = mask;
    lv.state = state;
    if (put(lv)) SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), structure());
  }
};

OtherProgramTree::OtherProgramTree(HWND window) {
  if (window) EnumChildWindows(window, takeTree, reinterpret_cast<LPARAM>(&tree_));
  if (tree_) memory_ = std::make_unique<Memory>(tree_);
}

// Defined here because unique_ptr needs the complete Memory class to delete it.
OtherProgramTree::~OtherProgramTree() = default;

bool OtherProgramTree::readable() const { return tree_ && memory_ && memory_->ok(); }

OtherProgramTree::Item OtherProgramTree::next(UINT which, Item from) const {
  if (!tree_) return nullptr;
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

std::wstring OtherProgramTree::text(Item item) { return readable() ? memory_->text(tree_, item) : std::wstring(); }

void OtherProgramTree::expand(Item item) {
  // The key sent below acts on the selected item, so the selection comes first.
  SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  auto state = SendMessageW(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED);
  // On an item that is already open, the right arrow would move the selection to its first child.
  if (!(state & TVIS_EXPANDED)) SendMessageW(tree_, WM_KEYDOWN, VK_RIGHT, 0);
}

void OtherProgramTree::select(Item item) {
  SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  SendMessageW(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
}

OtherProgramList::OtherProgramList(HWND window) {
  if (window) EnumChildWindows(window, takeList, reinterpret_cast<LPARAM>(&list_));
  if (list_) memory_ = std::make_unique<Memory>(list_);
}

OtherProgramList::~OtherProgramList() = default;

bool OtherProgramList::readable() const { return list_ && memory_ && memory_->ok(); }

int OtherProgramList::count() const {
  return list_ ? static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

std::wstring OtherProgramList::text(int row) { return readable() ? memory_->text(list_, row) : std::wstring(); }

int OtherProgramList::selected() const {
  // Starting from -1 makes the search include row 0.
  return list_ ? static_cast<int>(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))
               : -1;
}

void OtherProgramList::select(int row) {
  // A row of -1 would reach setState as "every row" and select the whole list.
  if (!readable() || row < 0) return;
  // Clears the old selection first, since a list that allows several selected rows would keep it.
  memory_->setState(list_, -1, 0, LVIS_SELECTED);
  memory_->setState(list_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

}  // namespace forms
