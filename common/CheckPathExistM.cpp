#include "common/CheckPathExistM.h"

#include <array>

#include "common/PathExistCache.h"

#include "platform/files.h"
#include "platform/system.h"
#include "platform/textcase.h"

namespace CheckPathExistM {

namespace {

// Asking for a drive's type and medium costs a system call each; a scan
// asks for the same few drives thousands of times, so answers are kept
// for two seconds.
bool driveCanBeJudged(wchar_t letter) {
  struct Entry {
    std::uint64_t at = 0;
    bool known = false;
    bool judgeable = false;
  };
  static std::array<Entry, 26> cache;
  auto& e = cache[letter - L'A'];
  std::uint64_t now = platform::system().tickCount();
  if (!e.known || now - e.at > 2000) {
    auto& f = platform::files();
    e.judgeable = f.driveType(letter) == platform::DriveType::Fixed && f.driveReady(letter);
    e.known = true;
    e.at = now;
  }
  return e.judgeable;
}

}  // namespace

bool CheckPathExist(std::wstring_view Path) {
  if (Path.empty()) return false;
  if (Path.size() >= 3 && Path[1] == L':' && Path[2] == L'\\') {
    wchar_t letter = platform::toUpperChar(Path[0]);
    if (letter >= L'A' && letter <= L'Z' && !driveCanBeJudged(letter)) return true;
  }
  if (auto* cache = PathExistCache::active())
    if (auto known = cache->exists(Path)) return *known;
  return platform::files().exists(Path);
}

}  // namespace CheckPathExistM
