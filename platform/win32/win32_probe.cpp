#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <tlhelp32.h>
#include <wininet.h>

#include <algorithm>
#include <cwctype>

#include "platform/probe.h"

namespace platform {
namespace {

std::wstring systemErrorText(DWORD code) {
  wchar_t buffer[512] = {};
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer,
                           static_cast<DWORD>(std::size(buffer)), nullptr);
  std::wstring text(buffer, n);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  if (text.empty()) text = L"Error " + std::to_wstring(code);
  return text;
}

bool sameName(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(x) == std::towlower(y);
         });
}

struct HandleCloser {
  HANDLE h;
  ~HandleCloser() {
    if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

struct InternetCloser {
  HINTERNET h;
  ~InternetCloser() {
    if (h) InternetCloseHandle(h);
  }
};

std::uint64_t fileTimeValue(const FILETIME& t) {
  return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

class Win32Probe : public Probe {
 public:
  std::optional<std::wstring> localeInfo(std::uint32_t lcType) override {
    wchar_t buffer[100] = {};
    int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, lcType, buffer, 100);
    if (n <= 0) return std::nullopt;
    return std::wstring(buffer);
  }

  std::optional<std::wstring> systemDirectory() override {
    wchar_t buffer[MAX_PATH + 1] = {};
    UINT n = GetSystemDirectoryW(buffer, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH) return std::nullopt;
    return std::wstring(buffer, n);
  }

  std::uint64_t uptimeMs() override { return GetTickCount64(); }

  std::optional<MemoryStatus> memoryStatus() override {
    MEMORYSTATUSEX m{};
    m.dwLength = sizeof m;
    if (!GlobalMemoryStatusEx(&m)) return std::nullopt;
    return MemoryStatus{m.ullTotalPhys, m.ullAvailPhys, m.ullTotalPageFile, m.ullAvailPageFile};
  }

  std::vector<FixedDrive> fixedDrives() override {
    std::vector<FixedDrive> drives;
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
      wchar_t root[] = {letter, L':', L'\\', 0};
      if (GetDriveTypeW(root) != DRIVE_FIXED) continue;
      FixedDrive d;
      d.letter = letter;
      wchar_t volume[MAX_PATH + 1] = {};
      if (GetVolumeInformationW(root, volume, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
        d.volumeName = volume;
      ULARGE_INTEGER freeToCaller{}, total{}, totalFree{};
      if (GetDiskFreeSpaceExW(root, &freeToCaller, &total, &totalFree)) {
        d.total = total.QuadPart;
        d.free = totalFree.QuadPart;
      }
      drives.push_back(std::move(d));
    }
    SetErrorMode(oldMode);
    return drives;
  }

  std::optional<std::vector<ProcessEntry>> processes() override {
    HandleCloser snap{CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)};
    if (snap.h == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<ProcessEntry> list;
    PROCESSENTRY32W e{};
    e.dwSize = sizeof e;
    for (BOOL ok = Process32FirstW(snap.h, &e); ok; ok = Process32NextW(snap.h, &e))
      list.push_back({e.th32ProcessID, e.szExeFile});
    return list;
  }

  std::optional<ProcessorTimes> processorTimes() override {
    FILETIME idle{}, kernel{}, user{};
    if (!GetSystemTimes(&idle, &kernel, &user)) return std::nullopt;
    return ProcessorTimes{fileTimeValue(idle), fileTimeValue(kernel), fileTimeValue(user)};
  }

  std::optional<DisplayMode> displayMode() override {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(nullptr, ENUM_REGISTRY_SETTINGS, &mode) &&
        !EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode))
      return std::nullopt;
    return DisplayMode{mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel, mode.dmDisplayFrequency};
  }

  std::wstring endProcess(std::uint32_t id, std::wstring_view exeName) override {
    // The id may have been given to another program since the list was
    // read: end it only while it still runs the listed program.
    auto list = processes();
    bool same = false;
    if (list)
      for (auto& p : *list)
        if (p.id == id) same = sameName(p.exeName, exeName);
    if (!same) return systemErrorText(ERROR_INVALID_PARAMETER);
    HandleCloser process{OpenProcess(PROCESS_TERMINATE, FALSE, id)};
    if (!process.h) return systemErrorText(GetLastError());
    if (!TerminateProcess(process.h, 0)) return systemErrorText(GetLastError());
    return {};
  }

  PageResult fetchPage(std::wstring_view url, std::uint32_t timeoutMs) override {
    InternetCloser session{InternetOpenW(L"Zentravio sysprobe", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (!session.h) return {std::nullopt, systemErrorText(GetLastError())};
    DWORD timeout = timeoutMs;
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT})
      InternetSetOptionW(session.h, option, &timeout, sizeof timeout);
    std::wstring address(url);
    InternetCloser request{InternetOpenUrlW(session.h, address.c_str(), nullptr, 0,
                                            INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                                INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_UI,
                                            0)};
    if (!request.h) return {std::nullopt, systemErrorText(GetLastError())};
    DWORD status = 0, size = sizeof status;
    if (HttpQueryInfoW(request.h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
        status != 200)
      return {std::nullopt, L"HTTP status " + std::to_wstring(status)};
    std::string body;
    constexpr std::size_t kMaxPage = 1 << 20;  // an address page is small
    char chunk[4096];
    DWORD read = 0;
    while (InternetReadFile(request.h, chunk, sizeof chunk, &read) && read > 0) {
      body.append(chunk, read);
      if (body.size() > kMaxPage) return {std::nullopt, L"The page is too large."};
    }
    return {std::move(body), {}};
  }

  std::optional<std::wstring> localAddress(std::wstring& error) override {
    WSADATA data{};
    if (int rc = WSAStartup(MAKEWORD(2, 2), &data)) {
      error = systemErrorText(rc);
      return std::nullopt;
    }
    std::optional<std::wstring> result;
    char host[256] = {};
    addrinfo hints{}, *found = nullptr;
    hints.ai_family = AF_INET;
    if (gethostname(host, sizeof host) != 0) {
      error = systemErrorText(WSAGetLastError());
    } else if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) {
      error = systemErrorText(WSAGetLastError());
    } else {
      auto* in = reinterpret_cast<sockaddr_in*>(found->ai_addr);
      const auto* b = reinterpret_cast<const unsigned char*>(&in->sin_addr);
      result = std::to_wstring(b[0]) + L"." + std::to_wstring(b[1]) + L"." + std::to_wstring(b[2]) + L"." +
               std::to_wstring(b[3]);
    }
    if (found) freeaddrinfo(found);
    WSACleanup();
    return result;
  }
};

}  // namespace

Probe& defaultProbe() {
  static Win32Probe probe;
  return probe;
}

}  // namespace platform
