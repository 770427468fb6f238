#include "privacy/core/Wipers.h"

#include <random>
#include <vector>

#include "platform/files.h"
#include "platform/overwrite.h"
#include "platform/system.h"
#include "platform/textcase.h"
#include "platform/ui.h"

using namespace platform;

namespace Wipers {

namespace {

std::function<void(std::wstring_view)>& beforeDelete() {
  static std::function<void(std::wstring_view)> hook;
  return hook;
}

std::wstring joined(std::wstring_view folder, std::wstring_view name) {
  std::wstring path(folder);
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path + std::wstring(name);
}

// Read-only files are written too: the cleaner was asked to remove them.
bool makeWritable(std::wstring_view path) {
  auto a = files().attributes(path);
  if (a == kInvalidFileAttributes) return false;
  if (a & (kFileAttributeReadOnly | kFileAttributeHidden | kFileAttributeSystem))
    return files().setAttributes(path, kFileAttributeNormal);
  return true;
}

// A link's target lies elsewhere: writing through the link would destroy
// what it points to, and some systems (Wine) remove the target when the
// link is deleted. Links are left as they are and reported.
bool leftAsLink(std::wstring_view path, CleanOutcome& outcome) {
  if (!platform::overwriter().isLink(path)) return false;
  outcome.fail(L"A link was left as it is, not followed: " + std::wstring(path));
  return true;
}

CleanOutcome deleteWiped(std::wstring_view path) {
  CleanOutcome outcome;
  if (beforeDelete()) beforeDelete()(path);
  if (!files().deleteFile(path)) outcome.fail(L"Could not delete " + std::wstring(path));
  // Some systems report a delete that did not happen (Wine, in a folder
  // that does not allow it): what counts is whether the file is gone.
  else if (files().exists(path)) outcome.fail(L"Overwritten, not deleted: " + std::wstring(path));
  return outcome;
}

// Writes `passes` passes over the file with blocks that `fill` makes, each
// pass covering the first `blockCount(size)` blocks.
template <typename Fill, typename BlockCount>
bool overwriteWritable(std::wstring_view path, int passes, Fill fill, BlockCount blockCount, bool pumpEachBlock) {
  auto file = files().openInPlace(path);
  if (!file) return false;
  const std::uint64_t size = file->size();
  std::vector<std::byte> block(kBlockSize);
  for (int pass = 0; pass < passes; ++pass) {
    const std::uint64_t blocks = blockCount(size);
    for (std::uint64_t n = 0; n < blocks; ++n) {
      const std::uint64_t at = n * kBlockSize;
      const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, fill.limit(size) - at));
      fill(block, length);
      if (!file->writeAt(at, std::span<const std::byte>(block.data(), length))) return false;
      if (pumpEachBlock) pump();
    }
    if (!file->flush()) return false;
    if (pumpEachBlock) pump();
  }
  return true;
}

// The overwrite of a file that is made writable for it; a file that is not
// overwritten after all gets its read-only, hidden and system flags back.
template <typename Fill, typename BlockCount>
bool overwrite(std::wstring_view path, int passes, Fill fill, BlockCount blockCount, bool pumpEachBlock) {
  const auto attributes = files().attributes(path);
  if (!makeWritable(path)) return false;
  if (overwriteWritable(path, passes, fill, blockCount, pumpEachBlock)) return true;
  if (files().attributes(path) != attributes) files().setAttributes(path, attributes);
  return false;
}

// Random characters from 2 to 61, over exactly the file's bytes.
struct RandomFill {
  std::minstd_rand random{static_cast<unsigned>(platform::system().tickCount() ^ 0x5A17u)};
  std::uint64_t limit(std::uint64_t size) const { return size; }
  void operator()(std::vector<std::byte>& block, std::size_t length) {
    std::uniform_int_distribution<int> code(2, 61);
    for (std::size_t i = 0; i < length; ++i) block[i] = static_cast<std::byte>(code(random));
  }
};

// Whole blocks of "#": as many as the file's length in blocks, rounded to
// the nearest whole number with halves to the even one, plus one. A pass may
// so go up to one block past the old end.
struct HashFill {
  std::uint64_t limit(std::uint64_t size) const { return (blocksFor(size)) * kBlockSize; }
  static std::uint64_t blocksFor(std::uint64_t size) {
    std::uint64_t whole = size / kBlockSize, rest = size % kBlockSize;
    if (rest * 2 > kBlockSize || (rest * 2 == kBlockSize && whole % 2 == 1)) ++whole;
    return whole + 1;
  }
  void operator()(std::vector<std::byte>& block, std::size_t length) {
    std::fill(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length), std::byte{'#'});
  }
};

std::wstring normalised(std::wstring_view path) {
  std::wstring p = toLower(path);
  while (p.size() > 3 && p.back() == L'\\') p.pop_back();
  return p;
}

