// memscrub's portable core: the memory figures and free target, the freeing
// run and its two triggers on an injected clock, the CPU load formula, the
// meter's segments and the stored options.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <optional>

#include "common/SettingsStore.h"
#include "memscrub/core/APIModule.h"
#include "memscrub/core/CpuUsage.h"
#include "memscrub/core/Freeing.h"
#include "memscrub/core/ModRegistry.h"
#include "memscrub/core/modregistry2.h"
#include "memscrub/core/Module1.h"
#include "platform/ui.h"
#include "platform/machine.h"
#include "platform/regfile.h"
#include "support/scratch.h"

using namespace platform;

namespace {

// Machine facts that a test sets.
struct TestMachine : Machine {
  bool memoryStatus(MemoryStatus& out) override {
    out = memory;
    return hasMemory;
  }
  bool processorTimes(ProcessorTimes& out) override {
    out = cpu;
    return hasCpu;
  }
  bool processes(std::vector<ProcessEntry>&) override { return false; }
  ProcessIdentity processIdentity(std::uint32_t) override { return {}; }
  bool terminateProcess(std::uint32_t, const ProcessIdentity&) override { return false; }
  std::wstring endProcess(std::uint32_t, std::wstring_view) override { return L"no"; }
  MemoryStatus memory;
  ProcessorTimes cpu;
  bool hasMemory = true, hasCpu = true;
};

struct UseMachine {
  explicit UseMachine(Machine& m) { setMachine(&m); }
  ~UseMachine() { setMachine(nullptr); }
};

}  // namespace

TEST(MemoryFigures, MegabytesRoundHalvesToEvenAndStay64Bit) {
  struct Case {
    std::uint64_t bytes;
    std::int64_t mb;
  } cases[] = {{0, 0},          {499999, 0},       {500000, 0},          {500001, 1},
               {1500000, 2},    {2500000, 2},      {3500000, 4},         {536870912, 537},
               // 64 GB: more than a 32-bit count of bytes can hold.
               {68719476736ull, 68719}};
  for (auto& c : cases) EXPECT_EQ(APIModule::Megabytes(c.bytes), c.mb) << c.bytes;

  TestMachine m;
  UseMachine use(m);
  m.memory = {.totalPhys = 17179869184ull, .availPhys = 6000000000ull};
  auto figures = APIModule::GetMemoryStatus();
  ASSERT_TRUE(figures);
  EXPECT_EQ(figures->total, 17180);
  EXPECT_EQ(figures->free, 6000);
  m.hasMemory = false;
  EXPECT_FALSE(APIModule::GetMemoryStatus());
}

TEST(MemoryFigures, FreeTargetPercentSummaryAndBarStyle) {
  struct Case {
    std::int64_t used, free;
    int level;
    std::int64_t target;
  } cases[] = {{412, 100, 20, 182},  // 0.2 x 412 + 100 = 182.4
               {5, 0, 10, 0},        // 0.5 goes to the even 0
               {15, 0, 10, 2},       // 1.5 goes to the even 2
               {0, 0, 20, 0},        // before the first display step
               {200000, 50000, 20, 90000}};
  for (auto& c : cases) EXPECT_EQ(APIModule::GetFreeTarget(c.used, c.free, c.level), c.target) << c.used;

  EXPECT_EQ(APIModule::FreePercent(210, 512), 41);
  EXPECT_EQ(APIModule::FreePercent(1, 0), 0);
  EXPECT_EQ(APIModule::MemorySummary(41, 210, 512), L"Frei 41 %   Frei 210 MB  Verf\u00fcgbarer Speicher 512 MB");
  EXPECT_EQ(APIModule::BarStyle(300, 512, 0), 1);
  EXPECT_EQ(APIModule::BarStyle(100, 512, 1), 2);
  EXPECT_EQ(APIModule::BarStyle(256, 512, 2), 2) << "exactly half keeps the look";
  EXPECT_EQ(APIModule::BarStyle(256, 512, 1), 1);
}

