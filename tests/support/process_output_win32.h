#pragma once
// Runs one of the system's command-line tools (reg, wmic) and returns what
// it writes to its output and error streams, as bytes.

#include <windows.h>

#include <string>

namespace testing_support {

inline std::string processOutput(std::wstring cmd, DWORD waitMs = 20000) {
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &sa, 0)) return {};
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = si.hStdError = write;
  PROCESS_INFORMATION pi{};
  std::string out;
  if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, L"C:\\", &si, &pi)) {
    CloseHandle(write);
    write = nullptr;
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got) out.append(buffer, got);
    WaitForSingleObject(pi.hProcess, waitMs);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  if (write) CloseHandle(write);
  CloseHandle(read);
  return out;
}

}  // namespace testing_support
