#include "privacy/core/Wipers.h"

#include <random>
#include <vector>

#include "common/SafePaths.h"
#include "platform/files.h"
#include "platform/overwrite.h"
#include "platform/system.h"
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
  outcome.fail(L"A link, or a file that could not be checked for one, was left as it is: " + std::wstring(path));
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

CleanOutcome WipeFolderFiles(std::wstring_view given) {
  CleanOutcome outcome;
  auto checked = SafePaths::ForShredding(given);
  if (checked.refused()) {
    outcome.fail(checked.why);
    return outcome;
  }
  if (!checked.allowed()) return outcome;
  auto list = files().listDirectory(checked.path);
  if (!list) return outcome;  // no folder: nothing to remove
  for (auto& e : *list) {
    if (e.attributes & (kFileAttributeDirectory | kFileAttributeSystem)) continue;
    outcome.merge(WipeFile(joined(checked.path, e.name)));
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
        outcome.fail(L"A linked folder, or one that could not be checked for a link, was left as it is: " + path);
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
  auto checked = SafePaths::ForTraceFolder(folder);
  if (checked.refused()) {
    outcome.fail(checked.why);
    return outcome;
  }
  if (!checked.allowed() || !files().isDirectory(checked.path)) return outcome;
  return wipeTree(checked.path, 0);
}

std::optional<std::wstring> RefusedFolder(std::wstring_view folder) {
  auto checked = SafePaths::ForTraceFolder(folder);
  if (checked.refused()) return checked.why;
  return std::nullopt;
}

}  // namespace Wipers