TEST(Freeing, RunMakesEveryBlockAndReportsEach) {
  // A block is one megabyte as the figures count it, so a run commits its
  // target in megabytes.
  EXPECT_EQ(Freeing::kBlockBytes, 1000000u);
  TestMachine m;
  m.memory = {8ull << 30, 6ull << 30, 16ull << 30, 12ull << 30};
  UseMachine use(m);
  std::vector<std::int64_t> seen;
  auto run = Freeing::FreeMemory(5, 1000, [&](std::int64_t made) { seen.push_back(made); });
  EXPECT_EQ(run.end, Freeing::RunEnd::Whole);
  EXPECT_EQ(run.made, 5);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(Freeing::Summary(run, 5, 1000).empty());
  seen.clear();
  EXPECT_EQ(Freeing::FreeMemory(0, 1000, [&](std::int64_t made) { seen.push_back(made); }).end, Freeing::RunEnd::Whole);
  EXPECT_TRUE(seen.empty());
  // A run whose window has closed stops after the block in hand.
  EXPECT_EQ(Freeing::FreeMemory(
                5, 1000, [&](std::int64_t made) { seen.push_back(made); }, [&] { return seen.size() == 2; })
                .end,
            Freeing::RunEnd::Stopped);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2}));
}

// A run never takes the machine's available memory, nor what may still be
// committed, below the reserve (a tenth of the physical memory, at least
// 512 MB): it stops there, releases what it made and says how much that was.
TEST(Freeing, RunStopsAtTheReserveAndSaysHowMuchItCommitted) {
  constexpr std::uint64_t MB = 1000000, GiB = 1ull << 30;
  EXPECT_EQ(Freeing::ReserveBytes(25 * GiB), 25 * GiB / 10);
  EXPECT_EQ(Freeing::ReserveBytes(2 * GiB), 512ull << 20);
  struct Case {
    const char* name;
    std::uint64_t total, availPhys, availCommit;
    std::int64_t made;
  } cases[] = {
      // 25 GiB and no paging file: the commit headroom is the tighter one.
      {"commit headroom", 25 * GiB, 20 * GiB, 25 * GiB / 10 + 30 * MB, 30},
      {"physical memory", 25 * GiB, 25 * GiB / 10 + 12 * MB, 40 * GiB, 12},
      {"small machine", 2 * GiB, (512ull << 20) + 7 * MB, 4 * GiB, 7},
      {"already in the reserve", 25 * GiB, 1 * GiB, 40 * GiB, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine m;
    m.memory = {c.total, c.availPhys, c.total, c.availCommit};
    UseMachine use(m);
    // Every block the run makes is gone from both figures.
    auto run = Freeing::FreeMemory(100, MB, [&](std::int64_t) {
      m.memory.availPhys -= MB;
      m.memory.availPageFile -= MB;
    });
    EXPECT_EQ(run.end, Freeing::RunEnd::Reserve);
    EXPECT_EQ(run.made, c.made);
    const std::wstring said = Freeing::Summary(run, 100, MB);
    EXPECT_NE(said.find(L"committed " + std::to_wstring(c.made) + L" MB of its 100 MB"), std::wstring::npos);
    EXPECT_NE(said.find(std::to_wstring(Freeing::ReserveBytes(c.total) / MB) + L" MB"), std::wstring::npos);
  }
  // Figures that cannot be read start no block.
  TestMachine blind;
  blind.hasMemory = false;
  UseMachine use(blind);
  auto run = Freeing::FreeMemory(5, MB, {});
  EXPECT_EQ(run.made, 0);
  EXPECT_FALSE(Freeing::Summary(run, 5, MB).empty());
}

// The automatic start on an injected clock: strictly below the threshold,
// once per fall below it, and not within the minimum gap after a run.
TEST(Freeing, AutomaticStartWaitsForRecoveryAndKeepsItsGap) {
  Freeing::AutoTrigger t;
  const std::uint64_t gap = Freeing::AutoTrigger::kMinimumGapMs;
  EXPECT_FALSE(t.due(0.1f, 0.1f, false, 1000)) << "equal to the threshold";
  EXPECT_FALSE(t.due(0.05f, 0.1f, true, 1000)) << "a run is in progress";
  ASSERT_TRUE(t.due(0.05f, 0.1f, false, 2000));
  t.runEnded(3000);
  // Free memory stays low after the run: no second run, however long.
  EXPECT_FALSE(t.due(0.06f, 0.1f, false, 3000 + 10 * gap));
  // It recovers, then falls again within the gap of the last run's end.
  Freeing::AutoTrigger u;
  ASSERT_TRUE(u.due(0.05f, 0.1f, false, 0));
  u.runEnded(1000);
  EXPECT_FALSE(u.due(0.2f, 0.1f, false, 2000));
  EXPECT_FALSE(u.due(0.05f, 0.1f, false, 1000 + gap - 1));
  EXPECT_TRUE(u.due(0.05f, 0.1f, false, 1000 + gap));
  // A manual run also counts for the gap.
  Freeing::AutoTrigger v;
  v.runEnded(5000);
  EXPECT_FALSE(v.due(0.05f, 0.1f, false, 6000));
  EXPECT_TRUE(v.due(0.05f, 0.1f, false, 5000 + gap));
}

TEST(Freeing, TimedStartCountsSecondsAndWaitsForARunningRun) {
  Freeing::TimedTrigger t;
  t.setInterval(3);
  EXPECT_FALSE(t.secondPassed(false));
  EXPECT_FALSE(t.secondPassed(false));
  EXPECT_TRUE(t.secondPassed(false));
  t.runDone();
  EXPECT_EQ(t.count(), 0);
  for (int s = 0; s < 2; ++s) EXPECT_FALSE(t.secondPassed(false));
  // The interval comes during another run: the count goes on and fires at
  // the first second after it.
  EXPECT_FALSE(t.secondPassed(true));
  EXPECT_FALSE(t.secondPassed(true));
  EXPECT_TRUE(t.secondPassed(false));
  EXPECT_EQ(t.count(), 5);
  t.reset();
  EXPECT_EQ(t.count(), 0);
}

TEST(CpuUsage, LoadFormula) {
  struct Case {
    std::uint64_t idle, elapsed;
    int processors;
    std::optional<int> load;
  } cases[] = {
      {6234, 10000, 1, 38},          // r = 0.6234: 100 - 62.34 + 0.5 = 38.16
      {5000, 10000, 2, 75},          // two processors, idle half the time: 75.5
      {0, 5000000, 1, 100},          // never idle
      {5000000, 5000000, 1, 0},      // always idle: 100 - 100 + 0.5
      {10000000, 5000000, 2, 0},     // both processors idle throughout
      {99999999, 5000000, 1, 0},     // idle beyond the clock: kept at 0
      {1234, 0, 1, std::nullopt},    // no time passed
      {2500, 10000, 4, 94},          // 100 - 6.25 + 0.5 = 94.25
      {3, 10000, 0, 100},            // no processor count: one
  };
  for (auto& c : cases) EXPECT_EQ(CpuUsage::LoadFromCounters(c.idle, c.elapsed, c.processors), c.load) << c.idle << "/" << c.elapsed;
}

TEST(CpuUsage, MeterSegments) {
  auto lit = [](int v) {
    std::string s;
    for (int k = 0; k < CpuUsage::kSegments; ++k) s += CpuUsage::SegmentLit(v, k) ? '#' : '.';
    return s;
  };
  EXPECT_EQ(lit(0), ".............");
  EXPECT_EQ(lit(1), "..........###");
  EXPECT_EQ(lit(9), "..........###");
  EXPECT_EQ(lit(10), ".........####");
  EXPECT_EQ(lit(37), ".......######");
  EXPECT_EQ(lit(90), ".############");
  EXPECT_EQ(lit(99), ".############");
  EXPECT_EQ(lit(100), "#############");
}

TEST(CpuUsage, HistoryKeepsTheLastHundred) {
  CpuUsage::History h;
  for (int v = 1; v <= 150; ++v) h.push(v);
  EXPECT_EQ(h.at(0), 51);
  EXPECT_EQ(h.at(99), 150);
  h.clear();
  EXPECT_EQ(h.at(99), 0);
}

// The first sample measures from the baseline that start() took, not from
// zero counters (which would read as a full load).
TEST(CpuUsage, SamplerStartsFromABaseline) {
  TestMachine m;
  UseMachine use(m);
  m.cpu = {.idle = 900000000, .now = 1000000000, .processors = 2};
  CpuUsage::Sampler s;
  ASSERT_TRUE(s.start());
  EXPECT_EQ(s.sample(), 0) << "no time has passed";
  m.cpu.now += 10000000;  // one second
  m.cpu.idle += 15000000; // 1.5 s idle over two processors: 25 % load
  EXPECT_EQ(s.sample(), 25);
  EXPECT_EQ(s.sample(), 25) << "no new time: the last load stands";
  m.cpu.now += 10000000;
  EXPECT_EQ(s.sample(), 100);
  m.hasCpu = false;
  EXPECT_EQ(s.sample(), -1);
}

TEST(ModRegistry, JoinKeyPath) {
  struct Case {
    const wchar_t *a, *b, *c, *joined;
  } cases[] = {{L"SOFTWARE", L"minmaiz\\1", L"", L"SOFTWARE\\minmaiz\\1"},
               {L"", L"Software/Microsoft", L"Run", L"Software\\Microsoft\\Run"},
               {L"A\\", L"\\B", L"C", L"A\\B\\C"},
               {L"", L"", L"", L""}};
  for (auto& c : cases) EXPECT_EQ(ModRegistry::JoinKeyPath(c.a, c.b, c.c), c.joined) << c.joined;
}

// The typed writer, row by row on a scratch key: the stored type and bytes,
// or nothing stored and the result the registry gives.
TEST(ModRegistry, SetRegValueWritesEachTypeAsItsReadersExpect) {
  testing_support::ScratchKey scratch(L"memscrub-setregvalue");
  RegKey key;
  ASSERT_EQ(registry().createKey(kHkeyCurrentUser, scratch.path(), *key.put()), kErrorSuccess);
  using Bytes = std::vector<std::byte>;
  auto bytes = [](std::initializer_list<int> b) {
    Bytes out;
    for (int v : b) out.push_back(static_cast<std::byte>(v));
    return out;
  };
  struct Case {
    const wchar_t* name;
    std::uint32_t type;
    ModRegistry::RegData data;
    long result;
    std::optional<Bytes> stored;  // nothing: no value written
  } cases[] = {
      {L"text", kRegSz, L"C:\\Tools\\a b.exe", kErrorSuccess, toRegString(L"C:\\Tools\\a b.exe")},
      {L"expandable", kRegExpandSz, L"%TEMP%\\x", kErrorSuccess, toRegString(L"%TEMP%\\x")},
      {L"empty text", kRegSz, L"", kErrorSuccess, toRegString(L"")},
      {L"number as text", kRegSz, 42u, kErrorSuccess, toRegString(L"42")},
      {L"dword", kRegDword, 7u, kErrorSuccess, bytes({7, 0, 0, 0})},
      {L"dword from text", kRegDword, L" 300 ", kErrorSuccess, bytes({0x2C, 1, 0, 0})},
      {L"negative dword", kRegDword, L"-1", kErrorSuccess, bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {L"big-endian", kRegDwordBigEndian, 0x01020304u, kErrorSuccess, bytes({1, 2, 3, 4})},
      {L"dword from no number", kRegDword, L"12abc", kErrorInvalidParameter, std::nullopt},
      {L"dword too large", kRegDword, L"4294967296", kErrorInvalidParameter, std::nullopt},
      {L"binary", kRegBinary, L"x", kErrorSuccess, std::nullopt},
      {L"multi-string", kRegMultiSz, L"x", kErrorSuccess, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)));
    EXPECT_EQ(ModRegistry::SetRegValue(key.get(), c.name, c.type, c.data), c.result);
    RegValueData stored;
    const long found = registry().queryValue(key.get(), c.name, stored);
    if (!c.stored) {
      EXPECT_EQ(found, kErrorFileNotFound);
      continue;
    }
    ASSERT_EQ(found, kErrorSuccess);
    EXPECT_EQ(stored.type, c.type);
    EXPECT_EQ(stored.data, *c.stored);
  }
  // WriteRegValue makes the key and honours the type.
  EXPECT_TRUE(ModRegistry::WriteRegValue(L"New", L"Deeper", L"n", 5u, kHkeyCurrentUser, scratch.path(), kRegDword));
  EXPECT_EQ(ModRegistry::ReadRegValue(kHkeyCurrentUser, scratch.path() + L"\\New\\Deeper", L"n"), std::nullopt)
      << "a number is no text";
  EXPECT_FALSE(ModRegistry::WriteRegValue(L"New", {}, L"bad", L"x", kHkeyCurrentUser, scratch.path(), kRegDword));
}

