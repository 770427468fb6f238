/*
 * Records what the shell is asked to open, play, delete or shut down. Only deletions have a real
 * effect: they act on the mapped files, either for good or by a move into a RecycleBin folder
 * under the scratch root. The version and locale functions return fixed facts.
 */
#include "platform/host.h"
#include "platform/shell.h"
#include "platform/winfacts.h"

namespace platform {

namespace host {

bool RecordingShell::open(const ShellRequest& request) {
  opened.push_back(request);
  return true;
}

std::filesystem::path RecordingShell::recycleBin() { return scratchRoot() / "RecycleBin"; }

ShellDeleteResult RecordingShell::deleteFile(std::wstring_view path, unsigned flags) {
  deleted.push_back({std::wstring(path), flags});
  // `confirmAnswer` plays the user's reply; a refusal returns code 0 with the second field true,
  // and the file stays.
  if (!(flags & kFofNoConfirmation) && !confirmAnswer) return {0, true, std::nullopt};
  auto& mapped = mappedFiles();
  auto info = mapped.entryInfo(path);
  // Folders are turned away like missing files, with 2, the Windows code for file not found; 5
  // below is access denied.
  if (!info || (info->attributes & kFileAttributeDirectory)) return {2, false, std::nullopt};
  if (!(flags & kFofAllowUndo)) return {mapped.deleteFile(path) ? 0 : 5, false, std::nullopt};
  if (noRecycleBin) {
    // Undo was asked for but there is no bin: the file is deleted for good, and the final false
    // says that it was not recycled.
    return {mapped.deleteFile(path) ? 0 : 5, false, false};
  }
  // Into the bin: a read-only (locked) file stays where it is.
  auto host = mapped.toHost(path);
  // POSIX rename needs rights on the folder, not the file, so without this check a read-only file
  // would move.
  if (!host || (info->attributes & kFileAttributeReadOnly)) return {5, false, std::nullopt};
  std::error_code ec;
  std::filesystem::create_directories(recycleBin(), ec);
  // The request count, which already includes this one, keeps equal names apart: two deletions of
  // a.txt become 1_a.txt and 2_a.txt.
  auto target = recycleBin() / (std::to_string(deleted.size()) + "_" + host->filename().string());
  std::filesystem::rename(*host, target, ec);
  return {ec ? 5 : 0, false, ec ? std::nullopt : std::optional<bool>(true)};
}

bool RecordingShell::playSound(std::wstring_view path) {
  played.emplace_back(path);
  return true;
}

bool RecordingShell::shutdownWindows() {
  ++shutdowns;
  return true;
}

RecordingShell& recordingShell() {
  static RecordingShell s;
  return s;
}

}  // namespace host

Shell& defaultShell() { return host::recordingShell(); }

// The host stands for an English Windows XP with its third service pack.
WindowsVersion systemWindowsVersion() {
  WindowsVersion v;
  v.queried = true;
  v.platformId = kPlatformNt;
  v.major = 5;
  v.minor = 1;
  v.build = 2600;
  v.servicePackText = L"Service Pack 3";
  v.extended = true;
  v.servicePackMajor = 3;
  v.suiteMask = 0x100;
  return v;
}

LocaleFacts systemUserLocale() {
  return {L"English",
          L"United States",
          {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"},
          {L"January", L"February", L"March", L"April", L"May", L"June", L"July", L"August", L"September",
           L"October", L"November", L"December"},
          L"."};
}

}  // namespace platform
