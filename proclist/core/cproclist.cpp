/*
 * Walks the process list once per BeginScanning, reporting each process through a callback and
 * remembering its identity by id. TerminateProcess works from those remembered identities, so a
 * process has to be reported before it can be ended.
 */
#include "proclist/core/cproclist.h"

#include <vector>

#include "platform/system.h"
#include "platform/ui.h"

namespace ProcessPath {

std::wstring Normalise(std::wstring_view raw, std::wstring_view windowsFolder) {
  std::wstring path(raw);
  for (std::size_t at; (at = path.find(L"\\??\\")) != std::wstring::npos;) path.erase(at, 4);
  const std::wstring root = L"\\SystemRoot\\", by = std::wstring(windowsFolder) + L"\\";
  // With "C:\Windows", "\SystemRoot\System32\smss.exe" becomes "C:\Windows\System32\smss.exe". The
  // search goes on after the inserted text, so it cannot match there and loop.
  for (std::size_t at = 0; (at = path.find(root, at)) != std::wstring::npos; at += by.size())
    path.replace(at, root.size(), by);
  return path;
}

std::wstring FolderOf(std::wstring_view path) {
  auto slash = path.find_last_of(L'\\');
  return slash == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, slash + 1));
}

}  // namespace ProcessPath

void cproclist::BeginScanning() {
  cancel_ = false;
  currentPath_.clear();
  total_ = 0;
  scanning_ = true;
  // Ids from an earlier scan can no longer be ended, as they may since name other processes.
  reported_.clear();
  windowsFolder_ = platform::system().folder(platform::Folder::Windows);
  WalkProcesses();
  scanning_ = false;
  cancel_ = false;
  currentPath_.clear();
  currentId_ = -1;
  if (onDoneScanning) onDoneScanning(total_);
}

void cproclist::WalkProcesses() {
  platform::pump();
  std::vector<platform::ProcessEntry> entries;
  // When the list cannot be read, BeginScanning still reports the end, with a total of 0.
  if (!platform::machine().processes(entries)) return;
  for (const auto& entry : entries) {
    if (cancel_) break;
    platform::pump();
    platform::ProcessIdentity identity;
    std::wstring path = ProcessFolder(entry.id, identity);
    // A cancel that arrived during the pump makes ProcessFolder return an empty path; stopping
    // here keeps that from being reported as a row.
    if (cancel_) break;
    if (!SystemProcesses && path == ProcessPath::kSystem) continue;
    currentId_ = static_cast<std::int32_t>(entry.id);
    ++total_;
    // A process shown as "SYSTEM" has its identity cleared and is not stored, so TerminateProcess
    // refuses it.
    if (!identity.image.empty()) reported_[entry.id] = identity;
    bool terminate = false;
    if (onCurrentProcess) onCurrentProcess(entry.exeName, path, currentId_, terminate);
    if (terminate) {
      std::int32_t id = currentId_;
      TerminateProcess(id);
    }
  }
}

std::wstring cproclist::ProcessFolder(std::uint32_t id, platform::ProcessIdentity& identity) {
  if (cancel_) return {};
  identity = platform::machine().processIdentity(id);
  currentPath_ = ProcessPath::Normalise(identity.image, windowsFolder_);
  std::wstring folder = ProcessPath::FolderOf(currentPath_);
  if (folder.empty()) {
    identity = {};
    return std::wstring(ProcessPath::kSystem);
  }
  return folder;
}

bool cproclist::TerminateProcess(std::int32_t& ProcessID) {
  if (ProcessID == -1) {
    ProcessID = currentId_;
    if (ProcessID == -1) return false;
  }
  auto found = reported_.find(static_cast<std::uint32_t>(ProcessID));
  if (found == reported_.end()) return false;
  // The stored identity goes along with the id, since the system may have given the id to another
  // process after the scan.
  bool ended = platform::machine().terminateProcess(found->first, found->second);
  platform::pump();
  if (ended) reported_.erase(found);
  return ended;
}