TEST(ModRegistry, DeleteRegEntryRemovesValuesAndWholeKeys) {
  testing_support::ScratchKey scratch(L"memscrub-delete");
  ASSERT_TRUE(scratch.load(L"[@]\n\"keep\"=\"1\"\n\"gone\"=\"1\"\n"
                           L"[@\\Tree]\n\"v\"=\"1\"\n[@\\Tree\\A]\n[@\\Tree\\A\\A1]\n\"deep\"=dword:00000001\n"
                           L"[@\\Tree\\B]\n[@\\Leaf]\n"));
  const std::wstring at = scratch.path();
  auto exists = [&](std::wstring_view below) {
    RegKey k;
    return registry().openKey(kHkeyCurrentUser, at + std::wstring(below), RegAccess::Read, *k.put()) == kErrorSuccess;
  };
  struct Case {
    const wchar_t *part1, *part2, *valueName;
    bool deleted;
    const wchar_t* goneKey;  // below the scratch key; nullptr: no key goes
  } cases[] = {
      {L"", L"", L"gone", true, nullptr},
      {L"", L"", L"gone", false, nullptr},            // already missing
      {L"Missing", L"", L"v", false, nullptr},        // the key is not made for it
      {L"Leaf", L"", L"", true, L"\\Leaf"},          // a key without subkeys
      {L"Tree", L"", L"", true, L"\\Tree"},          // subkeys go first
      {L"Tree", L"", L"", false, nullptr},            // already missing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModRegistry::DeleteRegEntry(c.part1, c.part2, c.valueName, kHkeyCurrentUser, at), c.deleted)
        << std::string(c.part1, c.part1 + std::wcslen(c.part1)) << " [" << (c.valueName[0] ? "value" : "key") << "]";
    if (c.goneKey) {
      EXPECT_FALSE(exists(c.goneKey));
    }
  }
  EXPECT_FALSE(exists(L"\\Missing"));
  EXPECT_TRUE(ModRegistry::ReadRegValue(kHkeyCurrentUser, at, L"keep").has_value());
  // A path that names the root itself deletes nothing.
  for (auto* root : {L"", L"\\", L"/"})
    EXPECT_FALSE(ModRegistry::DeleteRegEntry(root, {}, {}, kHkeyCurrentUser));
  EXPECT_TRUE(exists(L""));
}

