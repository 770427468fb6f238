#pragma once
// The program folder that the test run installed into the prefix.

#include <cstdlib>
#include <string>

namespace testing_support {

// SUITE_PROGRAM_DIR is a Linux path inside the prefix's drive C:; without
// it, the usual place.
inline std::wstring installedProgramFolder() {
  std::wstring path = L"C:\\Program Files\\Zentravio";
  if (const char* dir = std::getenv("SUITE_PROGRAM_DIR")) {
    std::string d = dir;
    if (auto at = d.find("/drive_c/"); at != std::string::npos) {
      path = L"C:";
      for (char c : d.substr(at + 8)) path += c == '/' ? L'\\' : wchar_t(c);
    }
  }
  return path;
}

}  // namespace testing_support
