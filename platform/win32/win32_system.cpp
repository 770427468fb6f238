/*
 * Answers questions about folders, environment variables and time, keeps windows alive during long
 * loops, shows message boxes and converts text between UTF-16 and the ANSI code page. Folder
 * queries end in one shared trimming step and give an empty string on failure. The pump first asks
 * a time check whether looking at the queue is worth its cost. An unowned message box works
 * together with a hook on its thread that raises the box as it is activated.
 */
#include <windows.h>
#include <shlobj.h>

#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace platform {

namespace {

std::wstring trimSlash(std::wstring s) {
  while (s.size() > 3 && s.back() == L'\\') s.pop_back();
  return s;
}

std::wstring shellFolder(int csidl) {
  wchar_t buf[MAX_PATH] = {};
  // Any result but S_OK gives an empty string. The call writes up to MAX_PATH characters, so the
  // buffer must not be smaller.
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buf) != S_OK) return {};
  return trimSlash(buf);
}

// Folders that have no CSIDL number.
std::wstring knownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring out;
  if (SHGetKnownFolderPath(id, 0, nullptr, &path) == S_OK && path) out = trimSlash(path);
  // The system allocates the path and the caller has to free it, after a failure too; freeing null
  // does nothing.
  CoTaskMemFree(path);
  return out;
}

class Win32System final : public System {
 public:
  std::wstring folder(Folder which) override {
    wchar_t buf[MAX_PATH + 1] = {};
    switch (which) {
      case Folder::Windows: {
        UINT n = GetWindowsDirectoryW(buf, MAX_PATH);
        // A success returns the length, below MAX_PATH. A buffer that is too small returns the
        // size needed, above MAX_PATH, and must not be used as a length.
        return n && n <= MAX_PATH ? trimSlash(std::wstring(buf, n)) : std::wstring();
      }
      case Folder::System: {
        UINT n = GetSystemDirectoryW(buf, MAX_PATH);
        return n && n <= MAX_PATH ? trimSlash(std::wstring(buf, n)) : std::wstring();
      }
      case Folder::ProgramFiles:
        return shellFolder(CSIDL_PROGRAM_FILES);
      case Folder::CommonFiles:
        return shellFolder(CSIDL_PROGRAM_FILES_COMMON);
      case Folder::Temp: {
        DWORD n = GetTempPathW(MAX_PATH, buf);
        return n && n <= MAX_PATH ? trimSlash(std::wstring(buf, n)) : std::wstring();
      }
      case Folder::UserProfile:
        return shellFolder(CSIDL_PROFILE);
      case Folder::AppData:
        return shellFolder(CSIDL_APPDATA);
      case Folder::LocalAppData:
        return shellFolder(CSIDL_LOCAL_APPDATA);
      case Folder::CommonAppData:
        return shellFolder(CSIDL_COMMON_APPDATA);
      case Folder::Desktop:
        return shellFolder(CSIDL_DESKTOPDIRECTORY);
      case Folder::StartMenu:
        return shellFolder(CSIDL_STARTMENU);
      case Folder::Programs:
        return shellFolder(CSIDL_PROGRAMS);
      case Folder::Startup:
        return shellFolder(CSIDL_STARTUP);
      case Folder::Recent:
        return shellFolder(CSIDL_RECENT);
      case Folder::Favorites:
        return shellFolder(CSIDL_FAVORITES);
      case Folder::Cookies:
        return shellFolder(CSIDL_COOKIES);
      case Folder::History:
        return shellFolder(CSIDL_HISTORY);
      case Folder::InternetCache:
        return shellFolder(CSIDL_INTERNET_CACHE);
      case Folder::Fonts:
        return shellFolder(CSIDL_FONTS);
      case Folder::CommonDesktop:
        return shellFolder(CSIDL_COMMON_DESKTOPDIRECTORY);
      case Folder::CommonStartMenu:
        return shellFolder(CSIDL_COMMON_STARTMENU);
      case Folder::CommonStartup:
        return shellFolder(CSIDL_COMMON_STARTUP);
      case Folder::Personal:
        return shellFolder(CSIDL_PERSONAL);
      case Folder::CurrentDirectory: {
        // With no buffer, the call returns the room needed, terminator included.
        DWORD need = GetCurrentDirectoryW(0, nullptr);
        if (need == 0) return {};
        std::wstring path(need, L'\0');
        DWORD n = GetCurrentDirectoryW(need, path.data());
        // A success is shorter than need, as it leaves the terminator out. A larger number means
        // that the current directory changed to a longer one between the two calls.
        if (n == 0 || n >= need) return {};
        path.resize(n);
        return trimSlash(path);
      }
      case Folder::ProgramFilesX86:
        return shellFolder(CSIDL_PROGRAM_FILESX86);
      case Folder::Music:
        return shellFolder(CSIDL_MYMUSIC);
      case Folder::Pictures:
        return shellFolder(CSIDL_MYPICTURES);
      case Folder::Videos:
        return shellFolder(CSIDL_MYVIDEO);
      case Folder::Public:
        return knownFolder(FOLDERID_Public);
      case Folder::Downloads:
        return knownFolder(FOLDERID_Downloads);
      case Folder::ProgramFolder: {
        // Windows paths stay below 32768 characters, so one call is enough. C:\Tools\app.exe gives
        // C:\Tools; if the call fails, n is 0, no slash is found and the result is empty.
        std::wstring path(32768, L'\0');
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        path.resize(n);
        auto slash = path.rfind(L'\\');
        return slash == std::wstring::npos ? std::wstring() : trimSlash(path.substr(0, slash));
      }
    }
    // Reached only by a value that has no case above.
    return {};
  }