TEST(ModRegistry, RootNamesBothWays) {
  const std::pair<const wchar_t*, RegHandle> roots[] = {
      {L"HKEY_CURRENT_USER", kHkeyCurrentUser}, {L"HKEY_LOCAL_MACHINE", kHkeyLocalMachine},
      {L"HKEY_USERS", kHkeyUsers}, {L"HKEY_CLASSES_ROOT", kHkeyClassesRoot},
      {L"HKEY_CURRENT_CONFIG", kHkeyCurrentConfig}};
  for (auto [name, handle] : roots) {
    EXPECT_EQ(ModRegistry::RootNameFromKey(handle), name);
    EXPECT_EQ(ModRegistry::RootKeyFromName(name), handle);
  }
  for (RegHandle other : {RegHandle{0}, kHkeyPerformanceData, kHkeyDynData, RegHandle{0x1234}})
    EXPECT_EQ(ModRegistry::RootNameFromKey(other), L"");
  for (auto* other : {L"HKLM", L"hkey_current_user", L"", L"HKEY_DYN_DATA"})
    EXPECT_EQ(ModRegistry::RootKeyFromName(other), 0u);
}

TEST(ModRegistry, EnumSubKeysTellsWhichHaveSubkeys) {
  testing_support::ScratchKey scratch(L"memscrub-enum");
  ASSERT_TRUE(scratch.load(L"[@\\Alpha]\n[@\\Alpha\\Inner]\n[@\\Beta]\n\"v\"=\"1\"\n"));
  auto listed = modregistry2::EnumSubKeys(kHkeyCurrentUser, scratch.path(), true);
  ASSERT_EQ(listed.size(), 2u);
  std::sort(listed.begin(), listed.end(), [](auto& a, auto& b) { return a.name < b.name; });
  EXPECT_EQ(listed[0].name, L"Alpha");
  EXPECT_TRUE(listed[0].hasSubKeys);
  EXPECT_EQ(listed[1].name, L"Beta");
  EXPECT_FALSE(listed[1].hasSubKeys);
  EXPECT_TRUE(modregistry2::EnumSubKeys(kHkeyCurrentUser, scratch.path() + L"\\Missing").empty());
}

