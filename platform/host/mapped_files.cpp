/*
 * Serves Windows file calls from POSIX folders. A path is first turned into a host path by toHost,
 * which picks the drive from drives_ and matches each name against what exists. Calls that change
 * something also ask writable, which looks the Windows path up in the unwritable_ list, before
 * they touch the disk. A path that cannot be mapped ends in the call's failure value. Names cross
 * over as UTF-8 through toUtf8 and fromUtf8, and a drive must be mapped before its paths resolve.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <system_error>

#include "platform/host.h"
#include "platform/textcase.h"

namespace fs = std::filesystem;

namespace platform::host {

namespace {

// Takes each wchar_t as one whole code point, as on hosts where it has 32 bits; surrogate pairs
// are not joined. Example: U+00E9 is below 0x800 and becomes 0xC0 | 3 and 0x80 | 0x29, the bytes
// C3 A9.
std::string toUtf8(std::wstring_view w) {
  std::string out;
  for (wchar_t wc : w) {
    auto c = static_cast<std::uint32_t>(wc);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::wstring fromUtf8(const std::string& s) {
  std::wstring out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else {
      cp = c & 0x07;
      extra = 3;
    }
    ++i;
    // The bound on i ends a sequence that the string cuts short, so nothing is read past the end.
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    out.push_back(static_cast<wchar_t>(cp));
  }
  return out;
}

// The three times of a file as the host keeps them; a file system without
// a birth time gives the last write as its creation.
void takeTimes(const fs::path& path, bool followLink, DirEntry& e) {
  struct statx sx {};
  int flags = followLink ? 0 : AT_SYMLINK_NOFOLLOW;
  if (::statx(AT_FDCWD, path.c_str(), flags, STATX_MTIME | STATX_ATIME | STATX_BTIME, &sx) != 0) return;
  e.lastWrite = sx.stx_mtime.tv_sec;
  e.lastAccess = sx.stx_atime.tv_sec;
  e.created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
}

// The slash is refused because it would split one name into two POSIX ones.
bool invalidNameChar(wchar_t c) {
  return c < 0x20 || c == L'<' || c == L'>' || c == L'"' || c == L'|' || c == L'?' || c == L'*' || c == L':' ||
         c == L'/';
}

}  // namespace

void MappedFileSystem::mapDrive(wchar_t letter, fs::path root, DriveType type, bool ready) {
  drives_[toUpperChar(letter)] = {std::move(root), type, ready};
}

void MappedFileSystem::unmapDrive(wchar_t letter) { drives_.erase(toUpperChar(letter)); }

std::optional<fs::path> MappedFileSystem::toHost(std::wstring_view path) {
  // The long form of a drive path (\\?\C:\...) names the same place.
  if (path.starts_with(L"\\\\?\\") && path.size() >= 6 && path[5] == L':') path.remove_prefix(4);
  if (path.size() < 2 || path[1] != L':') return std::nullopt;
  auto drive = drives_.find(toUpperChar(path[0]));
  if (drive == drives_.end() || !drive->second.ready) return std::nullopt;
  std::wstring_view rest = path.substr(2);
  if (rest.empty()) return drive->second.root;  // "C:" alone: the drive's current folder, its root here
  // "C:name", relative to a drive's current folder, is refused: no such folder is kept here.
  if (rest[0] != L'\\') return std::nullopt;
  // A trailing backslash says that the name must be a folder. It is noted now because the split
  // below drops it; the root "C:\" needs no such mark.
  bool wantsDirectory = rest.size() > 1 && rest.back() == L'\\';
  // Split into parts, resolving "." and ".." as Windows does.
  std::vector<std::wstring> parts;
  std::size_t pos = 1;
  // For "C:\Temp\x\..\\Log.txt" the list grows to Temp, x, falls back to Temp at the "..", skips
  // the empty part and ends as Temp, Log.txt.
  while (pos <= rest.size()) {
    auto end = rest.find(L'\\', pos);
    if (end == std::wstring_view::npos) end = rest.size();
    std::wstring part(rest.substr(pos, end - pos));
    pos = end + 1;
    if (part.empty()) {
      if (end == rest.size()) break;
      continue;  // doubled backslashes collapse
    }
    if (part == L".") continue;
    if (part == L"..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    for (wchar_t c : part)
      if (invalidNameChar(c)) return std::nullopt;
    parts.push_back(std::move(part));
  }
  // Windows drops trailing blanks and dots of the last name.
  if (!parts.empty()) {
    // Only the last name is trimmed: "a.txt. ." becomes "a.txt", and a name of dots and blanks
    // alone vanishes, leaving its folder.
    auto& last = parts.back();
    while (!last.empty() && (last.back() == L' ' || last.back() == L'.')) last.pop_back();
    if (last.empty()) parts.pop_back();
  }
  fs::path host = drive->second.root;
  for (auto& part : parts) {
    // The exact spelling is tried first, so of two names that differ only in case the one asked
    // for wins. symlink_status does not follow a link, so one whose target is gone still counts as
    // existing.
    fs::path exact = host / toUtf8(part);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(exact, ec))) {
      host = exact;
      continue;
    }
    // Names are found without regard to case, as on Windows.
    bool found = false;
    if (fs::is_directory(host, ec)) {
      for (auto& entry : fs::directory_iterator(host, ec)) {
        if (equalsNoCase(fromUtf8(entry.path().filename().string()), part)) {
          host = entry.path();
          found = true;
          break;
        }
      }
    }
    // A name that is not there keeps the caller's spelling, which lets a new file or folder be
    // created at this path. Later parts then find no directory to search and are appended as given
    // too.
    if (!found) host = exact;
  }
  if (wantsDirectory) {
    std::error_code ec;
    if (fs::exists(host, ec) && !fs::is_directory(host, ec)) return std::nullopt;
  }
  return host;
}

std::optional<std::wstring> MappedFileSystem::fromHost(const fs::path& path) {
  for (auto& [letter, drive] : drives_) {
    std::error_code ec;
    // The drive's root is resolved through its links but the path is compared as text, so it has
    // to come in that resolved form.
    fs::path root = fs::weakly_canonical(drive.root, ec);
    if (ec) continue;
    fs::path rest = path.lexically_relative(root);
    // Empty means no common base, and a leading ".." means outside this drive.
    if (rest.empty() || *rest.begin() == "..") continue;
    std::wstring out{letter, L':', L'\\'};
    for (auto& part : rest) {
      if (part == ".") continue;
      if (out.back() != L'\\') out += L'\\';
      out += fromUtf8(part.string());
    }
    return out;
  }
  return std::nullopt;
}

bool MappedFileSystem::writable(std::wstring_view path) {
  for (auto& u : unwritable_) {
    // An entry covers itself and what lies below it, so a longer path must go on with a backslash:
    // "C:\Data" covers "C:\data\x" but not "C:\Database".
    if (path.size() >= u.size() && equalsNoCase(path.substr(0, u.size()), u) &&
        (path.size() == u.size() || path[u.size()] == L'\\'))
      return false;
  }
  return true;
}

void MappedFileSystem::makeUnwritable(std::wstring_view path, bool unwritable) {
  // Trailing backslashes go first, so "C:\" is stored as "C:" and covers the whole drive through
  // the backslash that follows it.
  std::wstring p(path);
  while (!p.empty() && p.back() == L'\\') p.pop_back();
  // Removing first keeps a path in the list only once. Lifting takes away this path's own entry;
  // one for a folder above still applies.
  std::erase_if(unwritable_, [&](auto& u) { return equalsNoCase(u, p); });
  if (unwritable) unwritable_.push_back(p);
}

std::uint32_t MappedFileSystem::attributes(std::wstring_view path) {
  auto host = toHost(path);
  if (!host) return kInvalidFileAttributes;
  struct stat st;
  if (::stat(host->c_str(), &st) != 0) return kInvalidFileAttributes;
  std::uint32_t a = S_ISDIR(st.st_mode) ? kFileAttributeDirectory : kFileAttributeArchive;
  if (!writable(path)) a |= kFileAttributeReadOnly;
  return a;
}

bool MappedFileSystem::setAttributes(std::wstring_view path, std::uint32_t attributes) {
  if (!exists(path)) return false;
  // Only the read-only bit is kept, as an entry in unwritable_; the other bits are ignored.
  makeUnwritable(path, (attributes & kFileAttributeReadOnly) != 0);
  return true;
}

bool MappedFileSystem::createDirectory(std::wstring_view path) {
  auto host = toHost(path);
  if (!host || !writable(path)) return false;
  return ::mkdir(host->c_str(), 0755) == 0;
}

bool MappedFileSystem::removeDirectory(std::wstring_view path) {
  auto host = toHost(path);
  if (!host || !writable(path)) return false;
  return ::rmdir(host->c_str()) == 0;
}

bool MappedFileSystem::deleteFile(std::wstring_view path) {
  auto host = toHost(path);
  if (!host || !writable(path)) return false;
  std::error_code ec;
  // is_directory follows links, so a link to a folder is refused here, while for a link to a file
  // unlink takes away the link and leaves its target.
  if (fs::is_directory(*host, ec)) return false;
  return ::unlink(host->c_str()) == 0;
}

std::optional<std::vector<std::byte>> MappedFileSystem::readFile(std::wstring_view path) {
  auto host = toHost(path);
  if (!host) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*host, ec)) return std::nullopt;
  std::ifstream in(*host, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> out(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) out[i] = static_cast<std::byte>(raw[i]);
  return out;
}

bool MappedFileSystem::writeFile(std::wstring_view path, std::span<const std::byte> data) {
  auto host = toHost(path);
  if (!host || !writable(path)) return false;
  auto slash = path.rfind(L'\\');
  if (slash != std::wstring_view::npos && !writable(path.substr(0, slash))) return false;
  std::error_code ec;
  if (fs::is_directory(*host, ec)) return false;
  std::ofstream out(*host, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Flushed before the state is tested, as data may sit in the stream's buffer and fail only on
  // its way out.
  out.flush();
  return static_cast<bool>(out);
}

bool MappedFileSystem::moveFile(std::wstring_view from, std::wstring_view to, bool replace) {
  auto a = toHost(from);
  auto b = toHost(to);
  if (!a || !b || !writable(from) || !writable(to)) return false;
  std::error_code ec;
  if (!fs::exists(*a, ec)) return false;
  // rename would replace an existing target file without asking, so this check has to come before
  // it.
  if (fs::exists(*b, ec) && !replace) return false;
  fs::rename(*a, *b, ec);
  return !ec;
}

std::optional<std::vector<DirEntry>> MappedFileSystem::listDirectory(std::wstring_view folder) {
  auto host = toHost(folder);
  std::error_code ec;
  if (!host || !fs::is_directory(*host, ec)) return std::nullopt;
  std::vector<DirEntry> out;
  for (auto& entry : fs::directory_iterator(*host, ec)) {
    DirEntry e;
    e.name = fromUtf8(entry.path().filename().string());
    e.attributes = entry.is_directory(ec) ? kFileAttributeDirectory : kFileAttributeArchive;
    if (entry.is_symlink(ec)) e.attributes |= kFileAttributeReparsePoint;
    if (!entry.is_directory(ec)) e.size = entry.file_size(ec);
    takeTimes(entry.path(), true, e);
    out.push_back(std::move(e));
  }
  return out;
}

std::optional<DirEntry> MappedFileSystem::entryInfo(std::wstring_view path) {
  auto host = toHost(path);
  struct stat st;
  if (!host || path.find_first_of(L"*?") != std::wstring_view::npos || ::lstat(host->c_str(), &st) != 0)
    return std::nullopt;
  DirEntry e;
  e.name = fromUtf8(host->filename().string());
  bool link = S_ISLNK(st.st_mode);
  struct stat target;
  // lstat described the link itself, so a second stat is needed to learn whether it leads to a
  // folder; a link without a target counts as a file.
  bool directory = link ? (::stat(host->c_str(), &target) == 0 && S_ISDIR(target.st_mode)) : S_ISDIR(st.st_mode);
  e.attributes = (directory ? kFileAttributeDirectory : kFileAttributeArchive) | (link ? kFileAttributeReparsePoint : 0);
  if (!writable(path)) e.attributes |= kFileAttributeReadOnly;
  e.size = directory || link ? 0 : static_cast<std::uint64_t>(st.st_size);
  takeTimes(*host, false, e);
  return e;
}

namespace {
class HostInPlaceFile final : public InPlaceFile {
 public:
  // Opening with in and out does not truncate and fails when the file does not exist, so old
  // content stays until writeAt covers it.
  explicit HostInPlaceFile(const fs::path& path) : stream_(path, std::ios::binary | std::ios::in | std::ios::out) {}
  bool good() const { return static_cast<bool>(stream_); }
  std::uint64_t size() override {
    stream_.seekg(0, std::ios::end);
    auto end = stream_.tellg();
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
  }
  bool writeAt(std::uint64_t offset, std::span<const std::byte> data) override {
    // Each write seeks first, since size() moves the position that reads and writes share. Nothing
    // clears a failed stream, so after one failure later writes and flushes answer false too.
    stream_.seekp(static_cast<std::streamoff>(offset));
    stream_.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(stream_);
  }
  bool flush() override {
    stream_.flush();
    return static_cast<bool>(stream_);
  }

 private:
  std::fstream stream_;
};
}  // namespace

std::unique_ptr<InPlaceFile> MappedFileSystem::openInPlace(std::wstring_view path) {
  auto host = toHost(path);
  std::error_code ec;
  if (!host || !writable(path) || !fs::is_regular_file(*host, ec)) return nullptr;
  auto file = std::make_unique<HostInPlaceFile>(*host);
  if (!file->good()) return nullptr;
  return file;
}

DriveType MappedFileSystem::driveType(wchar_t letter) {
  auto it = drives_.find(toUpperChar(letter));
  return it == drives_.end() ? DriveType::NoRootDir : it->second.type;
}

bool MappedFileSystem::driveReady(wchar_t letter) {
  auto it = drives_.find(toUpperChar(letter));
  std::error_code ec;
  // The root folder is checked at each call, so a drive stops being ready when its folder is
  // removed.
  return it != drives_.end() && it->second.ready && fs::is_directory(it->second.root, ec);
}

std::wstring MappedFileSystem::logicalDrives() {
  std::wstring letters;
  for (auto& [letter, drive] : drives_) letters += letter;
  return letters;
}

}  // namespace platform::host
