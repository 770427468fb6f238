/*
 * Picks an unused file name for an export and writes the text there in the ANSI code page. The
 * path comes from FreePath first; Save then checks again that nothing lies there.
 */
#include "common/RegBackupFile.h"

#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/files.h"

namespace RegBackupFile {

std::wstring FreePath(const std::wstring& folder, const std::wstring& stem, const platform::LocalTime& t) {
  wchar_t stamp[64];
  // Commas part the time because Windows file names cannot hold colons.
  std::swprintf(stamp, 64, L"%04d-%02d-%02d %02d,%02d,%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  const std::wstring base = folder + L"\\" + stem + L" (" + stamp + L")";
  std::wstring path = base + L".reg";
  for (int n = 2; platform::files().exists(path); ++n) path = base + L" (" + std::to_wstring(n) + L").reg";
  return path;
}

bool Save(const std::wstring& path, const std::wstring& text) {
  // Converted before the disk is touched, so a text that fails here leaves no folder or file
  // behind.
  auto bytes = platform::wideToAnsiExact(text);
  if (!bytes) return false;
  std::vector<std::byte> data(bytes->size());
  if (!bytes->empty()) std::memcpy(data.data(), bytes->data(), bytes->size());
  auto slash = path.rfind(L'\\');
  if (slash != std::wstring::npos) platform::files().createDirectories(path.substr(0, slash));
  // The name was free when it was chosen; a file that took it since is
  // never replaced.
  if (platform::files().exists(path)) return false;
  return platform::files().writeFile(path, data);
}

}  // namespace RegBackupFile
