// netboost's write plan carried out on a registry that holds every key of
// the tables: the final state of every value for the designed boxes, each
// connection type and "Windows Default" (a golden table), and the backup
// file that puts the state before back.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "common/RegBackupFile.h"
#include "netboost/core/Optimizer.h"
#include "netboost/core/SpeedTables.h"
#include "platform/host.h"
#include "platform/files.h"
#include "platform/regfile.h"
#include "support/scratch.h"

using namespace platform;
using platform::host::memoryRegistry;
using namespace SpeedTables;
namespace K = SpeedTables::Keys;

namespace {

// "-" absent, "dw:N" a 32-bit value, "sz:T" a string, "key" / "nokey" for
// the two NameSpace keys.
using Golden = std::map<std::pair<std::wstring, std::wstring>, std::wstring>;

const std::vector<const wchar_t*> kAllKeys = {K::Control, K::Desktop, K::DiskClass, K::Tcpip, K::Explorer,
                                             K::Update, K::NameSpaceA, K::NameSpaceB, K::InternetSettings,
                                             K::Shutdown, K::Prefetch, K::MemoryManagement, K::FileSystem,
                                             K::PriorityControl};

void seed() {
  memoryRegistry().clear();
  for (auto k : kAllKeys) {
    RegHandle root;
    std::wstring path;
    ASSERT_TRUE(splitRegPath(k, root, path));
    RegKey key;
    ASSERT_EQ(registry().createKey(root, path, *key.put()), kErrorSuccess);
  }
  // Values that were there before: an L2 size the unchecked box must keep,
  // and a task-offload value that an unchecked box removes.
  RegKey mm, tcp;
  RegHandle root;
  std::wstring path;
  splitRegPath(K::MemoryManagement, root, path);
  registry().openKey(root, path, RegAccess::All, *mm.put());
  registry().setValue(mm.get(), L"SecondLevelDataCache", kRegDword, toRegDword(256));
  splitRegPath(K::Tcpip, root, path);
  registry().openKey(root, path, RegAccess::All, *tcp.put());
  registry().setValue(tcp.get(), L"DisableTaskOffload", kRegDword, toRegDword(1));
}

std::wstring state(const std::wstring& keyPath, const std::wstring& name) {
  RegHandle root;
  std::wstring path;
  splitRegPath(keyPath, root, path);
  RegKey key;
  bool exists = registry().openKey(root, path, RegAccess::Read, *key.put()) == kErrorSuccess;
  if (name.empty()) return exists ? L"key" : L"nokey";
  RegValueData v;
  if (!exists || registry().queryValue(key.get(), name, v) != kErrorSuccess) return L"-";
  if (v.type == kRegDword) {
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(v.data[i]) << (8 * i);
    return L"dw:" + std::to_wstring(n);
  }
  return L"sz:" + fromRegString(v.data);
}

// What every scenario shares unless it says otherwise: the designed boxes.
Golden designed() {
  return {
      {{K::Control, L"WaitToKillServiceTimeout"}, L"sz:1000"},
      {{K::Desktop, L"WaitToKillAppTimeout"}, L"sz:1000"},
      {{K::Desktop, L"AutoEndTasks"}, L"sz:1"},
      {{K::Desktop, L"HungAppTimeout"}, L"sz:0"},
      {{K::Desktop, L"MenuShowDelay"}, L"sz:150"},
      {{K::DiskClass, L"EnableUDMA66"}, L"dw:1"},
      {{K::Tcpip, L"DefaultTTL"}, L"dw:128"},
      {{K::Tcpip, L"GlobalMaxTcpWindowSize"}, L"-"},
      {{K::Tcpip, L"TcpWindowSize"}, L"-"},
      {{K::Tcpip, L"TcpMaxDupAcks"}, L"-"},
      {{K::Tcpip, L"Tcp1323Opts"}, L"-"},
      {{K::Tcpip, L"SackOpts"}, L"dw:0"},
      {{K::Tcpip, L"EnablePMTUDiscovery"}, L"dw:0"},
      {{K::Tcpip, L"DisableTaskOffload"}, L"-"},
      {{K::Explorer, L"AlwaysUnloadDLL"}, L"sz:1"},
      {{K::Update, L"UpdateMode"}, L"dw:0"},
      {{K::NameSpaceA, L""}, L"nokey"},
      {{K::NameSpaceB, L""}, L"nokey"},
      {{K::InternetSettings, L"MaxConnectionsPerServer"}, L"-"},
      {{K::InternetSettings, L"MaxConnectionsPer1_0Server"}, L"-"},
      {{K::Shutdown, L"FastReboot"}, L"sz:1"},
      {{K::Prefetch, L"EnablePrefetcher"}, L"dw:5"},
      {{K::MemoryManagement, L"IOPageLockLimit"}, L"dw:0"},
      {{K::MemoryManagement, L"DisablePagingExecutive"}, L"dw:0"},
      {{K::MemoryManagement, L"ClearPageFileAtShutdown"}, L"dw:0"},
      {{K::MemoryManagement, L"SecondLevelDataCache"}, L"dw:256"},
      {{K::FileSystem, L"NtfsDisable8dot3NameCreation"}, L"dw:0"},
      {{K::FileSystem, L"NtfsDisableLastAccessUpdate"}, L"dw:0"},
      {{K::PriorityControl, L"IRQ8Priority"}, L"-"},
  };
}

Golden with(Golden g, std::initializer_list<std::pair<std::pair<std::wstring, std::wstring>, std::wstring>> changes) {
  for (auto& [k, v] : changes) g[k] = v;
  return g;
}

Golden connection(const wchar_t* window, bool scaling, bool offload) {
  return with(designed(), {{{K::Tcpip, L"Tcp1323Opts"}, scaling ? L"dw:1" : L"-"},
                           {{K::Tcpip, L"GlobalMaxTcpWindowSize"}, std::wstring(L"dw:") + window},
                           {{K::Tcpip, L"TcpWindowSize"}, std::wstring(L"dw:") + window},
                           {{K::Tcpip, L"EnablePMTUDiscovery"}, L"dw:1"},
                           {{K::Tcpip, L"SackOpts"}, L"dw:1"},
                           {{K::Tcpip, L"TcpMaxDupAcks"}, L"dw:2"},
                           {{K::Tcpip, L"DisableTaskOffload"}, offload ? L"dw:0" : L"-"},
                           {{K::InternetSettings, L"MaxConnectionsPerServer"}, L"dw:20"},
                           {{K::InternetSettings, L"MaxConnectionsPer1_0Server"}, L"dw:20"}});
}

struct Scenario {
  const char* name;
  std::function<void(Settings&)> change;
  Golden expected;
};

std::vector<Scenario> scenarios() {
  return {
      {"designed boxes", [](Settings&) {}, designed()},
      {"Cable/DSL", [](Settings& s) { ApplyPreset(s, 1); }, connection(L"256960", true, true)},
      {"DSL (PPPoE)", [](Settings& s) { ApplyPreset(s, 2); }, connection(L"255552", true, true)},
      {"Dial Up", [](Settings& s) { ApplyPreset(s, 3); }, connection(L"5840", false, false)},
      {"Windows Default", [](Settings& s) { WindowsDefault(s); },
       with(designed(), {{{K::Control, L"WaitToKillServiceTimeout"}, L"sz:20000"},
                         {{K::Desktop, L"WaitToKillAppTimeout"}, L"sz:20000"},
                         {{K::Desktop, L"AutoEndTasks"}, L"sz:0"},
                         {{K::Desktop, L"HungAppTimeout"}, L"sz:5000"},
                         {{K::Desktop, L"MenuShowDelay"}, L"sz:400"},
                         {{K::Tcpip, L"DefaultTTL"}, L"-"},
                         {{K::Explorer, L"AlwaysUnloadDLL"}, L"sz:0"},
                         {{K::Update, L"UpdateMode"}, L"dw:1"},
                         {{K::NameSpaceA, L""}, L"key"},
                         {{K::NameSpaceB, L""}, L"key"},
                         {{K::Shutdown, L"FastReboot"}, L"-"},
                         {{K::Prefetch, L"EnablePrefetcher"}, L"-"}})},
      {"system number boxes",
       [](Settings& s) {
         s.Checked[Check1] = s.Checked[Check6] = s.Checked[Check2] = s.Checked[Check7] = true;
         s.Text1 = L"4096";
         s.Text2 = L"512";
       },
       with(designed(), {{{K::MemoryManagement, L"IOPageLockLimit"}, L"dw:4096"},
                         {{K::MemoryManagement, L"SecondLevelDataCache"}, L"dw:512"},
                         {{K::MemoryManagement, L"DisablePagingExecutive"}, L"dw:1"},
                         {{K::PriorityControl, L"IRQ8Priority"}, L"dw:1"}})},
      // A checked box with an empty number box keeps the old value.
      {"empty number box",
       [](Settings& s) {
         s.Checked[Check1] = true;
         s.Text1 = L"";
       },
       with(designed(), {{{K::MemoryManagement, L"IOPageLockLimit"}, L"-"}})},
  };
}

}  // namespace

