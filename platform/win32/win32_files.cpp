/*
 * Carries out file, folder and drive operations through the Win32 API. Paths pass through
 * win32::longForm first, while drive queries build a root such as "C:\" from the letter. Failures
 * come back as false, null, nullopt or an empty text, not as exceptions of its own. Calls that may
 * touch an empty drive hold a QuietErrors for their duration. In-place writing keeps its handle in
 * a separate object, which closes it when destroyed.
 */
#include <windows.h>

#include <algorithm>

#include "platform/files.h"
#include "win32_pathforms.h"

namespace platform {

namespace {

std::wstring z(std::wstring_view s) { return win32::longForm(s); }

// FILETIME counts 100-nanosecond steps from 1601, so 10000000 make a second, and 11644473600
// seconds lie between 1601 and 1970. 116444736000000000 gives 0; an unset time of zero gives
// -11644473600.
std::int64_t toUnixSeconds(const FILETIME& ft) {
  ULARGE_INTEGER u;
  u.LowPart = ft.dwLowDateTime;
  u.HighPart = ft.dwHighDateTime;
  return static_cast<std::int64_t>(u.QuadPart / 10000000ULL) - 11644473600LL;
}

// No "insert a disk" box for an empty drive.
struct QuietErrors {
  // The error mode belongs to the whole process, so the previous one is kept and put back when the
  // scope ends.
  UINT old;
  QuietErrors() : old(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  ~QuietErrors() { SetErrorMode(old); }
};

// Owns the handle it is given: the caller must not close it too.
class Win32InPlaceFile final : public InPlaceFile {
 public:
  explicit Win32InPlaceFile(HANDLE h) : h_(h) {}
  ~Win32InPlaceFile() override { CloseHandle(h_); }
  std::uint64_t size() override {
    LARGE_INTEGER size;
    // 0 stands for an empty file and also for a size that could not be read.
    return GetFileSizeEx(h_, &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
  }
  bool writeAt(std::uint64_t offset, std::span<const std::byte> data) override {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    // Offsets count from the start of the file, so calls may come in any order.
    if (!SetFilePointerEx(h_, at, nullptr, FILE_BEGIN)) return false;
    while (!data.empty()) {
      // WriteFile takes a 32-bit count, so data goes out in pieces of at most 1 GiB: 3 GiB takes
      // three writes. If a later piece fails, the earlier ones are already in the file.
      DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30)), written = 0;
      if (!WriteFile(h_, data.data(), chunk, &written, nullptr) || written != chunk) return false;
      data = data.subspan(chunk);
    }
    return true;
  }
  bool flush() override { return FlushFileBuffers(h_) != 0; }

 private:
  HANDLE h_;
};

class Win32FileSystem final : public FileSystem {
 public:
  std::uint32_t attributes(std::wstring_view path) override {
    if (path.empty()) return kInvalidFileAttributes;
    QuietErrors quiet;
    return GetFileAttributesW(z(path).c_str());
  }
  bool setAttributes(std::wstring_view path, std::uint32_t attributes) override {
    return SetFileAttributesW(z(path).c_str(), attributes) != 0;
  }
  bool createDirectory(std::wstring_view path) override { return CreateDirectoryW(z(path).c_str(), nullptr) != 0; }
  bool removeDirectory(std::wstring_view path) override { return RemoveDirectoryW(z(path).c_str()) != 0; }
  bool deleteFile(std::wstring_view path) override { return DeleteFileW(z(path).c_str()) != 0; }

