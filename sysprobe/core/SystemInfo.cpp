/*
 * Produces the texts of the system facts: some are read from the registry, the others are
 * formatted from values the caller passes in. Both registry functions go through ReadValue, which
 * opens a key, reads one value and lets ValueText turn the raw bytes into text. The memory figures
 * rely on the number formatting functions, and SystemInfoReportLines puts finished rows into
 * report order.
 */
#include "sysprobe/core/SystemInfo.h"

#include <cstring>

#include "common/AdvancedRegistryCM.h"
#include "platform/registry.h"

std::wstring DirectXName(std::wstring_view stored) {
  for (auto& row : kDirectXVersions)
    if (row.stored == stored) return std::wstring(row.name);
  return {};
}

namespace {

// Closes the key on every way out of ReadValue. A zero handle means that nothing was opened.
struct KeyCloser {
  platform::RegHandle key = 0;
  ~KeyCloser() {
    if (key) platform::registry().closeKey(key);
  }
};

// The value as text: strings up to their first NUL, DWORD and QWORD numbers
// in decimal.
std::optional<std::wstring> ValueText(const platform::RegValueData& v) {
  auto& d = v.data;
  if (v.type == platform::kRegSz || v.type == platform::kRegExpandSz) {
    // Two bytes make one character, low byte first, so 41 00 becomes "A". An odd last byte is
    // dropped by the division.
    std::wstring text(d.size() / 2, L'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
      text[i] = static_cast<wchar_t>(std::to_integer<unsigned>(d[2 * i]) | (std::to_integer<unsigned>(d[2 * i + 1]) << 8));
    if (auto nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);
    return text;
  }
  // Data shorter than the number it claims to hold falls through to nullopt, which keeps memcpy
  // inside the buffer.
  if (v.type == platform::kRegDword && d.size() >= 4) {
    std::uint32_t n;
    std::memcpy(&n, d.data(), 4);
    return std::to_wstring(n);
  }
  if (v.type == platform::kRegQword && d.size() >= 8) {
    std::uint64_t n;
    std::memcpy(&n, d.data(), 8);
    return std::to_wstring(n);
  }
  return std::nullopt;
}

// A key that does not open, a value that cannot be read and a type without a text form all give
// empty text, so callers cannot tell them from an empty string.
std::wstring ReadValue(platform::RegHandle root, std::wstring_view key, std::wstring_view name) {
  KeyCloser k;
  if (platform::registry().openKey(root, key, platform::RegAccess::Read, k.key) != platform::kErrorSuccess) return {};
  platform::RegValueData v;
  if (platform::registry().queryValue(k.key, name, v, true) != platform::kErrorSuccess) return {};
  return ValueText(v).value_or(std::wstring());
}

// Pads on the left and never cuts, so a value wider than its column pushes the rest of the line to
// the right.
std::wstring RightAligned(std::wstring text, std::size_t width) {
  return text.size() >= width ? text : std::wstring(width - text.size(), L' ') + text;
}

}  // namespace

std::wstring GetDirectXVersion() {
  return DirectXName(ReadValue(platform::kHkeyLocalMachine, L"SOFTWARE\\Microsoft\\DirectX", L"Version"));
}

std::wstring ReadRegistryValue(std::wstring_view path) {
  // The root ends at the first backslash and the value name starts after the last, so a value name
  // cannot itself contain one. With a single backslash the two meet and the key part is empty.
  auto first = path.find(L'\\'), last = path.rfind(L'\\');
  if (first == std::wstring_view::npos) return {};
  auto root = AdvancedRegistryCM::RootFromName(path.substr(0, first));
  if (!root) return {};
  std::wstring_view key = first == last ? std::wstring_view() : path.substr(first + 1, last - first - 1);
  return ReadValue(root, key, path.substr(last + 1));
}

std::wstring ScreenModeText(const std::optional<platform::DisplayMode>& mode) {
  if (!mode) return L"Error evaluating the current screen resolution!";
  std::wstring colours;
  switch (mode->bitsPerPixel) {
    case 4: colours = L"16 Color"; break;
    case 8: colours = L"256 Color"; break;
    case 16: colours = L"High Color"; break;
    case 24:
    case 32: colours = L"True Color"; break;
    // Any other depth leaves the colour text empty, and its column is filled with 13 blanks.
    default: break;
  }
  return RightAligned(std::to_wstring(mode->width), 4) + L" x " + RightAligned(std::to_wstring(mode->height), 4) +
         L"  " + RightAligned(colours, 13) + L"  " + RightAligned(std::to_wstring(mode->frequency), 3) + L" Hz";
}

std::optional<std::wstring> WindowsText(const platform::WindowsVersion& v) {
  if (!v.queried) return std::nullopt;
  if (v.platformId == platform::kPlatformNt)
    return L"Windows NT " + std::to_wstring(v.major) + L"." + std::to_wstring(v.minor);
  if (v.platformId == platform::kPlatformWin9x) {
    // Within this platform only the minor number decides; the major number is not looked at.
    if (v.minor == 0) return L"Windows 95";
    if (v.minor == 10) return L"Windows 98";
    if (v.minor == 90) return L"Windows Me";
  }
  return std::nullopt;
}

std::wstring PagingText(std::uint64_t bytes, const NumberFormat& format) {
  return GroupedCount(bytes / 1024, format) + L" Kbyte";
}

std::wstring MemoryText(std::uint64_t bytes, const NumberFormat& format) {
  return KilobytesGeneral(bytes, format) + L" KB";
}

std::vector<std::wstring> SystemInfoReportLines(const InfoRows& rows) {
  // Zero-based row indexes. Each of the fourteen has to appear once, or the report loses or
  // repeats a row.
  constexpr int kOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 9, 10};
  std::vector<std::wstring> lines;
  for (int i : kOrder) lines.push_back(rows[i].caption + L" " + rows[i].value);
  return lines;
}
