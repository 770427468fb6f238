#pragma once
// A program folder of the test's own for the launcher: the installed
// folder's pictures, language file and (when asked) suitehub.exe, with the
// test program copied in under the file names of the tools. Started under
// another name, the test program only records its start: one line per start
// in <folder>\started\<its file name>.txt.

#include <windows.h>

#include <string>
#include <vector>

#include "suitehub/core/LaunchTable.h"
#include "support/scratch.h"

namespace standin {

inline constexpr wchar_t kInstalled[] = L"C:\\Program Files\\Zentravio";
inline constexpr wchar_t kTestName[] = L"suitehub_window_tests.exe";

inline std::wstring ownPath() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::wstring(path, n);
}

inline std::wstring fileName(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }
inline std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// When this program runs as a stand-in: records the start and says so.
inline bool RecordIfStandIn() {
  const std::wstring self = ownPath();
  if (lstrcmpiW(fileName(self).c_str(), kTestName) == 0) return false;
  const std::wstring folder = folderOf(self) + L"\\started";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring log = folder + L"\\" + fileName(self) + L".txt";
  // Two starts of one tool may overlap; the second waits for the first.
  for (int attempt = 0; attempt < 100; ++attempt) {
    HANDLE h = CreateFileW(log.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(h, "started\r\n", 9, &written, nullptr);
      CloseHandle(h);
      break;
    }
    Sleep(20);
  }
  return true;
}

// A copy of a file, as a hard link where the system allows one.
inline bool place(const std::wstring& from, const std::wstring& to) {
  return CreateHardLinkW(to.c_str(), from.c_str(), nullptr) || CopyFileW(from.c_str(), to.c_str(), FALSE);
}

inline void copyFolderFiles(const std::wstring& from, const std::wstring& to, const wchar_t* pattern = L"*") {
  CreateDirectoryW(to.c_str(), nullptr);
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW((from + L"\\" + pattern).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      CopyFileW((from + L"\\" + fd.cFileName).c_str(), (to + L"\\" + fd.cFileName).c_str(), FALSE);
  } while (FindNextFileW(h, &fd));
  FindClose(h);
}

class ProgramFolder {
 public:
  // Every tool of the launch table but those in `missing`.
  explicit ProgramFolder(std::vector<std::wstring> missing = {}, bool withLauncher = false) {
    copyFolderFiles(std::wstring(kInstalled) + L"\\Launcher", folder_ / L"Launcher");
    copyFolderFiles(std::wstring(kInstalled) + L"\\Lang", folder_ / L"Lang");
    copyFolderFiles(kInstalled, folder_.path(), L"*.png");
    if (withLauncher) place(std::wstring(kInstalled) + L"\\suitehub.exe", folder_ / L"suitehub.exe");
    for (const auto& row : LaunchTable::kPrograms)
      for (std::wstring_view file : row) {
        if (file.empty()) continue;
        bool skip = false;
        for (auto& m : missing) skip |= m == file;
        if (!skip) place(ownPath(), folder_ / file);
      }
  }
  const std::wstring& path() const { return folder_.path(); }
  std::wstring operator/(std::wstring_view relative) const { return folder_ / relative; }

  // How often the tool has started so far.
  int starts(std::wstring_view file) const {
    HANDLE h = CreateFileW((folder_ / (L"started\\" + std::wstring(file) + L".txt")).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    DWORD size = GetFileSize(h, nullptr);
    CloseHandle(h);
    return static_cast<int>(size / 9);
  }
  // Every start recorded, as "file xN" lines, for comparisons.
  std::wstring allStarts() const {
    std::wstring out;
    for (const auto& row : LaunchTable::kPrograms)
      for (std::wstring_view file : row)
        if (!file.empty() && starts(file)) out += std::wstring(file) + L" x" + std::to_wstring(starts(file)) + L"\n";
    return out;
  }

 private:
  testing_support::ScratchFolder folder_{L"hub"};
};

// Waits up to `ms` until `done()` holds, looking every 20 ms.
template <typename Done>
bool waitUntil(Done done, DWORD ms = 10000) {
  for (DWORD waited = 0; !done(); waited += 20) {
    if (waited >= ms) return false;
    Sleep(20);
  }
  return true;
}

}  // namespace standin
