// The shredding engine on real files: the block plan, what every pass
// writes, the rename and delete, and the files it must leave alone.

#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingOverwriter.h"
#include "fileshred/core/Module1.h"
#include "fileshred/core/clsShredder.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "support/scratch.h"

using testing_support::ScratchFolder;

namespace {

std::vector<std::byte> readAll(const std::wstring& path) { return platform::files().readFile(path).value_or(std::vector<std::byte>{}); }

std::string pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

struct Events {
  std::vector<std::string> seen;
  void attach(clsShredder& s) {
    s.eSCompPMax = [this](int n) { seen.push_back("max " + std::to_string(n)); };
    s.eSCompPTick = [this](int n) { seen.push_back("tick " + std::to_string(n)); };
    s.eSCompComplete = [this] { seen.push_back("complete"); };
  }
};

}  // namespace

TEST(BlockPlan, SizesOfEveryRange) {
  const std::uint64_t KiB = 1024, GiB = KiB * KiB * KiB;
  struct Case {
    std::uint64_t length, block, blocks, tail;
  } cases[] = {
      {1, 1, 1, 0},         {3, 1, 3, 0},           {7, 1, 7, 0},          {8, 1, 8, 0},
      {12, 2, 6, 0},        {20, 2, 10, 0},         {1023, 128, 7, 127},   {1024, 128, 8, 0},
      {8192, 128, 64, 0},   {8193, 1024, 8, 1},     {65536, 1024, 64, 0},  {65537, 8192, 8, 1},
      {524288, 8192, 64, 0}, {524289, 65536, 8, 1}, {4194304, 65536, 64, 0}, {4194305, 524288, 8, 1},
      {4 * GiB + 1, 524288, 8192, 1},               {6 * GiB, 524288, 12288, 0},
  };
  for (auto& c : cases) {
    BlockPlan p = PlanBlocks(c.length);
    EXPECT_EQ(p.block, c.block) << c.length;
    EXPECT_EQ(p.blocks, c.blocks) << c.length;
    EXPECT_EQ(p.tail, c.tail) << c.length;
  }
}

// Every pass covers the whole length exactly once and is flushed; the file
// is renamed in its folder and gone afterwards; the events come in order.
TEST(ShredEngine, EveryPassCoversTheFileAndTheFileGoes) {
  for (std::size_t size : {1u, 7u, 20u, 1023u, 70000u}) {
    ScratchFolder dir(L"shred");
    dir.touch(L"secret.txt", pattern(size));
    RecordingOverwriter rec;
    clsShredder s;
    Events ev;
    ev.attach(s);
    std::vector<std::wstring> hookPaths;
    s.afterPass = [&](const std::wstring& path, int) { hookPaths.push_back(path); };
    s.p_SourceFile = dir / L"secret.txt";
    s.p_Passes = 3;
    std::wstring renamed;
    EXPECT_EQ(s.File_Shred(&renamed), ShredOutcome::Shredded) << size;

    auto passes = rec.passes();
    ASSERT_EQ(passes.size(), 3u) << size;
    for (auto& p : passes) {
      EXPECT_TRUE(CoversExactly(p.writes, size)) << size;
      EXPECT_TRUE(p.flushed);
    }
    EXPECT_EQ(ev.seen, (std::vector<std::string>{"max 3", "tick 1", "tick 2", "tick 3", "complete"}));
    EXPECT_EQ(hookPaths.size(), 3u);
    EXPECT_FALSE(platform::files().exists(dir / L"secret.txt"));
    ASSERT_FALSE(renamed.empty());
    EXPECT_EQ(renamed.substr(0, dir.path().size() + 1), dir.path() + L"\\");
    EXPECT_EQ(renamed.find(L"secret"), std::wstring::npos);
    EXPECT_FALSE(platform::files().exists(renamed));
    EXPECT_TRUE(platform::files().listDirectory(dir.path())->empty());
  }
}

// Read between the passes: each pass leaves fresh random data, different
// from what lay there before (no run of bytes kept, and no more bytes that
// happen to equal the old ones than chance gives).
TEST(ShredEngine, EveryPassWritesFreshRandomData) {
  for (bool scattered : {false, true}) {
    ScratchFolder dir(L"fresh");
    const std::size_t size = 300000;
    dir.touch(L"data.bin", pattern(size));
    std::vector<std::vector<std::byte>> seen{readAll(dir / L"data.bin")};
    clsShredder s;
    s.afterPass = [&](const std::wstring& path, int) { seen.push_back(readAll(path)); };
    s.p_SourceFile = dir / L"data.bin";
    s.p_Passes = 4;
    s.p_Scattered = scattered;
    ASSERT_EQ(s.File_Shred(), ShredOutcome::Shredded);
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t k = 1; k < seen.size(); ++k) {
      ASSERT_EQ(seen[k].size(), size) << "the length stays";
      std::size_t same = 0, run = 0, longest = 0;
      for (std::size_t i = 0; i < size; ++i) {
        bool kept = seen[k][i] == seen[k - 1][i];
        same += kept;
        run = kept ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      EXPECT_LT(same, size / 256 + 200) << "pass " << k;
      EXPECT_LT(longest, 6u) << "pass " << k;
      // Not one buffer repeated: the first and second halves differ.
      EXPECT_FALSE(std::equal(seen[k].begin(), seen[k].begin() + 1024, seen[k].begin() + 150000));
    }
  }
}