// Save writes what the boxes show; the boxes come back as stored, so a
// Save that changes nothing keeps the user's start-up value.
class StoredOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRun = ModRegistry::ReadRegValue(kHkeyLocalMachine, ModRegistry::kRunKey, ModRegistry::kRunValue);
    savedThreshold = SettingsStore::GetSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection,
                                               ModRegistry::kThresholdKey, L"\x1");
    savedStartup = value(ModRegistry::kStartupKey, ModRegistry::kStartupValue);
    savedMinimised = value(ModRegistry::kMinimisedKey, ModRegistry::kMinimisedValue);
  }
  void TearDown() override {
    // The options go back as they were: a window that later tests open
    // must not start minimised because of a test here.
    restore(ModRegistry::kStartupKey, ModRegistry::kStartupValue, savedStartup);
    restore(ModRegistry::kMinimisedKey, ModRegistry::kMinimisedValue, savedMinimised);
    if (savedRun) ModRegistry::SetRunAtStartup(*savedRun, kHkeyLocalMachine);
    else ModRegistry::RemoveRunAtStartup(kHkeyLocalMachine);
    if (savedThreshold == L"\x1")
      SettingsStore::DeleteSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection, ModRegistry::kThresholdKey);
    else
      SettingsStore::SaveSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection, ModRegistry::kThresholdKey,
                                 savedThreshold);
  }
  static std::optional<std::wstring> value(std::wstring_view key, std::wstring_view name) {
    return ModRegistry::ReadRegValue(kHkeyLocalMachine, key, name);
  }
  static void restore(std::wstring_view key, std::wstring_view name, const std::optional<std::wstring>& saved) {
    if (saved) ModRegistry::WriteRegValue(key, {}, name, *saved, kHkeyLocalMachine);
    else ModRegistry::DeleteRegEntry(key, {}, name, kHkeyLocalMachine);
  }
  std::optional<std::wstring> savedRun, savedStartup, savedMinimised;
  std::wstring savedThreshold;
};

