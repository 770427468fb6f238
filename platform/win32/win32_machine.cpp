// The machine's memory, processor times and processes through the Win32
// API, with the structures of this build (their own sizeof), so that the
// same code reads 32-bit and 64-bit Windows.
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <iterator>

#include "platform/machine.h"
#include "system_error_text.h"

namespace platform {

namespace {

std::uint64_t fromFileTime(const FILETIME& t) {
  return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// The path of the first module, the program file, or empty.
std::wstring imageOf(HANDLE process) {
  HMODULE modules[50];
  DWORD needed = 0;
  if (!EnumProcessModules(process, modules, sizeof modules, &needed) || needed == 0) return {};
  wchar_t path[MAX_PATH * 2];
  DWORD n = GetModuleFileNameExW(process, modules[0], path, static_cast<DWORD>(std::size(path)));
  return std::wstring(path, n);
}

std::uint64_t startTimeOf(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return fromFileTime(created);
}

ProcessIdentity identityOf(HANDLE process) { return {imageOf(process), startTimeOf(process)}; }

// Ends a process opened with terminate access, with the exit code 0: 0, or
// the system's error code.
DWORD endOpened(HANDLE process) { return TerminateProcess(process, 0) ? 0 : GetLastError(); }

// Ending another user's or the system's programs needs the debug privilege;
// it is enabled only for the one call.
class DebugPrivilege {
 public:
  DebugPrivilege() {
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token_)) {
      token_ = nullptr;
      return;
    }
    TOKEN_PRIVILEGES tp{};
    tp.PrivilegeCount = 1;
    tp.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    enabled_ = LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &tp.Privileges[0].Luid) &&
               AdjustTokenPrivileges(token_, FALSE, &tp, sizeof tp, nullptr, nullptr);
    luid_ = tp.Privileges[0].Luid;
  }
  ~DebugPrivilege() {
    if (!token_) return;
    if (enabled_) {
      TOKEN_PRIVILEGES tp{};
      tp.PrivilegeCount = 1;
      tp.Privileges[0].Luid = luid_;
      tp.Privileges[0].Attributes = 0;
      AdjustTokenPrivileges(token_, FALSE, &tp, sizeof tp, nullptr, nullptr);
    }
    CloseHandle(token_);
  }
  DebugPrivilege(const DebugPrivilege&) = delete;
  DebugPrivilege& operator=(const DebugPrivilege&) = delete;

 private:
  HANDLE token_ = nullptr;
  bool enabled_ = false;
  LUID luid_{};
};

class Win32Machine : public Machine {
 public:
  bool memoryStatus(MemoryStatus& out) override {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return false;
    out = {status.ullTotalPhys, status.ullAvailPhys, status.ullTotalPageFile, status.ullAvailPageFile};
    return true;
  }

  bool processorTimes(ProcessorTimes& out) override {
    FILETIME idle, kernel, user, now;
    if (!GetSystemTimes(&idle, &kernel, &user)) return false;
    GetSystemTimeAsFileTime(&now);
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    out.idle = fromFileTime(idle);
    out.kernel = fromFileTime(kernel);
    out.user = fromFileTime(user);
    out.now = fromFileTime(now);
    out.processors = info.dwNumberOfProcessors ? static_cast<int>(info.dwNumberOfProcessors) : 1;
    return true;
  }

  bool processes(std::vector<ProcessEntry>& out) override {
    out.clear();
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL ok = Process32FirstW(snap, &entry); ok; ok = Process32NextW(snap, &entry)) {
      entry.szExeFile[std::size(entry.szExeFile) - 1] = 0;
      out.push_back({entry.th32ProcessID, entry.szExeFile});
      entry.dwSize = sizeof entry;
    }
    CloseHandle(snap);
    return true;
  }

  ProcessIdentity processIdentity(std::uint32_t id) override {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
    if (!process) return {};
    ProcessIdentity identity = identityOf(process);
    CloseHandle(process);
    return identity;
  }

  bool terminateProcess(std::uint32_t id, const ProcessIdentity& expected) override {
    if (expected.image.empty()) return false;
    DebugPrivilege privilege;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
    if (!process) return false;
    // The id may have been given to another program since the scan.
    ProcessIdentity now = identityOf(process);
    bool same = lstrcmpiW(now.image.c_str(), expected.image.c_str()) == 0 && now.startTime == expected.startTime;
    bool ended = same && endOpened(process) == 0;
    CloseHandle(process);
    return ended;
  }

  std::wstring endProcess(std::uint32_t id, std::wstring_view exeName) override {
    // The id may have been given to another program since the list was
    // read: end it only while it still runs the listed program.
    std::vector<ProcessEntry> list;
    std::wstring name(exeName);
    bool listed = false, same = false;
    if (!processes(list)) return L"The list of running processes could not be read; nothing was ended.";
    for (auto& p : list)
      if (p.id == id) {
        listed = true;
        same = lstrcmpiW(p.exeName.c_str(), name.c_str()) == 0;
      }
    if (!listed) return kProcessGone;
    if (!same) return kProcessReplaced;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id);
    if (!process) return systemErrorText(GetLastError());
    DWORD error = endOpened(process);
    CloseHandle(process);
    return error ? systemErrorText(error) : std::wstring();
  }
};

}  // namespace

Machine& defaultMachine() {
  static Win32Machine m;
  return m;
}

}  // namespace platform
