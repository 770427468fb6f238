#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <optional>
#include <string>

#include "platform/shell.h"
#include "platform/winfacts.h"

namespace platform {

namespace {

// The items in the recycle bin of the drive whose root is given; nullopt
// when the system cannot say.
std::optional<long long> binItems(const std::wstring& root) {
  SHQUERYRBINFO info{};
  info.cbSize = sizeof(info);
  if (FAILED(SHQueryRecycleBinW(root.c_str(), &info))) return std::nullopt;
  return info.i64NumItems;
}

class Win32Shell final : public Shell {
 public:
  bool open(const ShellRequest& r) override {
    auto orNull = [](const std::wstring& s) { return s.empty() ? nullptr : s.c_str(); };
    // The shell's own error boxes stay away: a file or handler that is
    // missing starts nothing, silently, and the caller decides what to say.
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = orNull(r.operation);
    info.lpFile = r.file.c_str();
    info.lpParameters = orNull(r.parameters);
    info.lpDirectory = orNull(r.directory);
    info.nShow = r.show;
    return ShellExecuteExW(&info) && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
  }
  ShellDeleteResult deleteFile(std::wstring_view path, unsigned flags) override {
    // The operation takes a list of names ended by an empty one.
    std::wstring from(path);
    from.append(2, L'\0');
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = static_cast<FILEOP_FLAGS>(flags);
    // Whether the file went into the bin shows in the bin's count of its
    // drive: a drive without a bin deletes for good.
    std::optional<long long> before;
    const std::wstring root = std::wstring(path.substr(0, 3));
    if (flags & FOF_ALLOWUNDO) before = binItems(root);
    ShellDeleteResult r;
    r.result = SHFileOperationW(&op);
    r.aborted = op.fAnyOperationsAborted != FALSE;
    if (before) {
      auto after = binItems(root);
      if (after) r.intoRecycleBin = *after > *before;
    }
    return r;
  }
  bool playSound(std::wstring_view path) override {
    std::wstring p(path);
    return PlaySoundW(p.c_str(), nullptr, SND_FILENAME | SND_NODEFAULT | SND_NOWAIT | SND_SYNC) != FALSE;
  }
  bool shutdownWindows() override {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
      TOKEN_PRIVILEGES tp{};
      tp.PrivilegeCount = 1;
      tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
      if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &tp.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &tp, sizeof(tp), nullptr, nullptr);
      CloseHandle(token);
    }
    return ExitWindowsEx(EWX_SHUTDOWN, 0xFFFFFFFF) != FALSE;
  }
};

std::wstring localeText(LCTYPE type) {
  wchar_t buf[100] = {};
  int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buf, 99);
  return n > 0 ? std::wstring(buf) : std::wstring();
}

}  // namespace

Shell& defaultShell() {
  static Win32Shell s;
  return s;
}

WindowsVersion systemWindowsVersion() {
  WindowsVersion v;
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return v;
  v.queried = true;
  v.platformId = info.dwPlatformId;
  v.major = info.dwMajorVersion;
  v.minor = info.dwMinorVersion;
  v.build = info.dwBuildNumber;
  v.servicePackText = info.szCSDVersion;
  if (info.dwPlatformId == VER_PLATFORM_WIN32_NT) {
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) {
      v.extended = true;
      v.major = info.dwMajorVersion;
      v.minor = info.dwMinorVersion;
      v.build = info.dwBuildNumber;
      v.servicePackMajor = info.wServicePackMajor;
      v.servicePackMinor = info.wServicePackMinor;
      v.suiteMask = info.wSuiteMask;
    }
  }
#pragma GCC diagnostic pop
  return v;
}

LocaleFacts systemUserLocale() {
  LocaleFacts f;
  f.englishLanguage = localeText(LOCALE_SENGLANGUAGE);
  f.englishCountry = localeText(LOCALE_SENGCOUNTRY);
  // LOCALE_SDAYNAME1 is Monday; the table starts with Sunday.
  for (int i = 0; i < 7; ++i) f.dayNames[i] = localeText(LOCALE_SDAYNAME1 + (i + 6) % 7);
  for (int i = 0; i < 12; ++i) f.monthNames[i] = localeText(LOCALE_SMONTHNAME1 + i);
  if (auto sep = localeText(LOCALE_SDECIMAL); !sep.empty()) f.decimalSeparator = sep;
  return f;
}

}  // namespace platform
