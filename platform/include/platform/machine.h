#pragma once
// Facts of the running machine that the memory optimiser and the process
// viewer read: physical memory, processor times and the running processes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MemoryStatus {
  std::uint64_t totalPhys = 0;  // bytes
  std::uint64_t availPhys = 0;
};

// Counts of 100-nanosecond units.
struct CpuTimes {
  std::uint64_t idle = 0;  // idle time summed over all processors
  std::uint64_t now = 0;   // the system time of day
  int processors = 1;
};

struct ProcessEntry {
  std::uint32_t id = 0;
  std::wstring exeFile;  // the program file's name, as the snapshot gives it
};

// What identifies one run of a program: the same id can name another
// program once the first has ended.
struct ProcessIdentity {
  std::wstring image;          // the program file's full path, as the system reports it
  std::uint64_t startTime = 0; // creation time; 0 when the system does not tell
};

class Machine {
 public:
  virtual ~Machine() = default;
  virtual bool memoryStatus(MemoryStatus& out) = 0;
  virtual bool cpuTimes(CpuTimes& out) = 0;
  // A snapshot of the running processes; false when none could be taken.
  virtual bool processes(std::vector<ProcessEntry>& out) = 0;
  // The program file and start time of a process; an empty image when the
  // process cannot be opened or its modules cannot be read.
  virtual ProcessIdentity processIdentity(std::uint32_t id) = 0;
  // Ends the process with terminate access, only when `id` still names the
  // run that `expected` describes. True when the system ended it.
  virtual bool terminateProcess(std::uint32_t id, const ProcessIdentity& expected) = 0;
};

Machine& machine();
void setMachine(Machine* replacement);  // nullptr restores the default

}  // namespace platform
