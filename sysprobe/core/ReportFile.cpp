/*
 * Joins the lines with ReportText, converts the text to ANSI bytes, where characters outside the
 * code page are lost, and returns the result of the write.
 */
#include "sysprobe/core/ReportFile.h"

#include <cstddef>

#include "platform/codepage.h"
#include "platform/files.h"
#include "sysprobe/core/ProfileList.h"

bool SaveReport(std::wstring_view path, const std::vector<std::wstring>& lines) {
  if (path.empty()) return false;
  std::string bytes = platform::wideToAnsiLossy(ReportText(lines));
  auto data = std::as_bytes(std::span(bytes.data(), bytes.size()));
  return platform::files().writeFile(path, data);
}
