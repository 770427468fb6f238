/*
 * Asks Windows for the full, long or final form of a path and gives nullopt where no answer comes.
 * Each query passes a lambda around one system call to a shared helper that owns the buffer and
 * the retries. A final path needs an open handle, so that query opens the file or folder first and
 * afterwards turns the answer back into a plain path where it can.
 */
#include <windows.h>

#include "platform/paths.h"
#include "win32_pathforms.h"

namespace platform {

namespace {

// Asks `get` for a text of the length it reports, again and again while the
// text keeps growing between the calls.
template <typename Get>
std::optional<std::wstring> grownText(Get get) {
  std::wstring out(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 8; ++attempt) {
    DWORD n = get(out.data(), static_cast<DWORD>(out.size()));
    if (n == 0) return std::nullopt;
    // A result below the buffer size is the text's length; otherwise it is the room needed. A need
    // of 301 makes the next buffer 302, so it fits whether or not the count includes the
    // terminator.
    if (n < out.size()) {
      out.resize(n);
      return out;
    }
    out.assign(n + 1, L'\0');
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::wstring> fullPathName(std::wstring_view path) {
  if (path.empty()) return std::nullopt;
  const std::wstring given(path);
  return grownText([&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(given.c_str(), size, buffer, nullptr); });
}

std::optional<std::wstring> longPathName(std::wstring_view path) {
  if (path.empty() || path.size() >= kLongNameLimit) return std::nullopt;
  const std::wstring given(path);
  return grownText([&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(given.c_str(), buffer, size); });
}

namespace win32 {

std::optional<std::wstring> finalPathOf(std::wstring_view path, bool linkItself) {
  if (path.empty()) return std::nullopt;
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // Access 0 and full sharing let a file be asked about while others use it; without backup
  // semantics a folder would not open.
  HANDLE h = CreateFileW(longForm(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | (linkItself ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
  SetErrorMode(oldMode);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  auto out = grownText([&](wchar_t* buffer, DWORD size) {
    return GetFinalPathNameByHandleW(h, buffer, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  });
  CloseHandle(h);
  if (!out) return std::nullopt;
  // \\?\UNC\server\share becomes \\server\share.
  if (out->rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + out->substr(8);
  const bool drive = out->size() >= 7 && out->rfind(L"\\\\?\\", 0) == 0 && (*out)[5] == L':' && (*out)[6] == L'\\';
  if (drive) return out->substr(4);
  return out;
}

}  // namespace win32

std::optional<std::wstring> finalPathName(std::wstring_view path) { return win32::finalPathOf(path, false); }

}  // namespace platform
