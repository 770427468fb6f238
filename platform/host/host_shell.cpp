#include "platform/host.h"
#include "platform/shell.h"
#include "platform/winfacts.h"

namespace platform {

namespace host {

bool RecordingShell::open(const ShellRequest& request) {
  opened.push_back(request);
  return true;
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
