#include <windows.h>
#include <bcrypt.h>

#include <optional>
#include <string>

#include "platform/overwrite.h"
#include "platform/paths.h"
#include "win32_pathforms.h"

namespace platform {

namespace {

std::wstring z(std::wstring_view s) { return win32::longForm(s); }

class Win32OverwriteHandle final : public OverwriteHandle {
 public:
  explicit Win32OverwriteHandle(HANDLE h) : h_(h) {}
  ~Win32OverwriteHandle() override { CloseHandle(h_); }

  bool writeAt(std::uint64_t offset, std::span<const std::byte> data) override {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(h_, at, nullptr, FILE_BEGIN)) return false;
    const std::byte* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
      DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
      DWORD written = 0;
      if (!WriteFile(h_, p, chunk, &written, nullptr) || written == 0) return false;
      p += written;
      left -= written;
    }
    return true;
  }
  bool flush() override { return FlushFileBuffers(h_) != 0; }

 private:
  HANDLE h_;
};

class Win32Hold final : public FileHold {
 public:
  explicit Win32Hold(HANDLE h) : h_(h) {}
  ~Win32Hold() override { CloseHandle(h_); }

 private:
  HANDLE h_;
};

bool runningOnWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

class Win32Overwriter final : public Overwriter {
 public:
  std::optional<std::uint64_t> fileLength(std::wstring_view path) override {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(z(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }

  std::unique_ptr<OverwriteHandle> openForOverwrite(std::wstring_view path) override {
    HANDLE h = CreateFileW(z(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32OverwriteHandle>(h);
  }

  // When the check cannot decide (a path the system will not open or
  // resolve), the answer is "a link": callers then leave the entry alone.
  bool isLink(std::wstring_view path) override {
    DWORD a = GetFileAttributesW(z(path).c_str());
    if (a == INVALID_FILE_ATTRIBUTES) {
      DWORD error = GetLastError();
      return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
    }
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) return true;
    // Some systems (Wine among them) show a link to a file as the file
    // itself; the path that the system resolves it to then names another
    // file than the folder's entry does. Long names make the two compare;
    // a path too long to ask for them is compared as it stands.
    auto full = fullPathName(path);
    if (!full) return true;
    if (full->size() < kLongNameLimit) {
      auto named = longPathName(*full);
      if (!named) return true;
      full = named;
    }
    auto slash = full->find_last_of(L'\\');
    if (slash == std::wstring::npos || slash < 2) return true;
    auto self = win32::finalPathOf(*full, true);
    auto folder = win32::finalPathOf(full->substr(0, slash + (slash == 2 ? 1 : 0)), true);
    if (!self || !folder) return true;
    std::wstring expected = *folder + (folder->back() == L'\\' ? L"" : L"\\") + full->substr(slash + 1);
    return CompareStringOrdinal(self->c_str(), -1, expected.c_str(), -1, TRUE) != CSTR_EQUAL;
  }

  bool removeLink(std::wstring_view path) override {
    // Wine resolves a link before it deletes, so every way of removing one
    // there removes what it points to: links stay.
    if (runningOnWine()) return false;
    std::wstring p = z(path);
    DWORD a = GetFileAttributesW(p.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !isLink(path)) return false;
    if (a & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(p.c_str(), a & ~FILE_ATTRIBUTE_READONLY);
    // A link to a folder goes as a folder, without touching what it names.
    // (Wine removes a link to a folder only as a file.)
    if ((a & FILE_ATTRIBUTE_DIRECTORY) && RemoveDirectoryW(p.c_str())) return true;
    return DeleteFileW(p.c_str()) != 0;
  }

  bool deleteOnRestart(std::wstring_view path) override {
    return MoveFileExW(z(path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
  }

  std::unique_ptr<FileHold> holdExclusive(std::wstring_view path) override {
    HANDLE h = CreateFileW(z(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32Hold>(h);
  }
};

Overwriter* g_overwriter = nullptr;

}  // namespace

Overwriter& overwriter() {
  static Win32Overwriter o;
  return g_overwriter ? *g_overwriter : o;
}
void setOverwriter(Overwriter* replacement) { g_overwriter = replacement; }

bool secureRandom(std::span<std::byte> out) {
  std::byte* p = out.data();
  std::size_t left = out.size();
  while (left > 0) {
    ULONG chunk = left > 0x10000000 ? 0x10000000 : static_cast<ULONG>(left);
    if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(p), chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
      return false;
    p += chunk;
    left -= chunk;
  }
  return true;
}

}  // namespace platform