TEST(NetboostPlan, FinalStatesAsTheGoldenTableHasThem) {
  for (auto& sc : scenarios()) {
    SCOPED_TRACE(sc.name);
    seed();
    Settings s = DesignDefaults();
    sc.change(s);
    auto outcome = Optimizer::Execute(SpeedTables::Plan(s));
    EXPECT_TRUE(outcome.Failures.empty());
    for (auto& [target, want] : sc.expected)
      EXPECT_EQ(state(target.first, target.second), want) << testing::PrintToString(target.second);
  }
}

TEST(NetboostPlan, PresetsSetTheBoxesAndTheListAsTheirClicksDo) {
  Settings s = DesignDefaults();
  ApplyPreset(s, 3);
  EXPECT_EQ(s.Combo, 0);  // boxes changed: the list shows its first entry again
  EXPECT_EQ(s.Text3, L"5840");
  EXPECT_TRUE(s[Check10] && s[Check11] && s[Check15]);
  EXPECT_FALSE(s[Check9] || s[Check14]);
  ApplyPreset(s, 3);
  EXPECT_EQ(s.Combo, 3);  // already matching: the entry stays shown
  ApplyPreset(s, 0);
  EXPECT_EQ(s.Text3, L"5840");
  // Windows Default leaves the network boxes alone.
  WindowsDefault(s);
  EXPECT_TRUE(s[Check10] && s[EnaUDMA66Check]);
  EXPECT_FALSE(s[EndHungUPCheck] || s[BootUPWinPrefetchCheck]);
}