  std::optional<std::wstring> environment(std::wstring_view name) override {
    std::wstring n(name);
    DWORD size = GetEnvironmentVariableW(n.c_str(), nullptr, 0);
    // A variable that is set but empty still needs 1 for its terminator, so it comes back as an
    // empty string and not as nullopt.
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    DWORD got = GetEnvironmentVariableW(n.c_str(), value.data(), size);
    // Drops the terminator that size had counted.
    value.resize(got);
    return value;
  }

  LocalTime localTime() override {
    SYSTEMTIME st;
    GetLocalTime(&st);
    // The weekday counts from 0 for Sunday.
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wDayOfWeek};
  }

  // Through the time-zone rules of the moment itself, not today's offset,
  // so a summer date reads as summer time in winter too.
  LocalTime localTimeOf(std::int64_t unixSeconds) override {
    ULARGE_INTEGER u;
    // File times count 100 ns steps from 1601, which lies 11644473600 seconds before 1970. Unix
    // time 0 therefore becomes 116444736000000000.
    u.QuadPart = static_cast<ULONGLONG>(unixSeconds + 11644473600LL) * 10000000ULL;
    FILETIME ft{u.LowPart, u.HighPart};
    SYSTEMTIME utc, local;
    // A moment before 1601 would wrap to a huge unsigned number, so it is refused along with those
    // the system cannot convert; the result is then a default LocalTime.
    if (unixSeconds < -11644473600LL || !FileTimeToSystemTime(&ft, &utc) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
      return {};
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, local.wDayOfWeek};
  }

  std::uint64_t tickCount() override { return GetTickCount64(); }
};

}  // namespace

System& defaultSystem() {
  static Win32System s;
  return s;
}

// Loops call pump() after every key, value, file or even character, and a
// queue query costs tens of microseconds under Wine. So the queue is looked
// at no more than every 5 ms, and pumped when input waits or 30 ms have
// passed since the last pump. A window that only waits to be repainted is
// not input: a loop that changes a counter at every step would otherwise
// repaint at every look and spend most of its time painting.
bool pumpDue() {
  // Shared by all callers and kept without a lock, so pumping belongs on one thread. Starting from
  // 0 makes the first call look at the queue at once, unless the system has only just started.
  static ULONGLONG lastLook = 0, lastPump = 0;
  ULONGLONG now = GetTickCount64();
  if (now - lastLook < 5) return false;
  lastLook = now;
  // With the last pump at 1000 ms and no input, a look at 1010 returns false and one at 1030
  // pumps. Waiting input pumps at the first look that the 5 ms limit allows.
  if (!GetQueueStatus(QS_ALLINPUT & ~QS_PAINT) && now - lastPump < 30) return false;
  lastPump = now;
  return true;
}

