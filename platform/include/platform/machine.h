#pragma once
// Facts of the running machine that the memory optimiser, the system
// information program and the process viewer read: physical memory and the
// paging file, processor times and the running processes, and ending one
// of those processes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MemoryStatus {
  std::uint64_t totalPhys = 0, availPhys = 0;  // bytes
  std::uint64_t totalPageFile = 0, availPageFile = 0;
};

// Counts of 100-nanosecond units. Processor times are summed over all
// processors since the start; kernel time includes idle time, as the
// system counts it.
struct ProcessorTimes {
  std::uint64_t idle = 0, kernel = 0, user = 0;
  std::uint64_t now = 0;  // the system time of day at the reading
  int processors = 1;
};

struct ProcessEntry {
  std::uint32_t id = 0;
  std::wstring exeName;  // the program file's name, as the snapshot gives it
};

// What identifies one run of a program: the same id can name another
// program once the first has ended.
struct ProcessIdentity {
  std::wstring image;          // the program file's full path, as the system reports it
  std::uint64_t startTime = 0; // creation time; 0 when the system does not tell
};

// What endProcess says when the process is no longer there, and when its
// id now names another program.
inline constexpr wchar_t kProcessGone[] = L"The process has already ended.";
inline constexpr wchar_t kProcessReplaced[] =
    L"The process has ended, and its number now belongs to another program, which was left running.";

class Machine {
 public:
  virtual ~Machine() = default;
  virtual bool memoryStatus(MemoryStatus& out) = 0;
  virtual bool processorTimes(ProcessorTimes& out) = 0;
  // A snapshot of the running processes only (no threads or modules);
  // false when none could be taken.
  virtual bool processes(std::vector<ProcessEntry>& out) = 0;
  // The program file and start time of a process; an empty image when the
  // process cannot be opened or its modules cannot be read.
  virtual ProcessIdentity processIdentity(std::uint32_t id) = 0;
  // Ends the process with terminate access, only when `id` still names the
  // run that `expected` describes. True when the system ended it.
  virtual bool terminateProcess(std::uint32_t id, const ProcessIdentity& expected) = 0;
  // Ends process `id` with the exit code 0 when it still runs the program
  // `exeName` (compared without regard to case); empty text on success,
  // else the system's text for why it was not ended.
  virtual std::wstring endProcess(std::uint32_t id, std::wstring_view exeName) = 0;
};

Machine& machine();
void setMachine(Machine* replacement);  // nullptr restores the default

}  // namespace platform