// What the window shows after reading values the user or another tool left
// behind: only a REG_DWORD counts; a text, binary or list value of the same
// name reads as missing, so its box stays as designed and no number is made
// of its bytes.
TEST(NetboostPlan, LoadTakesOnlyThirtyTwoBitValues) {
  struct Case {
    const wchar_t* key;
    const wchar_t* name;
    std::uint32_t type;
    std::vector<std::byte> data;
    Box box;
    bool checked;
    std::wstring Settings::*text = nullptr;
    const wchar_t* shown = L"";
  };
  auto bytes = [](std::initializer_list<int> b) {
    std::vector<std::byte> v;
    for (int x : b) v.push_back(static_cast<std::byte>(x));
    return v;
  };
  const Case cases[] = {
      {K::Tcpip, L"GlobalMaxTcpWindowSize", kRegDword, toRegDword(64240), Check10, true, &Settings::Text3, L"64240"},
      // The text "64": its bytes would spell 13366.
      {K::Tcpip, L"GlobalMaxTcpWindowSize", kRegSz, toRegString(L"64"), Check10, false, &Settings::Text3, L"8760"},
      {K::Tcpip, L"DisableTaskOffload", kRegDword, toRegDword(0), Check14, true},
      {K::Tcpip, L"DisableTaskOffload", kRegSz, toRegString(L""), Check14, false},
      {K::Tcpip, L"TcpMaxDupAcks", kRegBinary, bytes({2, 0, 0, 0}), Check13, false},
      {K::Tcpip, L"SackOpts", kRegDword, bytes({1, 0}), Check12, false},
      {K::MemoryManagement, L"DisablePagingExecutive", kRegMultiSz, bytes({1, 0, 0, 0}), Check2, false},
      // A number beyond the signed range shows as the registry holds it.
      {K::MemoryManagement, L"IOPageLockLimit", kRegDword, toRegDword(0xFFFFFFFFu), Check1, true, &Settings::Text1,
       L"4294967295"},
      {K::InternetSettings, L"MaxConnectionsPerServer", kRegSz, toRegString(L"10"), Check15, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)) + " type " + std::to_string(c.type));
    seed();
    RegHandle root;
    std::wstring path;
    splitRegPath(c.key, root, path);
    RegKey key;
    registry().openKey(root, path, RegAccess::All, *key.put());
    ASSERT_EQ(registry().setValue(key.get(), c.name, c.type, c.data), kErrorSuccess);
    Settings designed;
    Settings s = ReadCurrent(designed);
    EXPECT_EQ(s[c.box], c.checked);
    if (c.text) {
      EXPECT_EQ(s.*(c.text), c.shown);
    }
  }
  // A number that the registry holds beyond a signed 32-bit one is shown
  // and written back as the same four bytes: what the box shows is what
  // Optimize writes.
  seed();
  Settings s = DesignDefaults();
  s.Checked[Check1] = true;
  s.Text1 = L"4294967295";
  int written = 0;
  for (auto& w : SpeedTables::Plan(s))
    if (w.Name == L"IOPageLockLimit") {
      EXPECT_EQ(w.Number, 4294967295u);
      ++written;
    }
  EXPECT_EQ(written, 1);
}