// Once due, it empties the whole queue, paint messages included. Window procedures therefore run
// in the middle of the calling loop and may change what that loop works on.
void defaultPump() {
  if (!pumpDue()) return;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit message has been taken off the queue here, so it is posted again for the
      // program's main loop. Without the break, this loop would fetch it again and again.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void defaultPump(int times) {
  // Each round passes the time check anew, so rounds within 5 ms of the last look do nothing; zero
  // or a negative count does nothing at all.
  for (; times > 0; --times) defaultPump();
}

// An unowned box is put above the other windows when it first comes up
// (the system's MB_TOPMOST is not honoured everywhere, Wine included).
static thread_local HHOOK boxRaiser = nullptr;

// Runs for window events of the thread while a box is up. At an activation, wp is the window
// concerned, and returning the next hook's result lets the activation go ahead.
static LRESULT CALLBACK raiseBox(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    wchar_t cls[16] = L"";
    GetClassNameW(reinterpret_cast<HWND>(wp), cls, 16);
    // #32770 is the window class of the system's dialogs, message boxes included; other windows
    // are left as they are.
    if (lstrcmpW(cls, L"#32770") == 0)
      SetWindowPos(reinterpret_cast<HWND>(wp), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  return CallNextHookEx(boxRaiser, code, wp, lp);
}

int defaultMessageBox(const MessageBoxRequest& request) {
  if (request.style & kMbUnowned) {
    // A message box runs its own message loop, from which another unowned box can open. Each call
    // keeps the hook it found and puts it back, so the outer box still has its own afterwards.
    HHOOK outer = boxRaiser;
    boxRaiser = SetWindowsHookExW(WH_CBT, raiseBox, nullptr, GetCurrentThreadId());
    // kMbUnowned is the program's own flag and is taken out before the style reaches Windows. If
    // the hook could not be set, the box still appears.
    int answer = MessageBoxW(nullptr, request.text.c_str(), request.title.c_str(),
                             (request.style & ~kMbUnowned) | MB_TOPMOST | MB_SETFOREGROUND);
    if (boxRaiser) UnhookWindowsHookEx(boxRaiser);
    boxRaiser = outer;
    return answer;
  }
  // The thread's active window becomes the owner and is disabled while the box is open; without an
  // active window the box has no owner.
  return MessageBoxW(GetActiveWindow(), request.text.c_str(), request.title.c_str(), request.style);
}

std::wstring ansiToWide(std::string_view bytes) {
  if (bytes.empty()) return {};
  // The first call measures and the second fills. The length is passed explicitly, so no
  // terminator is counted and nulls inside the text survive. Empty input returned earlier, because
  // the API treats a length of 0 as an error.
  int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::optional<std::string> wideToAnsiExact(std::wstring_view text) {
  if (text.empty()) return std::string();
  BOOL usedDefault = FALSE;
  // Without WC_NO_BEST_FIT_CHARS a character may turn into a lookalike, such as the infinity sign
  // into 8, and not be reported as lost.
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, &usedDefault);
  if (n <= 0 || usedDefault) return std::nullopt;
  std::string out(n, '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, &usedDefault);
  if (usedDefault) return std::nullopt;
  // Round trip: a code page without a default-character report still has
  // to give the same text back.
  if (ansiToWide(out) != text) return std::nullopt;
  return out;
}

// For text where a loss is acceptable: characters outside the code page become a lookalike or the
// default character, often a question mark. Where the text must survive, wideToAnsiExact refuses
// instead.
std::string wideToAnsiLossy(std::wstring_view text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace platform
