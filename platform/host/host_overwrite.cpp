/*
 * Overwrites, holds and unlinks files through POSIX calls, after mapping each Windows path to a
 * host path. Both kinds of handle own one descriptor, whose flock lasts until the handle is
 * destroyed, so a held file cannot be opened for overwriting, nor the reverse. A delete on restart
 * is only noted in a list, which scheduledDeletes() exposes. Random bytes come straight from the
 * kernel.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/host.h"
#include "platform/overwrite.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Windows sharing stands on flock here: a holder takes the lock
// exclusively, and an open for overwriting needs a shared one.
class HostOverwriteHandle final : public OverwriteHandle {
 public:
  explicit HostOverwriteHandle(int fd) : fd_(fd) {}
  ~HostOverwriteHandle() override { ::close(fd_); }

  bool writeAt(std::uint64_t offset, std::span<const std::byte> data) override {
    const std::byte* p = data.data();
    std::size_t left = data.size();
    auto at = static_cast<off_t>(offset);
    while (left > 0) {
      // pwrite may take fewer bytes than asked, so the loop moves pointer, count and offset on
      // together: 10 bytes of which 4 are written leave 6 at offset + 4. An interrupted call is
      // tried again; any other error, or no progress, ends in false with the earlier bytes already
      // written.
      ssize_t n = ::pwrite(fd_, p, left, at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      p += n;
      left -= static_cast<std::size_t>(n);
      at += n;
    }
    return true;
  }
  bool flush() override { return ::fdatasync(fd_) == 0; }

 private:
  int fd_;
};

class HostHold final : public FileHold {
 public:
  explicit HostHold(int fd) : fd_(fd) {}
  ~HostHold() override { ::close(fd_); }

 private:
  int fd_;
};

class HostOverwriter final : public Overwriter {
 public:
  std::optional<std::uint64_t> fileLength(std::wstring_view path) override {
    auto host = host::mappedFiles().toHost(path);
    std::error_code ec;
    // is_regular_file follows links, so a link to a regular file passes and the length is its
    // target's.
    if (!host || !fs::is_regular_file(*host, ec)) return std::nullopt;
    auto size = fs::file_size(*host, ec);
    if (ec) return std::nullopt;
    return size;
  }

  std::unique_ptr<OverwriteHandle> openForOverwrite(std::wstring_view path) override {
    auto host = host::mappedFiles().toHost(path);
    std::error_code ec;
    if (!host || !fs::is_regular_file(*host, ec)) return nullptr;
    // Asked separately because a privileged user's open() succeeds whatever the mode bits say.
    if (files().attributes(path) & kFileAttributeReadOnly) return nullptr;
    int fd = ::open(host->c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Several overwriting handles can share this lock, but one exclusive hold refuses it. LOCK_NB
    // makes that an immediate null instead of a wait. flock belongs to the open file, so two opens
    // conflict even within one process.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<HostOverwriteHandle>(fd);
  }

  bool isLink(std::wstring_view path) override {
    auto host = host::mappedFiles().toHost(path);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts.
    return host && fs::is_symlink(fs::symlink_status(*host, ec));
  }

  bool removeLink(std::wstring_view path) override {
    if (!isLink(path)) return false;
    // isLink() has proved that the path maps, so the optional can be dereferenced. unlink takes
    // away the link and leaves its target.
    return ::unlink(host::mappedFiles().toHost(path)->c_str()) == 0;
  }

  bool deleteOnRestart(std::wstring_view path) override {
    scheduled.emplace_back(path);
    return true;
  }

  std::unique_ptr<FileHold> holdExclusive(std::wstring_view path) override {
    auto host = host::mappedFiles().toHost(path);
    if (!host) return nullptr;
    int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<HostHold>(fd);
  }

  std::vector<std::wstring> scheduled;
};

Overwriter* g_overwriter = nullptr;

HostOverwriter& hostOverwriter() {
  static HostOverwriter o;
  return o;
}

}  // namespace

// The replacement is borrowed, so it must outlive its use; null brings the host's own back.
Overwriter& overwriter() { return g_overwriter ? *g_overwriter : hostOverwriter(); }
void setOverwriter(Overwriter* replacement) { g_overwriter = replacement; }

bool secureRandom(std::span<std::byte> out) {
  std::byte* p = out.data();
  std::size_t left = out.size();
  while (left > 0) {
    ssize_t n = ::getrandom(p, left, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

namespace host {
std::vector<std::wstring>& scheduledDeletes() { return hostOverwriter().scheduled; }
}  // namespace host

}  // namespace platform
