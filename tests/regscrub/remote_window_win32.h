#pragma once
// Driving the windows of another process the way a user would: finding
// them by class and caption, pressing buttons, answering message boxes and
// reading and checking list-view rows through the list view's own messages
// (with buffers placed in the other process).

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace remote {

inline std::wstring className(HWND h) {
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  return cls;
}

inline std::wstring text(HWND h) {
  wchar_t buffer[1024] = {};
  GetWindowTextW(h, buffer, 1024);
  return buffer;
}

// The visible top-level windows of the process.
inline std::vector<HWND> windowsOf(DWORD pid) {
  struct Walk {
    DWORD pid;
    std::vector<HWND> found;
  } walk{pid, {}};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == w->pid && IsWindowVisible(h)) w->found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  return walk.found;
}

inline std::vector<HWND> children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Waits up to `ms` for a visible top-level window of the process that
// `match` accepts.
inline HWND waitFor(DWORD pid, const std::function<bool(HWND)>& match, DWORD ms) {
  for (DWORD waited = 0;; waited += 50) {
    for (HWND h : windowsOf(pid))
      if (match(h)) return h;
    if (waited >= ms) return nullptr;
    Sleep(50);
  }
}

inline bool isDialog(HWND h) { return className(h) == L"#32770"; }

// The visible child button whose caption is `caption` (access-key "&"
// included), or nullptr.
inline HWND button(HWND form, const std::wstring& caption) {
  for (HWND h : children(form))
    if (className(h) == L"Button" && IsWindowVisible(h) && text(h) == caption) return h;
  return nullptr;
}

// A real left click at a point of a window's client area, given in twips
// (15 a pixel) as the window's design places its controls; buttons drawn
// by the program itself carry no window text to find them by.
inline void clickAt(HWND form, int xTwips, int yTwips) {
  POINT p{xTwips / 15, yTwips / 15};
  ClientToScreen(form, &p);
  SetForegroundWindow(form);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in.mi.dx = MulDiv(p.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(p.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  SendInput(1, &in, sizeof(INPUT));
  // The button sees the pointer arrive before it is pressed.
  Sleep(150);
  for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
    in.mi = {};
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof(INPUT));
    Sleep(80);
  }
}

// Presses a button without waiting for what its click does (it may open a
// message box and wait for it).
inline void press(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

// The message text of a message box.
inline std::wstring messageText(HWND box) {
  for (HWND h : children(box))
    if (className(h) == L"Static" && GetDlgCtrlID(h) == 0xFFFF) return text(h);
  return {};
}

// Waits for a message box of the process, returns its text and answers it
// with OK.
inline bool answerMessage(DWORD pid, std::wstring& message, DWORD ms = 10000) {
  HWND box = waitFor(pid, isDialog, ms);
  if (!box) return false;
  Sleep(100);
  message = messageText(box);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  for (int i = 0; i < 100 && IsWindow(box); ++i) Sleep(20);
  return true;
}

// Memory in the other process for one list-view call.
class RemoteBuffer {
 public:
  RemoteBuffer(HWND inWindow, std::size_t size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(inWindow, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) at_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteBuffer() {
    if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  char* at() const { return static_cast<char*>(at_); }
  bool write(std::size_t offset, const void* data, std::size_t n) {
    return at_ && WriteProcessMemory(process_, at() + offset, data, n, nullptr);
  }
  bool read(std::size_t offset, void* data, std::size_t n) {
    return at_ && ReadProcessMemory(process_, at() + offset, data, n, nullptr);
  }

 private:
  HANDLE process_ = nullptr;
  void* at_ = nullptr;
  std::size_t size_;
};

inline int itemCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

inline std::wstring itemText(HWND list, int item, int column) {
  constexpr std::size_t kChars = 1024;
  RemoteBuffer buffer(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  LVITEMW request{};
  request.iSubItem = column;
  request.pszText = reinterpret_cast<wchar_t*>(buffer.at() + sizeof(LVITEMW));
  request.cchTextMax = kChars;
  if (!buffer.write(0, &request, sizeof(request))) return L"<unreadable>";
  auto n = SendMessageW(list, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(buffer.at()));
  std::wstring result(static_cast<std::size_t>(n), L'\0');
  if (n > 0) buffer.read(sizeof(LVITEMW), result.data(), n * sizeof(wchar_t));
  return result;
}

inline bool checked(HWND list, int item) {
  auto state = SendMessageW(list, LVM_GETITEMSTATE, item, LVIS_STATEIMAGEMASK);
  return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

inline void setChecked(HWND list, int item, bool on) {
  RemoteBuffer buffer(list, sizeof(LVITEMW));
  LVITEMW change{};
  change.stateMask = LVIS_STATEIMAGEMASK;
  change.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
  buffer.write(0, &change, sizeof(change));
  SendMessageW(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(buffer.at()));
}

inline bool hasCheckBoxes(HWND list) {
  return SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES;
}

}  // namespace remote