TEST_F(StoredOptions, SaveWritesRunValueOptionsAndThreshold) {
  const std::wstring command = ModRegistry::RunCommand(L"C:\\Program Files\\Zentravio", L"memscrub");
  EXPECT_EQ(command, L"\"C:\\Program Files\\Zentravio\\memscrub.exe\"");

  ModRegistry::SaveOptions(1, 1, 3, command);
  EXPECT_EQ(value(ModRegistry::kRunKey, ModRegistry::kRunValue), command);
  EXPECT_EQ(value(ModRegistry::kStartupKey, ModRegistry::kStartupValue), L"1");
  EXPECT_EQ(value(ModRegistry::kMinimisedKey, ModRegistry::kMinimisedValue), L"1");
  EXPECT_EQ(ModRegistry::StoredThresholdOption(), 3);
  auto loaded = ModRegistry::LoadDisplayOptions();
  EXPECT_TRUE(loaded.startMinimised);
  EXPECT_TRUE(loaded.loadAtStartup);

  // Saved again as loaded: the value stays.
  ModRegistry::SaveOptions(loaded.startMinimised, loaded.loadAtStartup, 3, command);
  EXPECT_EQ(value(ModRegistry::kRunKey, ModRegistry::kRunValue), command);

  // Unchecked: the value goes, "0" is written; a second removal fails
  // quietly and still writes "0". Grey boxes and no option write nothing.
  ModRegistry::SaveOptions(0, 0, -1, command);
  EXPECT_FALSE(value(ModRegistry::kRunKey, ModRegistry::kRunValue));
  EXPECT_EQ(value(ModRegistry::kStartupKey, ModRegistry::kStartupValue), L"0");
  EXPECT_EQ(value(ModRegistry::kMinimisedKey, ModRegistry::kMinimisedValue), L"0");
  EXPECT_EQ(ModRegistry::StoredThresholdOption(), 3);
  ModRegistry::SaveOptions(2, 2, -1, command);
  EXPECT_FALSE(value(ModRegistry::kRunKey, ModRegistry::kRunValue));
  EXPECT_EQ(value(ModRegistry::kMinimisedKey, ModRegistry::kMinimisedValue), L"0");
}

