/*
 * Reads and writes the suite's ANSI text files, splits text into lines and tests for ordinary
 * files; text is wide in memory and converted at the file's edge.
 */
#include "common/TextFile.h"

#include <span>

#include "common/TextRoutines.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace TextFile {

// The text a, CR LF, b, CR gives "a" and "b": a final line end adds no empty line, while two CRs
// in a row leave one between them.
std::vector<std::wstring> SplitLines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    auto cr = text.find(L'\r', start);
    if (cr == std::wstring_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, cr - start));
    start = cr + 1;
    if (start < text.size() && text[start] == L'\n') ++start;
  }
  return lines;
}

std::optional<std::wstring> ReadAnsi(std::wstring_view path) {
  auto bytes = platform::files().readFile(path);
  if (!bytes) return std::nullopt;
  return platform::ansiToWide(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool NormalFileExists(std::wstring_view path) {
  if (path.empty()) return false;
  auto a = platform::files().attributes(path);
  if (a == platform::kInvalidFileAttributes) return false;
  return !(a & (platform::kFileAttributeDirectory | platform::kFileAttributeHidden | platform::kFileAttributeSystem));
}

std::wstring TrimSpaces(std::wstring_view text) { return TextRoutines::TrimBlanks(text); }

bool WriteAnsiLines(std::wstring_view path, const std::vector<std::wstring>& lines) {
  std::string bytes;
  for (auto& line : lines) {
    // All entries are converted before the disk is touched, so one that does not fit the code page
    // returns with no temporary file made.
    auto ansi = platform::wideToAnsiExact(line);
    if (!ansi) return false;
    bytes += *ansi + "\r\n";
  }
  auto& fs = platform::files();
  const std::wstring target(path), temp = target + L".tmp";
  bool ok = fs.writeFile(temp, std::as_bytes(std::span(bytes.data(), bytes.size()))) && fs.moveFile(temp, target, true);
  // A failed write or rename may leave the temporary file behind, so it is removed.
  if (!ok) fs.deleteFile(temp);
  return ok;
}

}  // namespace TextFile
