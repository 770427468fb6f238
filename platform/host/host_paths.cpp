// The host's stand-in for the system's path resolution: full paths built
// by the rules Windows uses, short names made up by the 8.3 pattern for
// the names that a folder holds, and final paths from the POSIX path with
// every link followed ("\\?\unix\..." when that leaves the mapped drives,
// as Wine reports it).

#include <algorithm>
#include <filesystem>

#include "platform/host.h"
#include "platform/paths.h"
#include "platform/textcase.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

bool drivePath(std::wstring_view p) { return p.size() >= 3 && p[1] == L':' && (p[2] == L'\\' || p[2] == L'/'); }

std::vector<std::wstring> parts(std::wstring_view path) {
  std::vector<std::wstring> out;
  std::wstring part;
  for (wchar_t c : path) {
    if (c == L'\\' || c == L'/') {
      out.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  out.push_back(std::move(part));
  return out;
}

// The short name that a folder listing in `sorted` order gives `name`: six
// characters of its stem, "~" and its number among the names that share
// them, and three of its extension. Names that already fit 8.3 keep theirs.
std::wstring shortNameOf(const std::wstring& name, const std::vector<std::wstring>& sorted) {
  auto stemOf = [](const std::wstring& n) {
    auto dot = n.find_last_of(L'.');
    std::wstring stem = dot == std::wstring::npos || dot == 0 ? n : n.substr(0, dot), base;
    for (wchar_t c : stem)
      if (c != L' ' && c != L'.') base += c;
    return toUpper(base.substr(0, 6));
  };
  auto dot = name.find_last_of(L'.');
  std::wstring extension = dot == std::wstring::npos || dot == 0 ? L"" : toUpper(name.substr(dot + 1, 3));
  int number = 0;
  for (auto& other : sorted) {
    if (stemOf(other) == stemOf(name)) ++number;
    if (other == name) break;
  }
  return stemOf(name) + L"~" + std::to_wstring(number) + (extension.empty() ? L"" : L"." + extension);
}

}  // namespace

std::optional<std::wstring> fullPathName(std::wstring_view path) {
  if (path.empty()) return std::nullopt;
  if (path.starts_with(L"\\\\?\\") || path.starts_with(L"\\\\.\\") || path.starts_with(L"\\\\"))
    return std::wstring(path);
  std::wstring given(path);
  if (!drivePath(given)) {
    std::wstring current = platform::system().folder(Folder::CurrentDirectory);
    if (given.size() >= 2 && given[1] == L':')
      given = given.substr(0, 2) + L"\\" + given.substr(2);
    else if (given[0] == L'\\' || given[0] == L'/')
      given = current.substr(0, 2) + given;
    else
      given = current + L"\\" + given;
  }
  std::vector<std::wstring> kept;
  auto all = parts(given.substr(3));
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::wstring part = all[i];
    if (part == L"..") {
      if (!kept.empty()) kept.pop_back();
      continue;
    }
    // Windows drops trailing blanks and dots of the last name.
    if (i + 1 == all.size())
      while (!part.empty() && (part.back() == L' ' || part.back() == L'.')) part.pop_back();
    if (part.empty() || part == L".") continue;
    kept.push_back(std::move(part));
  }
  std::wstring out{toUpperChar(given[0]), L':', L'\\'};
  for (auto& part : kept) out += (out.back() == L'\\' ? L"" : L"\\") + part;
  return out;
}

std::optional<std::wstring> longPathName(std::wstring_view path) {
  if (path.empty() || path.size() >= kLongNameLimit || !drivePath(path)) return std::nullopt;
  std::wstring out(path.substr(0, 3));
  auto all = parts(path.substr(3));
  for (auto& part : all) {
    if (part.empty()) continue;
    auto list = host::mappedFiles().listDirectory(out);
    if (!list) return std::nullopt;
    std::vector<std::wstring> sorted;
    for (auto& e : *list) sorted.push_back(e.name);
    std::sort(sorted.begin(), sorted.end());
    auto match = std::find_if(sorted.begin(), sorted.end(), [&](auto& n) { return equalsNoCase(n, part); });
    if (match == sorted.end() && part.find(L'~') != std::wstring::npos)
      match = std::find_if(sorted.begin(), sorted.end(),
                           [&](auto& n) { return equalsNoCase(shortNameOf(n, sorted), part); });
    if (match == sorted.end()) return std::nullopt;
    out += (out.back() == L'\\' ? L"" : L"\\") + (equalsNoCase(*match, part) ? part : *match);
  }
  return out;
}

std::optional<std::wstring> finalPathName(std::wstring_view path) {
  auto host = host::mappedFiles().toHost(path);
  std::error_code ec;
  if (!host) return std::nullopt;
  fs::path real = fs::canonical(*host, ec);
  if (ec) return std::nullopt;
  if (auto windows = host::mappedFiles().fromHost(real)) return windows;
  std::wstring out = L"\\\\?\\unix";
  for (wchar_t c : real.wstring()) out += c == L'/' ? L'\\' : c;
  return out;
}

}  // namespace platform
