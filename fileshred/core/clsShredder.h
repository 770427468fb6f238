#pragma once
// The shredding engine: overwrites one file in place, pass after pass, with
// fresh data from the system's cryptographic generator over its whole
// length (eight buffers drawn anew for each pass, written in rotation),
// flushes every pass to the disk, renames the file to a random name
// in its folder and deletes it. A file that cannot be opened for writing is
// left alone and reported; a delete that the system can only carry out at
// its next start is reported as scheduled.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// How one file is cut into writes: `blocks` whole blocks of `block` bytes,
// then a `tail` of fewer bytes.
struct BlockPlan {
  std::uint64_t block = 0, blocks = 0, tail = 0;
};
// The plan for a file of `length` bytes (1 or more).
BlockPlan PlanBlocks(std::uint64_t length);

enum class ShredOutcome {
  Shredded,         // overwritten and deleted
  DeleteScheduled,  // overwritten; deleted when Windows next starts
  Missing,          // no such file
  IsLink,           // a symbolic link: what it names is not shredded
  NotOpened,        // could not be opened for writing: untouched
  WriteFailed,      // a pass could not be written: not deleted
  NoRandom,         // the cryptographic generator failed: not deleted
  NotDeleted,       // overwritten, but neither deleted nor scheduled
  Stopped,          // stopped during or between passes: partly overwritten, not deleted
  Refused,          // a path the shredder never touches (see SafePaths::ForShredding)
};

// A short English text for a result list.
std::wstring OutcomeText(ShredOutcome outcome);
// True for the outcomes in which the file's contents were destroyed.
bool Overwritten(ShredOutcome outcome);

inline constexpr int kMinPasses = 1;
// The most that one write of a pass in file order covers.
inline constexpr std::uint64_t kWriteSize = 1 << 20;
// The most that a pass writes before it is flushed. A pass flushed only at
// its end held the window for a second and more while the disk took in
// what the system had cached, and Cancel waited for it.
inline constexpr std::uint64_t kFlushSize = std::uint64_t{32} << 20;
inline constexpr int kMaxPasses = 1000;

class clsShredder {
 public:
  std::wstring p_SourceFile;
  int p_Passes = 1;            // held to 1 ... 1000 when a shred starts
  bool p_Scattered = false;    // write the blocks of each pass in a random order
  bool p_Attributes = false;   // make the file normal (not read-only) first

  // The pass count, raised once before the first pass.
  std::function<void(int)> eSCompPMax;
  // The number of the pass just finished.
  std::function<void(int)> eSCompPTick;
  // The file is gone or scheduled to go.
  std::function<void()> eSCompComplete;
  // Called after each flushed pass with the file's path and the pass
  // number, while the file still lies there (tests read it).
  std::function<void(const std::wstring&, int)> afterPass;
  // Asked after each pass but the last, and between the writes of a pass
  // (each time after the window has run its messages): true stops the
  // shred there, and the file stays, under its own name, as the writes so
  // far left it.
  std::function<bool()> stopRequested;

  // Why the last shred was refused (ShredOutcome::Refused), naming the path.
  std::wstring refusal;

  // Shreds p_SourceFile, which it first resolves (see SafePaths). `renamedTo` receives the random name the file had
  // when it was deleted (empty when it was never renamed).
  ShredOutcome File_Shred(std::wstring* renamedTo = nullptr);

  // True when a file or folder of that name exists.
  static bool File_Exists(std::wstring_view path);

 private:
  ShredOutcome overwrite(std::uint64_t length, int passes);
  std::wstring renameRandomly(const std::wstring& path);
};
