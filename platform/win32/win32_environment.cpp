/*
 * Answers questions about the machine, user and process, and drives the shell's recycle bin,
 * recent documents and restart prompt. Text queries return nullopt on failure, so callers can tell
 * that from an empty value. The two classes hold no data and are handed out as single shared
 * instances.
 */
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "platform/environment.h"
#include "platform/shellextras.h"

// shell32 exports it, but the MinGW headers do not declare it.
extern "C" HRESULT WINAPI SHUpdateRecycleBinIcon(void);

namespace platform {

namespace {

// A name that a call fills into a buffer, asked for again when it was too
// small.
template <typename Call>
std::optional<std::wstring> nameFrom(Call call) {
  // Starts with room for 512 characters. A call that fails for lack of space and reports 600 is
  // repeated with 601; without a larger size to try, the result is nullopt.
  std::wstring buffer(512, L'\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    DWORD size = static_cast<DWORD>(buffer.size());
    if (call(buffer.data(), &size)) {
      // GetUserNameW counts the terminator in its size and GetComputerNameW does not, so the
      // length is measured from the text itself.
      buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));
      return buffer;
    }
    DWORD error = GetLastError();
    if ((error != ERROR_BUFFER_OVERFLOW && error != ERROR_INSUFFICIENT_BUFFER && error != ERROR_MORE_DATA) ||
        size <= buffer.size())
      return std::nullopt;
    buffer.assign(size + 1, L'\0');
  }
  return std::nullopt;
}

class Win32Environment final : public Environment {
 public:
  std::optional<std::wstring> computerName() override {
    return nameFrom([](wchar_t* b, DWORD* n) { return GetComputerNameW(b, n) != 0; });
  }
  std::optional<std::wstring> userName() override {
    return nameFrom([](wchar_t* b, DWORD* n) { return GetUserNameW(b, n) != 0; });
  }
  std::optional<std::wstring> expand(std::wstring_view text) override {
    std::wstring in(text);
    // The size reported includes the terminator: a plain "a" needs 2.
    DWORD need = ExpandEnvironmentStringsW(in.c_str(), nullptr, 0);
    if (need == 0) return std::nullopt;
    std::wstring out(need, L'\0');
    DWORD got = ExpandEnvironmentStringsW(in.c_str(), out.data(), need);
    // The environment can change between the two calls; a result that no longer fits is refused.
    if (got == 0 || got > need) return std::nullopt;
    out.resize(wcsnlen(out.c_str(), out.size()));
    return out;
  }
  bool setVariable(std::wstring_view name, std::optional<std::wstring_view> value) override {
    std::wstring n(name), v(value.value_or(L""));
    // Null deletes the variable, whereas an empty text is passed on as a value.
    return SetEnvironmentVariableW(n.c_str(), value ? v.c_str() : nullptr) != 0;
  }
  std::optional<std::wstring> modulePath() override {
    // Room for the longest extended path, 32767 characters, and its terminator. A returned length
    // equal to the buffer size means the path was cut off.
    std::wstring path(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0 || n >= path.size()) return std::nullopt;
    path.resize(n);
    return path;
  }
  // Both times count 100-nanosecond steps. The system applies the offset in force now, not the one
  // of the given date; if it refuses the value, the UTC time comes back unchanged.
  std::uint64_t utcToLocal(std::uint64_t fileTime) override {
    FILETIME utc{static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)}, local{};
    if (!FileTimeToLocalFileTime(&utc, &local)) return fileTime;
    return (static_cast<std::uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
  }
};

class Win32ShellExtras final : public ShellExtras {
 public:
  bool emptyRecycleBin(WindowId owner) override {
    // The null path means the bins of all drives. The flags suppress the shell's own question, so
    // the user is not asked here.
    HRESULT hr = SHEmptyRecycleBinW(reinterpret_cast<HWND>(owner), nullptr,
                                    SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
    // An empty bin answers E_UNEXPECTED on some systems: nothing was left.
    return SUCCEEDED(hr) || hr == E_UNEXPECTED;
  }
  std::optional<std::uint64_t> recycleBinItems() override {
    SHQUERYRBINFO info{};
    // The shell checks the structure's size before filling it, so it must be set first.
    info.cbSize = sizeof(info);
    if (FAILED(SHQueryRecycleBinW(nullptr, &info))) return std::nullopt;
    return static_cast<std::uint64_t>(info.i64NumItems);
  }
  void refreshRecycleBinIcon() override { SHUpdateRecycleBinIcon(); }
  bool clearRecentDocuments() override {
    // A null item clears the recent documents list. The call returns nothing, hence the fixed
    // result below.
    SHAddToRecentDocs(SHARD_PIDL, nullptr);
    return true;
  }
  int restartPrompt(WindowId owner, bool forceClose) override {
    // The shell's restart prompt has no name, only its ordinal.
    using RestartDialogFn = int(WINAPI*)(HWND, PCWSTR, DWORD);
    // Uses the copy of shell32 already in the process and loads it only when there is none; the
    // module is not freed, so fn stays valid.
    HMODULE shell = GetModuleHandleW(L"shell32.dll");
    if (!shell) shell = LoadLibraryW(L"shell32.dll");
    auto fn = shell ? reinterpret_cast<RestartDialogFn>(reinterpret_cast<void*>(GetProcAddress(shell, MAKEINTRESOURCEA(59))))
                    : nullptr;
    // 0 tells the caller that no prompt was shown.
    if (!fn) return 0;
    return fn(reinterpret_cast<HWND>(owner), nullptr, EWX_REBOOT | (forceClose ? EWX_FORCE : 0));
  }
};

}  // namespace

Environment& defaultEnvironment() {
  static Win32Environment e;
  return e;
}

ShellExtras& defaultShellExtras() {
  static Win32ShellExtras s;
  return s;
}

}  // namespace platform
