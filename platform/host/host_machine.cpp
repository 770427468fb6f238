/*
 * Answers memory, processor and process queries from FakeMachine's own fields, so a caller sees
 * what was put there beforehand. Ending a process takes its entry off `running` and notes the id
 * in `ended`; no real process is touched. The default machine is the same single instance that
 * fakeMachine() returns.
 */
#include "platform/host_machine.h"

namespace platform {

namespace host {

bool FakeMachine::memoryStatus(MemoryStatus& out) {
  if (hasMemory) out = memory;
  return hasMemory;
}

bool FakeMachine::processorTimes(ProcessorTimes& out) {
  if (hasTimes) out = times;
  return hasTimes;
}

bool FakeMachine::processes(std::vector<ProcessEntry>& out) {
  // Emptied before the failure check, so a failed snapshot leaves no old entries behind.
  out.clear();
  if (snapshotFails) return false;
  for (auto& p : running) out.push_back(p.entry);
  return true;
}

ProcessIdentity FakeMachine::processIdentity(std::uint32_t id) {
  for (auto& p : running)
    if (p.entry.id == id) return p.identity;
  return {};
}

bool FakeMachine::terminateProcess(std::uint32_t id, const ProcessIdentity& expected) {
  for (auto it = running.begin(); it != running.end(); ++it)
    if (it->entry.id == id) {
      // An id can be reused, so image and start time must both match; otherwise the entry stays.
      if (it->identity.image != expected.image || it->identity.startTime != expected.startTime) return false;
      ended.push_back(id);
      running.erase(it);
      return true;
    }
  return false;
}

std::wstring FakeMachine::endProcess(std::uint32_t id, std::wstring_view exeName) {
  for (auto it = running.begin(); it != running.end(); ++it) {
    if (it->entry.id != id) continue;
    // An empty result means success; a wrong name and an unknown id get different texts.
    if (it->entry.exeName != exeName) return std::wstring(kProcessReplaced);
    ended.push_back(id);
    running.erase(it);
    return {};
  }
  return std::wstring(kProcessGone);
}

FakeMachine& fakeMachine() {
  static FakeMachine m;
  return m;
}

}  // namespace host

Machine& defaultMachine() { return host::fakeMachine(); }

}  // namespace platform
