#include "fileshred/core/clsShredder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/QString.h"
#include "common/SafePaths.h"
#include "common/TextRoutines.h"
#include "platform/files.h"
#include "platform/overwrite.h"
#include "platform/ui.h"

namespace {

constexpr std::uint64_t KiB = 1024;
// The random buffers that one pass writes in rotation.
constexpr std::size_t kBuffers = 8;

// A random whole number below `bound`, from the cryptographic generator.
std::optional<std::uint64_t> randomBelow(std::uint64_t bound) {
  std::uint64_t r;
  if (!platform::secureRandom(std::as_writable_bytes(std::span(&r, 1)))) return std::nullopt;
  return r % bound;
}

}  // namespace

BlockPlan PlanBlocks(std::uint64_t length) {
  BlockPlan plan;
  if (length > 4096 * KiB) plan.block = 512 * KiB;
  else if (length > 512 * KiB) plan.block = 64 * KiB;
  else if (length > 64 * KiB) plan.block = 8 * KiB;
  else if (length > 8 * KiB) plan.block = 1 * KiB;
  else if (length >= 1 * KiB) plan.block = 128;
  else {
    // An eighth of the length, a half going to the even neighbour; at
    // least one byte, so that the smallest files are written too.
    plan.block = static_cast<std::uint64_t>(TextRoutines::RoundHalfEven(static_cast<double>(length) / 8.0));
    plan.block = std::max<std::uint64_t>(plan.block, 1);
  }
  plan.blocks = length / plan.block;
  plan.tail = length - plan.blocks * plan.block;
  return plan;
}

std::wstring OutcomeText(ShredOutcome outcome) {
  switch (outcome) {
    case ShredOutcome::Shredded: return L"shredded";
    case ShredOutcome::DeleteScheduled: return L"overwritten; deleted when Windows next starts";
    case ShredOutcome::Missing: return L"not found";
    case ShredOutcome::IsLink: return L"a link, or not to be checked for one: left alone";
    case ShredOutcome::NotOpened: return L"could not be opened for writing: left untouched";
    case ShredOutcome::WriteFailed: return L"could not be overwritten completely: not deleted";
    case ShredOutcome::NoRandom: return L"no random data from the system: not deleted";
    case ShredOutcome::NotDeleted: return L"overwritten, not deleted";
    case ShredOutcome::Stopped: return L"cancelled: partly overwritten, not deleted";
    case ShredOutcome::Refused: return L"refused: a system or profile folder, a path reached through a link or one outside the drives";
  }
  return {};
}

bool Overwritten(ShredOutcome outcome) {
  return outcome == ShredOutcome::Shredded || outcome == ShredOutcome::DeleteScheduled ||
         outcome == ShredOutcome::NotDeleted;
}

bool clsShredder::File_Exists(std::wstring_view path) { return !path.empty() && platform::files().exists(path); }

ShredOutcome clsShredder::File_Shred(std::wstring* renamedTo) {
  if (renamedTo) renamedTo->clear();
  // The file list holds what the Open dialog gave: the path is judged by
  // the same rule as the folder wipe's, and the resolved path is shredded.
  auto checked = SafePaths::ForShredding(p_SourceFile);
  if (checked.refused()) {
    refusal = checked.why;
    return ShredOutcome::Refused;
  }
  refusal.clear();
  p_SourceFile = checked.path;
  auto& ow = platform::overwriter();
  auto length = ow.fileLength(p_SourceFile);
  if (!length) return ShredOutcome::Missing;
  if (ow.isLink(p_SourceFile)) return ShredOutcome::IsLink;
  // A read-only file stays untouched unless its attributes are to be reset
  // (the system may let an administrator write it all the same).
  const std::uint32_t attributes = platform::files().attributes(p_SourceFile);
  if (p_Attributes) platform::files().setAttributes(p_SourceFile, platform::kFileAttributeNormal);
  else if (attributes & platform::kFileAttributeReadOnly) return ShredOutcome::NotOpened;
  // A file that is not overwritten after all keeps the attributes it had.
  auto keepAttributes = [&](ShredOutcome outcome) {
    if (p_Attributes && attributes != platform::kInvalidFileAttributes)
      platform::files().setAttributes(p_SourceFile, attributes);
    return outcome;
  };
  p_Passes = std::clamp(p_Passes, kMinPasses, kMaxPasses);

  if (*length > 0) {
    // Nothing is announced for a file that cannot be written at all.
    if (!ow.openForOverwrite(p_SourceFile)) return keepAttributes(ShredOutcome::NotOpened);
    if (eSCompPMax) eSCompPMax(p_Passes);
    ShredOutcome written = overwrite(*length, p_Passes);
    if (written != ShredOutcome::Shredded) return keepAttributes(written);
  } else if (eSCompPMax) {
    eSCompPMax(p_Passes);  // an empty file holds nothing to overwrite
  }

  std::wstring path = renameRandomly(p_SourceFile);
  if (renamedTo && path != p_SourceFile) *renamedTo = path;
  ShredOutcome outcome = ShredOutcome::Shredded;
  if (!platform::files().deleteFile(path)) {
    outcome = ow.deleteOnRestart(path) ? ShredOutcome::DeleteScheduled : ShredOutcome::NotDeleted;
  } else if (platform::files().exists(path)) {
    // Some systems report a delete that did not happen (Wine, in a folder
    // that does not allow it): what counts is whether the file is gone.
    outcome = ShredOutcome::NotDeleted;
  }
  if (outcome != ShredOutcome::NotDeleted && eSCompComplete) eSCompComplete();
  return outcome;
}