  std::optional<std::vector<std::byte>> readFile(std::wstring_view path) override {
    // Sharing write access lets a file be read while another program has it open for writing.
    HANDLE h = CreateFileW(z(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    LARGE_INTEGER size;
    std::optional<std::vector<std::byte>> out;
    // Files of 2 GiB and more are refused, which also keeps the size within ReadFile's 32-bit
    // count.
    if (GetFileSizeEx(h, &size) && size.QuadPart < (1LL << 31)) {
      std::vector<std::byte> data(static_cast<std::size_t>(size.QuadPart));
      DWORD got = 0;
      // An empty file gives an empty vector, not nullopt; a read that comes up short gives
      // nullopt.
      if (data.empty() || (ReadFile(h, data.data(), static_cast<DWORD>(data.size()), &got, nullptr) && got == data.size()))
        out = std::move(data);
    }
    CloseHandle(h);
    return out;
  }

  bool writeFile(std::wstring_view path, std::span<const std::byte> data) override {
    // CREATE_ALWAYS empties an existing file at once, so its old contents are lost even if the
    // write then fails.
    HANDLE h = CreateFileW(z(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = data.empty() || (WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
                               written == data.size());
    // The call stands before "&& ok" so that it runs even after a failed write; in the next line
    // the same order makes sure the handle is closed.
    ok = FlushFileBuffers(h) && ok;
    ok = CloseHandle(h) && ok;
    return ok;
  }

  bool appendFile(std::wstring_view path, std::span<const std::byte> data) override {
    // With append access alone, writes go to the end of the file without seeking. A missing file
    // is created, and others may read meanwhile. Unlike writeFile, nothing is flushed to disk
    // here.
    HANDLE h = CreateFileW(z(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = data.empty() || (WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
                               written == data.size());
    ok = CloseHandle(h) && ok;
    return ok;
  }

  bool moveFile(std::wstring_view from, std::wstring_view to, bool replace) override {
    // COPY_ALLOWED lets a file move to another volume by copy and delete; WRITE_THROUGH makes the
    // call wait until the move is on disk. Without replace, an existing target makes it fail.
    DWORD flags = MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExW(z(from).c_str(), z(to).c_str(), flags) != 0;
  }

  std::optional<DirEntry> entryInfo(std::wstring_view path) override {
    auto cut = path.find_last_of(L'\\');
    // Wildcards are refused because this call describes one exact path, not a search.
    if (path.empty() || path.find_first_of(L"*?") != std::wstring_view::npos) return std::nullopt;
    QuietErrors quiet;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(z(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    DirEntry e;
    // The name is what follows the last backslash, in the caller's spelling: "C:\a\b.txt" gives
    // "b.txt".
    e.name = std::wstring(cut == std::wstring_view::npos ? path : path.substr(cut + 1));
    e.attributes = data.dwFileAttributes;
    e.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    e.lastWrite = toUnixSeconds(data.ftLastWriteTime);
    e.created = toUnixSeconds(data.ftCreationTime);
    e.lastAccess = toUnixSeconds(data.ftLastAccessTime);
    return e;
  }

  std::optional<std::vector<DirEntry>> listDirectory(std::wstring_view folder) override {
    std::wstring pattern = z(folder);
    if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
    pattern += L'*';
    QuietErrors quiet;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
      // A drive root has no "." or ".." entries, so an empty one finds no file: that is an empty
      // list, while other errors give nullopt.
      if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<DirEntry>{};
      return std::nullopt;
    }
    std::vector<DirEntry> out;
    do {
      std::wstring name = fd.cFileName;
      // In a do-while loop, continue goes on to the condition, so the next entry is still fetched.
      if (name == L"." || name == L"..") continue;
      DirEntry e;
      e.name = std::move(name);
      e.attributes = fd.dwFileAttributes;
      e.size = (static_cast<std::uint64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
      e.lastWrite = toUnixSeconds(fd.ftLastWriteTime);
      e.created = toUnixSeconds(fd.ftCreationTime);
      e.lastAccess = toUnixSeconds(fd.ftLastAccessTime);
      out.push_back(std::move(e));
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
  }

  // No sharing: a file that another program holds open is not written.
  std::unique_ptr<InPlaceFile> openInPlace(std::wstring_view path) override {
    HANDLE h = CreateFileW(z(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32InPlaceFile>(h);
  }

  DriveType driveType(wchar_t letter) override {
    wchar_t root[] = {letter, L':', L'\\', 0};
    // The DRIVE_ code is cast directly, so DriveType's values must match the system's numbers.
    return static_cast<DriveType>(GetDriveTypeW(root));
  }

  std::wstring logicalDrives() override {
    // "C:\<NUL>D:\<NUL><NUL>"; the first call tells the size the list needs.
    DWORD need = GetLogicalDriveStringsW(0, nullptr);
    if (need == 0) return {};
    std::wstring list(need + 1, L'\0');
    DWORD got = GetLogicalDriveStringsW(static_cast<DWORD>(list.size()), list.data());
    // If drives were added since the first call, the list may no longer fit and the result is
    // empty.
    if (got == 0 || got > list.size()) return {};
    std::wstring letters;
    for (std::size_t at = 0; at < got;) {
      std::size_t end = list.find(L'\0', at);
      // Each entry ends at its NUL. For C: and D: got is 8: the entries start at 0 and 4, and
      // letters becomes "CD".
      if (end == std::wstring::npos || end > got) end = got;
      if (end - at >= 2 && list[at + 1] == L':') letters += list[at];
      at = end + 1;
    }
    return letters;
  }

  bool volumeInfo(wchar_t letter, std::wstring& label, std::wstring& fileSystem) override {
    wchar_t root[] = {letter, L':', L'\\', 0};
    wchar_t name[MAX_PATH + 1] = {}, fs[MAX_PATH + 1] = {};
    QuietErrors quiet;
    // Label and file system are assigned only on success; on failure the caller's strings keep
    // their values.
    if (!GetVolumeInformationW(root, name, MAX_PATH + 1, nullptr, nullptr, nullptr, fs, MAX_PATH + 1)) return false;
    label = name;
    fileSystem = fs;
    return true;
  }

  bool driveReady(wchar_t letter) override {
    wchar_t root[] = {letter, L':', L'\\', 0};
    QuietErrors quiet;
    // A drive without a medium has a letter but no readable root folder, so the root's attributes
    // are the test.
    DWORD a = GetFileAttributesW(root);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
  }
};

}  // namespace

FileSystem& defaultFileSystem() {
  static Win32FileSystem f;
  return f;
}

}  // namespace platform
