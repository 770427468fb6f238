#include <windows.h>
#include <bcrypt.h>

#include "platform/overwrite.h"

namespace platform {

namespace {

std::wstring z(std::wstring_view s) { return std::wstring(s); }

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

  bool isLink(std::wstring_view path) override {
    DWORD a = GetFileAttributesW(z(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT);
  }

  bool removeLink(std::wstring_view path) override {
    std::wstring p = z(path);
    DWORD a = GetFileAttributesW(p.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    if (a & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(p.c_str(), a & ~FILE_ATTRIBUTE_READONLY);
    // A link to a folder goes as a folder, without touching what it names.
    return (a & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(p.c_str()) != 0 : DeleteFileW(p.c_str()) != 0;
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
