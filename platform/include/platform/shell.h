#pragma once
// The shell and the sound device: opening a file, program or address,
// starting a process, playing a sound file, and shutting Windows down. The host build records the
// requests instead of acting on them, so tests can inspect them.

#include <string>
#include <string_view>

namespace platform {

inline constexpr int kSwShowNormal = 1;

struct ShellRequest {
  std::wstring operation;   // empty: the file's default action
  std::wstring file;
  std::wstring parameters;
  std::wstring directory;
  int show = kSwShowNormal;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Hands the request to the shell's execute operation and does not wait;
  // false when nothing could be started.
  virtual bool open(const ShellRequest& request) = 0;
  // Plays a sound file to its end (the caller waits); false when nothing was
  // played, also when the sound device is busy.
  virtual bool playSound(std::wstring_view path) = 0;
  // Enables the shutdown privilege and asks Windows to shut down; the
  // result is the request's. (Under Wine this would end the whole prefix,
  // so tests use the host's recording stand-in.)
  virtual bool shutdownWindows() = 0;
};

Shell& shell();
void setShell(Shell* replacement);  // nullptr restores the default

}  // namespace platform
