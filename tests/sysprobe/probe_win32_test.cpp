// The machine facts on the prefix's own Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/probe.h"
#include "sysprobe/core/GetInfomation.h"

namespace {

TEST(Probe, ReadsTheMachine) {
  auto& probe = platform::probe();
  // Day numbers start at 1 with Monday. The expected names are English, so this test needs an
  // English user locale.
  EXPECT_EQ(probe.localeInfo(LocaleItem::LongDayName(1)), L"Monday");
  EXPECT_EQ(probe.localeInfo(LocaleItem::LongDayName(7)), L"Sunday");
  EXPECT_EQ(probe.localeInfo(LocaleItem::ShortMonthName(12)), L"Dec");
  // An item that the system does not know gives nullopt, not an empty text.
  EXPECT_EQ(probe.localeInfo(0xFFFF), std::nullopt);
  auto dir = probe.systemDirectory();
  ASSERT_TRUE(dir);
  EXPECT_EQ(dir->back(), L'2');  // ...\system32, with no NUL or blank after it
  platform::MemoryStatus memory;
  ASSERT_TRUE(platform::machine().memoryStatus(memory));
  EXPECT_GT(memory.totalPhys, memory.availPhys);
  EXPECT_GT(memory.totalPageFile, 0u);
  bool c = false;
  // The total is tested for a value before it is read, since a drive may report no size.
  for (auto& d : probe.fixedDrives()) c |= d.letter == L'C' && d.total && *d.total > 0;
  EXPECT_TRUE(c);
  platform::ProcessorTimes times;
  EXPECT_TRUE(platform::machine().processorTimes(times));
  // Windows counts idle time within kernel time, so kernel can't be the smaller.
  EXPECT_GE(times.kernel, times.idle);
  EXPECT_GT(times.now, 0u);
  EXPECT_TRUE(probe.displayMode());
}

TEST(Probe, EndsAProcessOnlyWhileItRunsTheListedProgram) {
  // A command shell that waits for input that never comes.
  SECURITY_ATTRIBUTES sa{sizeof(sa), nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, &sa, 0));
  // The child inherits only the read end. The test keeps the write end open and writes nothing, so
  // the shell neither gets a key nor sees the end of its input.
  SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = read;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into its command line, so it gets a writable string and not a
  // literal.
  std::wstring cmd = L"cmd.exe /c pause";
  ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi));
  auto& machine = platform::machine();
  std::vector<platform::ProcessEntry> running;
  ASSERT_TRUE(machine.processes(running));
  bool listed = false;
  for (auto& p : running) listed |= p.id == pi.dwProcessId && _wcsicmp(p.exeName.c_str(), L"cmd.exe") == 0;
  EXPECT_TRUE(listed);

  // A wrong program name gives an error text and must leave the process alone; the wait that times
  // out shows that it still runs.
  EXPECT_NE(machine.endProcess(pi.dwProcessId, L"notepad.exe"), L"");
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 200), static_cast<DWORD>(WAIT_TIMEOUT));
  // Names are compared without case, and an empty result means success.
  EXPECT_EQ(machine.endProcess(pi.dwProcessId, L"CMD.EXE"), L"");
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  // The process handle is still open here, which keeps Windows from giving the id to another
  // process before this call.
  EXPECT_NE(machine.endProcess(pi.dwProcessId, L"cmd.exe"), L"");  // gone now
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  CloseHandle(read);
  CloseHandle(write);
}

}  // namespace
