#include "common/PathExistCache.h"

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/files.h"

namespace CheckPathExistM {

namespace {

PathExistCache* g_active = nullptr;

// Windows names paths up to this length without a long-path prefix.
constexpr std::size_t kMaxPath = 260;
constexpr std::uint32_t kReparsePoint = 0x400;

wchar_t lowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

std::wstring lowerAscii(std::wstring_view text) {
  std::wstring out(text);
  for (auto& c : out) c = lowerAscii(c);
  return out;
}

// A device name (CON, NUL, COM1, ...) stands for the device in any folder,
// with any extension.
bool isDeviceName(std::wstring_view name) {
  std::wstring base = lowerAscii(name.substr(0, name.find(L'.')));
  while (!base.empty() && base.back() == L' ') base.pop_back();
  static constexpr std::array<std::wstring_view, 6> kFixed = {L"con", L"prn", L"aux", L"nul", L"conin$", L"conout$"};
  for (auto d : kFixed)
    if (base == d) return true;
  return base.size() == 4 && (base.starts_with(L"com") || base.starts_with(L"lpt")) && base[3] >= L'0' &&
         base[3] <= L'9';
}

// A name that a folder listing shows exactly as a probe would find it:
// printable ASCII, no characters that mean something else to the system, no
// short-name tilde, no trailing blank or dot (which the system drops), not
// "." or "..", no device name.
bool plainName(std::wstring_view name) {
  if (name.empty() || name.back() == L' ' || name.back() == L'.') return false;
  for (wchar_t c : name) {
    if (c < 0x20 || c >= 0x7F) return false;
    switch (c) {
      case L'"': case L'*': case L'?': case L'<': case L'>': case L'|': case L':': case L'/': case L'~':
        return false;
      default:
        break;
    }
  }
  return !isDeviceName(name);
}

}  // namespace

struct PathExistCache::Folders {
  struct Folder {
    enum State { Missing, Unlistable, Listed } state = Missing;
    std::unordered_set<std::wstring> names;  // ASCII names, lower-cased
    bool otherNames = false;                 // names beyond ASCII, which the case table may fold otherwise
  };
  std::unordered_map<std::wstring, Folder> byPath;  // lower-cased folder path

  const Folder& folder(std::wstring_view path) {
    std::wstring key = lowerAscii(path);
    auto it = byPath.find(key);
    if (it != byPath.end()) return it->second;
    Folder f;
    auto& fs = platform::files();
    std::uint32_t a = fs.attributes(path);
    if (a != platform::kInvalidFileAttributes && (a & platform::kFileAttributeDirectory)) {
      auto entries = fs.listDirectory(path);
      if (!entries) {
        f.state = Folder::Unlistable;
      } else {
        f.state = Folder::Listed;
        for (auto& e : *entries) {
          bool ascii = true;
          for (wchar_t c : e.name) ascii = ascii && c < 0x80;
          // A link may point nowhere; what a probe says of it is its own.
          if (!ascii || (e.attributes & kReparsePoint))
            f.otherNames = true;
          else
            f.names.insert(lowerAscii(e.name));
        }
      }
    }
    // Otherwise nothing below it can exist: it is missing, or a file.
    return byPath.emplace(std::move(key), std::move(f)).first->second;
  }
};

PathExistCache::PathExistCache() : folders_(std::make_unique<Folders>()), previous_(g_active) { g_active = this; }

PathExistCache::~PathExistCache() { g_active = previous_; }

PathExistCache* PathExistCache::active() { return g_active; }

std::optional<bool> PathExistCache::exists(std::wstring_view path) {
  if (path.size() < 4 || path.size() >= kMaxPath || path[1] != L':' || path[2] != L'\\') return std::nullopt;
  wchar_t drive = lowerAscii(path[0]);
  if (drive < L'a' || drive > L'z' || path[3] == L'\\') return std::nullopt;
  using Folder = Folders::Folder;
  // Down from the drive's root, folder by folder, as long as the names are
  // plain. Below a folder that is missing nothing exists, whatever follows,
  // unless what follows climbs back out or names a device.
  std::size_t folderEnd = 3;  // the folder in hand is path[0, folderEnd)
  for (;;) {
    std::wstring_view folderPath = path.substr(0, folderEnd);
    const Folder& folder = folders_->folder(folderPath);
    std::wstring_view rest = path.substr(folderEnd == 3 ? 3 : folderEnd + 1);
    if (folder.state == Folder::Missing) {
      if (rest.find(L"..") != std::wstring_view::npos) return std::nullopt;
      std::size_t lastCut = rest.find_last_of(L"\\/");
      if (isDeviceName(lastCut == std::wstring_view::npos ? rest : rest.substr(lastCut + 1))) return std::nullopt;
      return false;
    }
    std::size_t cut = rest.find(L'\\');
    if (cut == std::wstring_view::npos) {
      // The last name; the system drops its trailing blanks and dots.
      std::wstring_view name = rest;
      while (!name.empty() && (name.back() == L' ' || name.back() == L'.')) name.remove_suffix(1);
      if (!plainName(name) || name.size() != rest.size() || folder.state != Folder::Listed) return std::nullopt;
      if (folder.names.count(lowerAscii(name))) return true;
      if (folder.otherNames) return std::nullopt;
      return false;
    }
    if (!plainName(rest.substr(0, cut))) return std::nullopt;
    folderEnd = static_cast<std::size_t>(rest.data() - path.data()) + cut;
  }
}

}  // namespace CheckPathExistM