// A registry that refuses every write, as the machine's keys refuse a user
// without administrator rights.
struct RefusingRegistry : Registry {
  Registry& inner = registry();
  long openKey(RegHandle p, std::wstring_view path, RegAccess a, RegHandle& out) override {
    return a == RegAccess::Read ? inner.openKey(p, path, a, out) : kErrorAccessDenied;
  }
  long createKey(RegHandle, std::wstring_view, RegHandle&) override { return kErrorAccessDenied; }
  long closeKey(RegHandle k) override { return inner.closeKey(k); }
  long enumKey(RegHandle k, std::uint32_t i, std::size_t m, std::wstring& n) override { return inner.enumKey(k, i, m, n); }
  long enumValue(RegHandle k, std::uint32_t i, std::size_t m, std::wstring& n, RegValueData& v) override {
    return inner.enumValue(k, i, m, n, v);
  }
  long queryValue(RegHandle k, std::wstring_view n, RegValueData& v, bool d) override {
    return inner.queryValue(k, n, v, d);
  }
  long setValue(RegHandle, std::wstring_view, std::uint32_t, std::span<const std::byte>) override {
    return kErrorAccessDenied;
  }
  long deleteValue(RegHandle, std::wstring_view) override { return kErrorAccessDenied; }
  long deleteKey(RegHandle, std::wstring_view) override { return kErrorAccessDenied; }
};

// A Save whose writes are refused names every setting it could not write;
// one that could write them all names none.
TEST_F(StoredOptions, SaveNamesWhatItCouldNotWrite) {
  const std::wstring command = ModRegistry::RunCommand(L"C:\\Program Files\\Zentravio", L"memscrub");
  EXPECT_TRUE(ModRegistry::SaveOptions(1, 0, 2, command).empty());
  EXPECT_TRUE(ModRegistry::SaveOptions(1, 0, 2, command).empty()) << "an absent Run entry is no failure";
  RefusingRegistry refusing;
  setRegistry(&refusing);
  auto failed = ModRegistry::SaveOptions(0, 1, -1, command);
  setRegistry(nullptr);
  const std::wstring hklm = L"HKEY_LOCAL_MACHINE\\";
  EXPECT_EQ(failed, (std::vector<std::wstring>{
                        hklm + std::wstring(ModRegistry::kRunKey) + L"\\" + std::wstring(ModRegistry::kRunValue),
                        hklm + std::wstring(ModRegistry::kStartupKey) + L"\\" + std::wstring(ModRegistry::kStartupValue),
                        hklm + std::wstring(ModRegistry::kMinimisedKey) + L"\\" +
                            std::wstring(ModRegistry::kMinimisedValue)}));
}

TEST_F(StoredOptions, StoredThresholdReadsAsAWholeNumber) {
  struct Case {
    const wchar_t* stored;
    int option;
  } cases[] = {{L"2", 2}, {L"", 0}, {L"x", 0}, {L"7", 7}, {L" 4 ", 4}};
  for (auto& c : cases) {
    SettingsStore::SaveSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection, ModRegistry::kThresholdKey,
                               c.stored);
    EXPECT_EQ(ModRegistry::StoredThresholdOption(), c.option) << c.stored;
  }
  SettingsStore::DeleteSetting(ModRegistry::kThresholdApp, ModRegistry::kThresholdSection, ModRegistry::kThresholdKey);
  EXPECT_EQ(ModRegistry::StoredThresholdOption(), 0);
}

// A language setting that names a file the Lang folder lacks: the load
// fails, nothing is applied, and the message names the file instead of
// showing an empty entry 137.
TEST(Language, MissingFileGivesAMessageThatNamesIt) {
  const std::wstring saved = SettingsStore::GetSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"");
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", L"Missing.lng");
  testing_support::ScratchFolder folder(L"memscrub-nolang");
  Module1::ProgramFolder = folder.path();
  std::vector<MessageBoxRequest> shown;
  setMessageBoxHook([&](const MessageBoxRequest& r) {
    shown.push_back(r);
    return kIdOk;
  });
  bool applied = false;
  EXPECT_EQ(Module1::LoadStartupLanguage([&] { applied = true; }), 1);
  setMessageBoxHook({});
  SettingsStore::SaveSetting(L"Zentravio", L"PC_Brizel2007", L"Lang", saved.empty() ? L"English.lng" : saved);
  EXPECT_FALSE(applied);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(L"Missing.lng"), std::wstring::npos) << testing::PrintToString(shown[0].text);
  EXPECT_TRUE(shown[0].style & kMbIconError);
}
