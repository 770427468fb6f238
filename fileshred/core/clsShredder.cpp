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
    case ShredOutcome::NotDeleted: return L"overwritten, but could not be deleted";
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
  if (p_Attributes) platform::files().setAttributes(p_SourceFile, platform::kFileAttributeNormal);
  else if (platform::files().attributes(p_SourceFile) & platform::kFileAttributeReadOnly) return ShredOutcome::NotOpened;
  p_Passes = std::clamp(p_Passes, kMinPasses, kMaxPasses);

  if (*length > 0) {
    // Nothing is announced for a file that cannot be written at all.
    if (!ow.openForOverwrite(p_SourceFile)) return ShredOutcome::NotOpened;
    if (eSCompPMax) eSCompPMax(p_Passes);
    ShredOutcome written = overwrite(*length, p_Passes);
    if (written != ShredOutcome::Shredded) return written;
  } else if (eSCompPMax) {
    eSCompPMax(p_Passes);  // an empty file holds nothing to overwrite
  }

  std::wstring path = renameRandomly(p_SourceFile);
  if (renamedTo && path != p_SourceFile) *renamedTo = path;
  ShredOutcome outcome = ShredOutcome::Shredded;
  if (!platform::files().deleteFile(path)) {
    outcome = ow.deleteOnRestart(path) ? ShredOutcome::DeleteScheduled : ShredOutcome::NotDeleted;
  }
  if (outcome != ShredOutcome::NotDeleted && eSCompComplete) eSCompComplete();
  return outcome;
}

ShredOutcome clsShredder::overwrite(std::uint64_t length, int passes) {
  const BlockPlan plan = PlanBlocks(length);
  std::vector<std::byte> buffer(static_cast<std::size_t>(plan.block));
  const std::uint64_t writes = plan.blocks + (plan.tail ? 1 : 0);
  std::vector<std::uint64_t> order(static_cast<std::size_t>(writes));

  for (int pass = 1; pass <= passes; ++pass) {
    auto file = platform::overwriter().openForOverwrite(p_SourceFile);
    if (!file) return ShredOutcome::WriteFailed;
    for (std::uint64_t i = 0; i < writes; ++i) order[i] = i;
    if (p_Scattered) {
      for (std::uint64_t i = writes; i > 1; --i) {
        auto j = randomBelow(i);
        if (!j) return ShredOutcome::NoRandom;
        std::swap(order[i - 1], order[*j]);
      }
    }
    for (std::uint64_t index : order) {
      const std::uint64_t size = index < plan.blocks ? plan.block : plan.tail;
      std::span<std::byte> data(buffer.data(), static_cast<std::size_t>(size));
      if (!platform::secureRandom(data)) return ShredOutcome::NoRandom;
      if (!file->writeAt(index * plan.block, data)) return ShredOutcome::WriteFailed;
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
