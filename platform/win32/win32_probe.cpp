/*
 * Collects facts about the computer (locale, drives, display, uptime, network address) and fetches
 * a web page under limits of time and size. The queries stand alone and share no state; each call
 * releases the handles and restores the modes it took. Failure shows as nullopt, with a readable
 * text where the caller gets one.
 */
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <wininet.h>

#include <algorithm>

#include "platform/probe.h"
#include "system_error_text.h"

namespace platform {
namespace {

// Closes a WinINet handle at the end of its scope, so every early return in fetchPage is covered.
// It can be copied, but a copy would close the same handle twice.
struct InternetCloser {
  HINTERNET h;
  ~InternetCloser() {
    if (h) InternetCloseHandle(h);
  }
};

class Win32Probe : public Probe {
 public:
  std::optional<std::wstring> localeInfo(std::uint32_t lcType) override {
    wchar_t buffer[100] = {};
    int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, lcType, buffer, 100);
    if (n <= 0) return std::nullopt;
    // The count n includes the terminator, so the text is taken up to its null and not by n.
    return std::wstring(buffer);
  }

  std::optional<std::wstring> systemDirectory() override {
    wchar_t buffer[MAX_PATH + 1] = {};
    UINT n = GetSystemDirectoryW(buffer, MAX_PATH + 1);
    // When the buffer is too small the call returns the size it needs, which is above MAX_PATH,
    // and the buffer holds no usable path.
    if (n == 0 || n > MAX_PATH) return std::nullopt;
    return std::wstring(buffer, n);
  }

  std::uint64_t uptimeMs() override { return GetTickCount64(); }

  std::vector<FixedDrive> fixedDrives() override {
    std::vector<FixedDrive> drives;
    // Without this mode a drive that is not ready could bring up a system error box; the old mode
    // comes back after the loop.
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
      wchar_t root[] = {letter, L':', L'\\', 0};
      if (GetDriveTypeW(root) != DRIVE_FIXED) continue;
      FixedDrive d;
      d.letter = letter;
      wchar_t volume[MAX_PATH + 1] = {};
      // A fixed drive whose volume cannot be read is still listed; its name and sizes then keep
      // their defaults.
      if (GetVolumeInformationW(root, volume, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0))
        d.volumeName = volume;
      ULARGE_INTEGER freeToCaller{}, total{}, totalFree{};
      if (GetDiskFreeSpaceExW(root, &freeToCaller, &total, &totalFree)) {
        d.total = total.QuadPart;
        // The free space is that of the whole volume; freeToCaller can be smaller where disk
        // quotas apply.
        d.free = totalFree.QuadPart;
      }
      drives.push_back(std::move(d));
    }
    SetErrorMode(oldMode);
    return drives;
  }

  std::optional<DisplayMode> displayMode() override {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    // The mode stored in the registry comes first; the one in use now is asked for only if that
    // fails.
    if (!EnumDisplaySettingsW(nullptr, ENUM_REGISTRY_SETTINGS, &mode) &&
        !EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode))
      return std::nullopt;
    return DisplayMode{mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel, mode.dmDisplayFrequency};
  }

  PageResult fetchPage(std::wstring_view url, std::uint32_t timeoutMs, std::size_t maxBytes) override {
    // The clock starts before the connection: of 10000 ms, a connect that takes 4000 leaves 6000
    // for reading the body.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    InternetCloser session{InternetOpenW(L"Zentravio sysprobe", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (!session.h) return {std::nullopt, systemErrorText(GetLastError())};
    DWORD timeout = timeoutMs;
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT})
      InternetSetOptionW(session.h, option, &timeout, sizeof timeout);
    std::wstring address(url);
    // Declared after the session, so it is destroyed and closed before it.
    InternetCloser request{InternetOpenUrlW(session.h, address.c_str(), nullptr, 0,
                                            INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                                INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_UI,
                                            0)};
    if (!request.h) return {std::nullopt, systemErrorText(GetLastError())};
    DWORD status = 0, size = sizeof status;
    // Only a status that was read and is not 200 ends the fetch; if none can be read, the body is
    // still fetched.
    if (HttpQueryInfoW(request.h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
        status != 200)
      return {std::nullopt, L"HTTP status " + std::to_wstring(status)};
    std::string body;
    char chunk[4096];
    // Only what has arrived is read, so no read waits for a whole chunk;
    // each wait ends at the receive timeout, and the deadline bounds them
    // all: a page that sends a byte now and then still ends the fetch.
    while (GetTickCount64() < deadline) {
      DWORD available = 0, read = 0;
      if (!InternetQueryDataAvailable(request.h, &available, 0, 0))
        return {std::nullopt, systemErrorText(GetLastError())};
      // Nothing available after a successful query means the end of the page.
      if (available == 0) return {std::move(body), {}};
      if (!InternetReadFile(request.h, chunk, std::min<DWORD>(available, sizeof chunk), &read))
        return {std::nullopt, systemErrorText(GetLastError())};
      if (read == 0) return {std::move(body), {}};
      body.append(chunk, read);
      // Checked after each chunk, so the body overshoots by at most 4096 bytes before it is
      // refused; exactly maxBytes still passes.
      if (body.size() > maxBytes) return {std::nullopt, L"The page is too large."};
    }
    return {std::nullopt, L"The page took too long."};
  }

  std::optional<std::wstring> localAddress(std::wstring& error) override {
    WSADATA data{};
    // WSAStartup returns its error directly, since WSAGetLastError cannot be relied on before it
    // has succeeded. Each success is paired with the WSACleanup below.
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
      // The hints ask for AF_INET only, so the first result holds a sockaddr_in. Its bytes are in
      // network order: b[0] is the leftmost number.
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
