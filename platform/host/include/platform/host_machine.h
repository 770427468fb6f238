#pragma once
// The host's machine: memory, processor times and processes that a test
// sets, and a record of the processes it ended.

#include <map>
#include <vector>

#include "platform/machine.h"

namespace platform::host {

class FakeMachine : public Machine {
 public:
  bool memoryStatus(MemoryStatus& out) override;
  bool processorTimes(ProcessorTimes& out) override;
  bool processes(std::vector<ProcessEntry>& out) override;
  ProcessIdentity processIdentity(std::uint32_t id) override;
  bool terminateProcess(std::uint32_t id, const ProcessIdentity& expected) override;
  std::wstring endProcess(std::uint32_t id, std::wstring_view exeName) override;

  bool hasMemory = true;
  MemoryStatus memory;
  bool hasTimes = true;
  ProcessorTimes times;
  // The running processes, in snapshot order, with what identifies them.
  struct Process {
    ProcessEntry entry;
    ProcessIdentity identity;
  };
  std::vector<Process> running;
  bool snapshotFails = false;
  std::vector<std::uint32_t> ended;  // ids that were ended
};

FakeMachine& fakeMachine();

}  // namespace platform::host