bool isAtOrAbove(const std::wstring& candidate, const std::wstring& folder) {
  if (folder.empty()) return false;
  if (candidate == folder) return true;
  std::wstring prefix = candidate.back() == L'\\' ? candidate : candidate + L'\\';
  return folder.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void setBeforeDeleteHook(std::function<void(std::wstring_view)> hook) { beforeDelete() = std::move(hook); }

CleanOutcome WipeFile(std::wstring_view path) {
  CleanOutcome outcome;
  if (!files().exists(path)) return outcome;
  if (leftAsLink(path, outcome)) return outcome;
  RandomFill fill;
  if (!overwrite(path, 1, fill, [&](std::uint64_t size) { return (size + kBlockSize - 1) / kBlockSize; }, false)) {
    outcome.fail(L"Could not overwrite " + std::wstring(path));
    return outcome;
  }
  return deleteWiped(path);
}

CleanOutcome WipeFolderFiles(std::wstring_view folder) {
  CleanOutcome outcome;
  auto list = files().listDirectory(folder);
  if (!list) return outcome;  // no folder: nothing to remove
  for (auto& e : *list) {
    if (e.attributes & (kFileAttributeDirectory | kFileAttributeSystem)) continue;
    outcome.merge(WipeFile(joined(folder, e.name)));
  }
  return outcome;
}

CleanOutcome OverwriteAndDelete(std::wstring_view path) {
  CleanOutcome outcome;
  if (!files().exists(path)) return outcome;
  if (leftAsLink(path, outcome)) return outcome;
  HashFill fill;
  if (!overwrite(path, kHashPasses, fill, HashFill::blocksFor, true)) {
    outcome.fail(L"Could not overwrite " + std::wstring(path));
    return outcome;
  }
  return deleteWiped(path);
}

namespace {
CleanOutcome wipeTree(const std::wstring& folder, int depth) {
  CleanOutcome outcome;
  auto list = files().listDirectory(folder);
  if (!list) {
    outcome.fail(L"Could not read the folder " + folder);
    return outcome;
  }
  for (auto& e : *list) {
    std::wstring path = joined(folder, e.name);
    if (e.attributes & kFileAttributeDirectory) {
      // A junction or a link leads out of the folder being wiped: it is
      // neither entered nor removed.
      if ((e.attributes & kFileAttributeReparsePoint) || platform::overwriter().isLink(path)) {
        outcome.fail(L"A linked folder was left as it is, not entered: " + path);
        continue;
      }
      // Deep or looping folder trees end here; what stays is reported.
      if (depth >= 64) {
        outcome.fail(L"Folders nested too deep in " + folder);
        continue;
      }
      outcome.merge(wipeTree(path, depth + 1));
      if (makeWritable(path) && !files().removeDirectory(path)) outcome.fail(L"Could not remove the folder " + path);
    } else {
      outcome.merge(OverwriteAndDelete(path));
    }
  }
  return outcome;
}
}  // namespace

CleanOutcome WipeFolder(std::wstring_view folder) {
  CleanOutcome outcome;
  if (auto why = RefusedFolder(folder)) {
    outcome.fail(*why);
    return outcome;
  }
  if (!files().isDirectory(folder)) return outcome;
  return wipeTree(std::wstring(folder), 0);
}

std::optional<std::wstring> RefusedFolder(std::wstring_view folder) {
  const std::wstring shown(folder);
  if (folder.empty()) return L"No folder was given to wipe";
  const bool drivePath = folder.size() >= 3 && folder[1] == L':' && folder[2] == L'\\';
  const bool uncPath = folder.size() > 2 && folder.substr(0, 2) == L"\\\\";
  if (!drivePath && !uncPath) return L"Not a full path, not wiped: " + shown;
  if (folder.find(L"\\..") != std::wstring_view::npos || folder.find(L'/') != std::wstring_view::npos)
    return L"Not a plain path, not wiped: " + shown;
  const std::wstring p = normalised(folder);
  if (drivePath && p.size() <= 3) return L"A drive's root folder is never wiped: " + shown;
  if (uncPath && std::count(p.begin() + 2, p.end(), L'\\') < 2) return L"A share's root folder is never wiped: " + shown;
  for (Folder f : {Folder::Windows, Folder::System, Folder::ProgramFiles, Folder::CommonFiles, Folder::UserProfile,
                   Folder::AppData, Folder::LocalAppData, Folder::CommonAppData, Folder::Desktop, Folder::StartMenu,
                   Folder::Programs, Folder::Startup, Folder::Favorites, Folder::Fonts, Folder::ProgramFolder,
                   Folder::Personal, Folder::CommonDesktop, Folder::CommonStartMenu, Folder::CommonStartup}) {
    if (isAtOrAbove(p, normalised(platform::system().folder(f))))
      return L"A folder of the system or of the user's profile or documents is never wiped: " + shown;
  }
  return std::nullopt;
}

}  // namespace Wipers