ShredOutcome clsShredder::overwrite(std::uint64_t length, int passes) {
  const BlockPlan plan = PlanBlocks(length);
  const std::uint64_t writes = plan.blocks + (plan.tail ? 1 : 0);
  // In file order, neighbouring blocks go out together in writes of about
  // kWriteSize: one small write per block kept a large file's passes far
  // below the disk's speed. Scattered blocks go one by one, in their random
  // order.
  const std::uint64_t perWrite = p_Scattered ? 1 : std::max<std::uint64_t>(1, kWriteSize / plan.block);
  // Every pass draws eight fresh buffers of one write each from the
  // generator and writes them in rotation: the generator is slower than
  // the disk, and drawing the whole length of the file from it for every
  // pass made the passes take several times as long as the writes.
  const std::size_t bufferSize = static_cast<std::size_t>(plan.block * std::min(perWrite, writes));
  std::vector<std::byte> buffers(bufferSize * kBuffers);
  std::size_t selector = 0;
  std::vector<std::uint64_t> order(static_cast<std::size_t>(writes));

  for (int pass = 1; pass <= passes; ++pass) {
    auto file = platform::overwriter().openForOverwrite(p_SourceFile);
    if (!file) return ShredOutcome::WriteFailed;
    if (!platform::secureRandom(buffers)) return ShredOutcome::NoRandom;
    for (std::uint64_t i = 0; i < writes; ++i) order[i] = i;
    if (p_Scattered) {
      for (std::uint64_t i = writes; i > 1; --i) {
        auto j = randomBelow(i);
        if (!j) return ShredOutcome::NoRandom;
        std::swap(order[i - 1], order[*j]);
      }
    }
    std::uint64_t unflushed = 0;  // bytes written since the last flush
    for (std::uint64_t at = 0; at < writes; at += perWrite) {
      // Blocks order[at] .. order[at + count - 1], consecutive in the file
      // when they are written together.
      const std::uint64_t first = order[at];
      const std::uint64_t count = std::min(perWrite, writes - at);
      const std::uint64_t last = first + count - 1;
      const std::uint64_t size = (count - 1) * plan.block + (last < plan.blocks ? plan.block : plan.tail);
      std::span<const std::byte> data(buffers.data() + bufferSize * selector, static_cast<std::size_t>(size));
      selector = (selector + 1) % kBuffers;
      if (!file->writeAt(first * plan.block, data)) return ShredOutcome::WriteFailed;
      unflushed += size;
      if (at + count < writes) {
        if (unflushed >= kFlushSize) {
          if (!file->flush()) return ShredOutcome::WriteFailed;
          unflushed = 0;
        }
        // The window stays live during a long pass, and Cancel stops it
        // here: the file keeps its name, overwritten up to this point. It
        // is not flushed first, so that Cancel acts at once also when the
        // disk is slow; what was written reaches the disk all the same.
        platform::pump();
        if (stopRequested && stopRequested()) return ShredOutcome::Stopped;
      }
    }
    if (!file->flush()) return ShredOutcome::WriteFailed;
    file.reset();
    if (afterPass) afterPass(p_SourceFile, pass);
    if (eSCompPTick) eSCompPTick(pass);
    platform::pump();
    if (pass < passes && stopRequested && stopRequested()) return ShredOutcome::Stopped;
  }
  return ShredOutcome::Shredded;
}

std::wstring clsShredder::renameRandomly(const std::wstring& path) {
  // The folder without its closing backslash, as the string routines cut it.
  const std::wstring folder = QString::QSplit(path, L"\\", 1, 1, -1, 1) + L"\\";
  if (folder.size() < 2) return path;
  static constexpr wchar_t kAlphabet[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::wstring name;
    for (int i = 0; i < 12; ++i) {
      auto r = randomBelow(36);
      if (!r) return path;
      name.push_back(kAlphabet[*r]);
    }
    std::wstring target = folder + name;
    if (platform::files().exists(target)) continue;
    if (platform::files().moveFile(path, target, false)) return target;
  }
  return path;  // the file keeps its name but is still deleted
}