TEST(ShredEngine, PassCountIsHeldToTheAllowedRange) {
  for (int asked : {0, -5}) {
    ScratchFolder dir(L"passes");
    dir.touch(L"f.txt", pattern(100));
    clsShredder s;
    Events ev;
    ev.attach(s);
    s.p_SourceFile = dir / L"f.txt";
    s.p_Passes = asked;
    EXPECT_EQ(s.File_Shred(), ShredOutcome::Shredded);
    EXPECT_EQ(s.p_Passes, 1);
    EXPECT_EQ(ev.seen.front(), "max 1");
  }
}

// Cancel during a long file stops it between two passes: the passes made
// so far stay written, the file keeps its name and is not deleted.
TEST(ShredEngine, StopBetweenPassesLeavesTheFileInPlace) {
  ScratchFolder dir(L"stop");
  const std::string original = pattern(5000);
  dir.touch(L"big.bin", original);
  clsShredder s;
  Events ev;
  ev.attach(s);
  int asked = 0;
  s.stopRequested = [&] { return ++asked == 2; };
  s.p_SourceFile = dir / L"big.bin";
  s.p_Passes = 5;
  EXPECT_EQ(s.File_Shred(), ShredOutcome::Stopped);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"max 5", "tick 1", "tick 2"}));
  auto now = readAll(dir / L"big.bin");
  ASSERT_EQ(now.size(), original.size());
  EXPECT_FALSE(std::equal(now.begin(), now.begin() + 64, reinterpret_cast<const std::byte*>(original.data())));
  // Not asked after the last pass: a file whose passes are all made goes.
  asked = 0;
  s.stopRequested = [&] { ++asked; return false; };
  s.p_Passes = 2;
  EXPECT_EQ(s.File_Shred(), ShredOutcome::Shredded);
  EXPECT_EQ(asked, 1);
}

// Cancel in the middle of a pass over a large file stops it at the next
// write: what was written stays, the rest of the file is as it was, it keeps
// its name, and the pass is not counted as made. The window's messages run
// between the writes, so that Cancel can be pressed at all.
TEST(ShredEngine, StopDuringAPassLeavesTheRestAsItWas) {
  ScratchFolder dir(L"stopmid");
  const std::size_t size = 3 * kWriteSize + 1000;
  const std::string original = pattern(size);
  dir.touch(L"large.bin", original);
  clsShredder s;
  Events ev;
  ev.attach(s);
  int pumps = 0;
  platform::setPumpHook([&] { ++pumps; });
  s.stopRequested = [&] { return pumps >= 1; };
  s.p_SourceFile = dir / L"large.bin";
  s.p_Passes = 3;
  EXPECT_EQ(s.File_Shred(), ShredOutcome::Stopped);
  platform::setPumpHook({});
  EXPECT_EQ(pumps, 1) << "stopped at the first chance";
  EXPECT_EQ(ev.seen, std::vector<std::string>{"max 3"});
  auto now = readAll(dir / L"large.bin");
  ASSERT_EQ(now.size(), size);
  const auto* old = reinterpret_cast<const std::byte*>(original.data());
  EXPECT_FALSE(std::equal(now.begin(), now.begin() + 4096, old)) << "the first write was made";
  EXPECT_TRUE(std::equal(now.begin() + kWriteSize, now.end(), old + kWriteSize)) << "nothing after it";
}

// A long pass reaches the disk as it goes, not in one flush at its end that
// would hold the window (and Cancel) while the disk takes in the whole pass.
TEST(ShredEngine, ALongPassIsFlushedAsItGoes) {
  ScratchFolder dir(L"flushes");
  const std::size_t size = kFlushSize + 3 * kWriteSize + 10;
  dir.touch(L"large.bin", pattern(size));
  RecordingOverwriter rec;
  clsShredder s;
  s.p_SourceFile = dir / L"large.bin";
  ASSERT_EQ(s.File_Shred(), ShredOutcome::Shredded);
  auto passes = rec.passes();
  ASSERT_EQ(passes.size(), 1u);
  const PassRecord& pass = passes[0];
  ASSERT_EQ(pass.flushedAfter.size(), 2u);
  EXPECT_EQ(pass.flushedAfter.back(), pass.writes.size()) << "the end of the pass is flushed";
  std::size_t from = 0;
  for (std::size_t upTo : pass.flushedAfter) {
    std::uint64_t bytes = 0;
    for (std::size_t i = from; i < upTo; ++i) bytes += pass.writes[i].second;
    EXPECT_LE(bytes, kFlushSize);
    from = upTo;
  }
}