TEST(NetboostPlan, NumberBoxes) {
  struct Case {
    const wchar_t* text;
    std::optional<std::uint32_t> n;
  } cases[] = {{L"8760", 8760}, {L" 42 ", 42}, {L"", std::nullopt}, {L"12a", std::nullopt},
               {L"2147483647", 2147483647u}, {L"2147483648", 2147483648u}, {L"4294967295", 4294967295u},
               {L"4294967296", std::nullopt}, {L"-1", std::nullopt}};
  for (auto& c : cases) EXPECT_EQ(NumberOf(c.text), c.n) << testing::PrintToString(std::wstring(c.text));
}

// Two runs within one second each keep their own backup file; a name
// that is taken is never written over.
TEST(NetboostPlan, BackupNamesNeverRepeat) {
  testing_support::ScratchFolder folder(L"netbackups");
  const LocalTime t{2026, 12, 18, 4, 5, 6};
  const std::wstring first = RegBackupFile::FreePath(folder.path(), L"netboost", t);
  EXPECT_EQ(first, folder / L"netboost (2026-12-18 04,05,06).reg");
  ASSERT_TRUE(RegBackupFile::Save(first, L"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"));
  const std::wstring second = RegBackupFile::FreePath(folder.path(), L"netboost", t);
  EXPECT_EQ(second, folder / L"netboost (2026-12-18 04,05,06) (2).reg");
  ASSERT_TRUE(RegBackupFile::Save(second, L"REGEDIT4\r\n"));
  EXPECT_EQ(RegBackupFile::FreePath(folder.path(), L"netboost", t), folder / L"netboost (2026-12-18 04,05,06) (3).reg");
  EXPECT_FALSE(RegBackupFile::Save(first, L"REGEDIT4\r\n")) << "a taken name is not written over";
  EXPECT_EQ(platform::files().readFile(first)->size(), 35u);
}

TEST(NetboostPlan, BackupPutsTheOldStateBack) {
  for (auto& sc : scenarios()) {
    SCOPED_TRACE(sc.name);
    seed();
    // A few values of the user's own that the run changes.
    RegKey desk;
    RegHandle root;
    std::wstring path;
    splitRegPath(K::Desktop, root, path);
    registry().openKey(root, path, RegAccess::All, *desk.put());
    registry().setValue(desk.get(), L"MenuShowDelay", kRegSz, toRegString(L"250"));
    const std::wstring before = memoryRegistry().saveText();
    Settings s = DesignDefaults();
    sc.change(s);
    auto plan = SpeedTables::Plan(s);
    std::wstring backup = Optimizer::BackupText(plan);
    Optimizer::Execute(plan);
    EXPECT_NE(memoryRegistry().saveText(), before);
    auto file = parseRegFile(backup);
    EXPECT_TRUE(file.errors.empty());
    EXPECT_EQ(applyRegFile(file), 0);
    EXPECT_EQ(memoryRegistry().saveText(), before);
  }
}

TEST(NetboostPlan, MissingKeysAreSkippedAndRefusalsReported) {
  memoryRegistry().clear();
  RegHandle root;
  std::wstring path;
  splitRegPath(K::Tcpip, root, path);
  RegKey tcp;
  registry().createKey(root, path, *tcp.put());
  memoryRegistry().denyAccess(root, path);
  auto outcome = Optimizer::Execute(SpeedTables::Plan(DesignDefaults()));
  ASSERT_FALSE(outcome.Failures.empty());
  for (auto& f : outcome.Failures) {
    EXPECT_EQ(f.Step.Key, K::Tcpip);
    EXPECT_EQ(f.Code, kErrorAccessDenied);
  }
  EXPECT_GT(outcome.Skipped, 0);
  // Nothing is there, so nothing was written but the two NameSpace keys'
  // deletions, which find nothing either.
  EXPECT_EQ(outcome.Written, 0);
  memoryRegistry().denyAccess(root, path, false);
}
