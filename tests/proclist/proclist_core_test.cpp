// proclist's scanner on the host's machine stand-in: program paths made
// plain, system processes left out or listed as "SYSTEM", ending a process
// from the handler, cancelling, and ending only the run that was scanned.

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/host_machine.h"
#include "platform/system.h"
#include "proclist/core/cproclist.h"

using platform::host::FakeMachine;

TEST(ProcessPath, NormalisesReportedImages) {
  struct Case {
    const wchar_t *raw, *path, *folder;
  } cases[] = {
      {L"\\??\\C:\\Tools\\agent.exe", L"C:\\Tools\\agent.exe", L"C:\\Tools\\"},
      {L"\\SystemRoot\\System32\\agent.exe", L"C:\\WINDOWS\\System32\\agent.exe", L"C:\\WINDOWS\\System32\\"},
      {L"\\??\\\\SystemRoot\\x.exe", L"C:\\WINDOWS\\x.exe", L"C:\\WINDOWS\\"},  // both, in this order
      {L"\\systemroot\\a.exe", L"\\systemroot\\a.exe", L"\\systemroot\\"},          // exact case only
      {L"C:\\Program Files\\Zentravio\\proclist.exe", L"C:\\Program Files\\Zentravio\\proclist.exe",
       L"C:\\Program Files\\Zentravio\\"},
      {L"", L"", L""},
      {L"agent.exe", L"agent.exe", L""},
  };
  for (auto& c : cases) {
    std::wstring path = ProcessPath::Normalise(c.raw, L"C:\\WINDOWS");
    EXPECT_EQ(path, c.path) << c.raw;
    // The folder is cut from the normalised path, not the raw one. It keeps its closing backslash,
    // and it is empty when the path holds no backslash, as for a bare agent.exe.
    EXPECT_EQ(ProcessPath::FolderOf(path), c.folder) << c.raw;
  }
}

namespace {

class Scanner : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scanner reads processes through the installed machine, which is a member of this
    // fixture; TearDown uninstalls it before that member is destroyed.
    platform::setMachine(&machine);
    platform::host::fakeSystem().setFolder(platform::Folder::Windows, L"C:\\WINDOWS");
    // Each entry pairs an id and file name with an identity: image path and a number that tells
    // one run from another. The first two have an empty identity and so count as system processes.
    // Ids 120 and 160 share one path but differ in number.
    machine.running = {
        {{0, L"[System Process]"}, {}},
        {{4, L"System"}, {}},
        {{120, L"agent.exe"}, {L"\\??\\C:\\Tools\\agent.exe", 1001}},
        {{140, L"svc.exe"}, {L"\\SystemRoot\\System32\\svc.exe", 1002}},
        {{160, L"agent.exe"}, {L"C:\\Tools\\agent.exe", 1003}},
    };
    scanner.onCurrentProcess = [this](const std::wstring& file, const std::wstring& path, std::int32_t id,
                                      bool& terminate) {
      rows.push_back(file + L"|" + path + L"|" + std::to_wstring(id));
      // The handler answers through a reference, so this sets the flag for the process being
      // reported and no other.
      terminate = id == endInHandler;
      EXPECT_EQ(scanner.CurrentProcessID(), id);
      EXPECT_TRUE(scanner.Scanning());
    };
    scanner.onDoneScanning = [this](int total) { done.push_back(total); };
  }
  void TearDown() override { platform::setMachine(nullptr); }

  FakeMachine machine;
  cproclist scanner;
  std::vector<std::wstring> rows;
  std::vector<int> done;
  // No process in the list has id -2, so by default the handler ends nothing. It also differs from
  // -1, the scanner's value for no current process.
  std::int32_t endInHandler = -2;
};

}  // namespace

TEST_F(Scanner, ReportsProgramsAndOptionallyTheSystemOnes) {
  scanner.BeginScanning();
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"agent.exe|C:\\Tools\\|120", L"svc.exe|C:\\WINDOWS\\System32\\|140",
                                             L"agent.exe|C:\\Tools\\|160"}));
  EXPECT_EQ(done, std::vector<int>{3});
  EXPECT_EQ(scanner.TotalProcesses(), 3);
  EXPECT_FALSE(scanner.Scanning());
  EXPECT_EQ(scanner.CurrentProcessID(), -1);
  EXPECT_TRUE(scanner.CurrentProcessPath().empty());

  rows.clear();
  scanner.SystemProcesses = true;
  scanner.BeginScanning();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], L"[System Process]|SYSTEM|0");
  EXPECT_EQ(rows[1], L"System|SYSTEM|4");
  EXPECT_EQ(done.back(), 5);

  // A scan that cannot get its snapshot still reports completion, with a total of 0; the previous
  // entry was 5, so this one must be new.
  machine.snapshotFails = true;
  scanner.BeginScanning();
  EXPECT_EQ(done.back(), 0);
}

TEST_F(Scanner, HandlerEndsAProcessAndTheWalkGoesOn) {
  endInHandler = 140;
  scanner.BeginScanning();
  EXPECT_EQ(machine.ended, std::vector<std::uint32_t>{140});
  // Ending 140 in the middle of the walk neither drops its own row nor hides 160 after it.
  EXPECT_EQ(rows.size(), 3u);
}

TEST_F(Scanner, CancelStopsBeforeTheNextProcess) {
  // This handler replaces the one from SetUp. The cancel arrives while the first process is being
  // reported, so that process still counts and the total is 1, not 0.
  scanner.onCurrentProcess = [this](const std::wstring& file, const std::wstring&, std::int32_t, bool&) {
    rows.push_back(file);
    scanner.CancelScanning();
  };
  scanner.BeginScanning();
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(done, std::vector<int>{1});
  rows.clear();
  scanner.onCurrentProcess = [this](const std::wstring& file, const std::wstring&, std::int32_t, bool&) {
    rows.push_back(file);
  };
  scanner.CancelScanning();  // while idle: the next scan clears it
  scanner.BeginScanning();
  EXPECT_EQ(rows.size(), 3u);
}

// Ending checks that the id still names the program run that the scan saw.
TEST_F(Scanner, EndsOnlyTheRunThatWasScanned) {
  scanner.BeginScanning();
  std::int32_t current = -1;
  EXPECT_FALSE(scanner.TerminateProcess(current)) << "no current process after a scan";
  std::int32_t unknown = 999;
  EXPECT_FALSE(scanner.TerminateProcess(unknown));

  // Process 160 ended and its id went to another program.
  machine.running.back().identity = {L"C:\\Other\\other.exe", 2000};
  std::int32_t reused = 160;
  EXPECT_FALSE(scanner.TerminateProcess(reused));
  EXPECT_TRUE(machine.ended.empty());

  std::int32_t agent = 120;
  EXPECT_TRUE(scanner.TerminateProcess(agent));
  EXPECT_EQ(machine.ended, std::vector<std::uint32_t>{120});
  EXPECT_FALSE(scanner.TerminateProcess(agent)) << "already ended";

  std::int32_t system = 4;
  // The new scan lists id 4, so the refusal below differs from that of the unknown id 999: the
  // process is known, but its identity is empty.
  scanner.SystemProcesses = true;
  scanner.BeginScanning();
  EXPECT_FALSE(scanner.TerminateProcess(system)) << "a process that could not be read is never ended";
}
