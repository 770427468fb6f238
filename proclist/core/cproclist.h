#pragma once
// The process scanner: walks the running processes, finds the folder of
// each one's program file and reports each process to its owner; it can
// also end a process it reported, once it has made sure that the id still
// names the same run of the same program.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace ProcessPath {

// The folder text of a process whose program file cannot be read.
inline constexpr std::wstring_view kSystem = L"SYSTEM";

// A program file's path as the system reports it, made a plain path: every
// "\??\" removed, every "\SystemRoot\" replaced by the Windows folder and
// "\" (both in exact case).
std::wstring Normalise(std::wstring_view raw, std::wstring_view windowsFolder);
// The path up to and including its last "\"; empty when it has none.
std::wstring FolderOf(std::wstring_view path);

}  // namespace ProcessPath

class cproclist {
 public:
  // Also report the processes whose program file cannot be found.
  bool SystemProcesses = false;

  std::int32_t CurrentProcessID() const { return currentId_; }
  const std::wstring& CurrentProcessPath() const { return currentPath_; }
  bool Scanning() const { return scanning_; }
  int TotalProcesses() const { return total_; }

  // One whole scan; returns after DoneScanning.
  void BeginScanning();
  // A scan in progress stops before its next process.
  void CancelScanning() { cancel_ = true; }
  // Ends a process that the last scan reported; -1 means the current one
  // (and is replaced by its id). False when it was not ended: unknown id,
  // another program under that id now, or refused by the system.
  bool TerminateProcess(std::int32_t& ProcessID);

  // File: the program file's name; Path: its folder with a closing "\", or
  // "SYSTEM"; a handler that sets Terminate ends the process at once.
  std::function<void(const std::wstring& File, const std::wstring& Path, std::int32_t ID, bool& Terminate)>
      onCurrentProcess;
  std::function<void(int TotalProcesses)> onDoneScanning;

 private:
  void WalkProcesses();
  std::wstring ProcessFolder(std::uint32_t id, platform::ProcessIdentity& identity);

  bool cancel_ = false;
  bool scanning_ = false;
  std::int32_t currentId_ = -1;
  std::wstring currentPath_;
  int total_ = 0;
  std::wstring windowsFolder_;
  // What identified each reported process when it was scanned.
  std::map<std::uint32_t, platform::ProcessIdentity> reported_;
};