TEST(ShredEngine, ReadOnlyFileIsLeftUnlessAttributesAreReset) {
  ScratchFolder dir(L"readonly");
  dir.touch(L"ro.txt", pattern(500));
  const std::wstring path = dir / L"ro.txt";
  platform::files().setAttributes(path, platform::kFileAttributeReadOnly);
  clsShredder s;
  Events ev;
  ev.attach(s);
  s.p_SourceFile = path;
  s.p_Passes = 2;
  EXPECT_EQ(s.File_Shred(), ShredOutcome::NotOpened);
  EXPECT_TRUE(ev.seen.empty());
  auto kept = readAll(path);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()), kept.size()), pattern(500));

  s.p_Attributes = true;
  EXPECT_EQ(s.File_Shred(), ShredOutcome::Shredded);
  EXPECT_FALSE(platform::files().exists(path));
}

TEST(ShredEngine, FileHeldByAnotherProgramIsReportedAndKept) {
  ScratchFolder dir(L"locked");
  dir.touch(L"held.txt", pattern(2000));
  const std::wstring path = dir / L"held.txt";
  // Read-only too: the flag cleared for the overwrite is set again.
  ASSERT_TRUE(platform::files().setAttributes(path, platform::kFileAttributeReadOnly));
  auto hold = platform::overwriter().holdExclusive(path);
  ASSERT_TRUE(hold);
  clsShredder s;
  Events ev;
  ev.attach(s);
  s.p_SourceFile = path;
  s.p_Passes = 3;
  s.p_Attributes = true;
  EXPECT_EQ(s.File_Shred(), ShredOutcome::NotOpened);
  EXPECT_TRUE(ev.seen.empty());
  hold.reset();
  auto kept = readAll(path);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.data()), kept.size()), pattern(2000));
  EXPECT_TRUE(platform::files().attributes(path) & platform::kFileAttributeReadOnly);
  platform::files().setAttributes(path, platform::kFileAttributeNormal);
}

TEST(ShredEngine, MissingFileAndEmptyFile) {
  ScratchFolder dir(L"missing");
  clsShredder s;
  Events ev;
  ev.attach(s);
  s.p_SourceFile = dir / L"nothing.txt";
  EXPECT_EQ(s.File_Shred(), ShredOutcome::Missing);
  EXPECT_TRUE(ev.seen.empty());
  EXPECT_FALSE(clsShredder::File_Exists(s.p_SourceFile));

  dir.touch(L"empty.txt", "");
  s.p_SourceFile = dir / L"empty.txt";
  EXPECT_TRUE(clsShredder::File_Exists(s.p_SourceFile));
  EXPECT_EQ(s.File_Shred(), ShredOutcome::Shredded);
  EXPECT_FALSE(platform::files().exists(s.p_SourceFile));
}

TEST(WizardChecks, PassTextAndPercent) {
  using Module1::ParsePassText;
  EXPECT_EQ(ParsePassText(L"2.5"), 2);
  EXPECT_EQ(ParsePassText(L"3.5"), 4);
  EXPECT_EQ(ParsePassText(L" 16 "), 16);
  EXPECT_EQ(ParsePassText(L"1200"), 1200);
  EXPECT_FALSE(Module1::PassCountAllowed(*ParsePassText(L"99999999999999999999999")));
  for (const wchar_t* bad : {L"", L"abc", L"1e3", L"--2", L"."}) EXPECT_FALSE(ParsePassText(bad)) << bad;
  EXPECT_FALSE(Module1::PassCountAllowed(0));
  EXPECT_FALSE(Module1::PassCountAllowed(1001));
  EXPECT_TRUE(Module1::PassCountAllowed(1000));
  EXPECT_EQ(Module1::PercentText(1, 8), L"12%");
  EXPECT_EQ(Module1::PercentText(3, 8), L"38%");
}

TEST(WizardChecks, ConfirmationChoiceIsStored) {
  Module1::WriteConfirmationOff(true);
  EXPECT_TRUE(Module1::ReadConfirmationOff());
  Module1::WriteConfirmationOff(false);
  EXPECT_FALSE(Module1::ReadConfirmationOff());
}
