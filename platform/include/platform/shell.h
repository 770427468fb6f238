#pragma once
// The shell and the sound device: opening a file, program or address,
// starting a process, playing a sound file, and shutting Windows down. The host build records the
// requests instead of acting on them, so tests can inspect them.

#include <optional>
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

// Flags of the shell's file operations, numbered as FOF_*.
inline constexpr unsigned kFofSilent = 0x4;
inline constexpr unsigned kFofNoConfirmation = 0x10;
inline constexpr unsigned kFofAllowUndo = 0x40;
inline constexpr unsigned kFofSimpleProgress = 0x100;
inline constexpr unsigned kFofNoErrorUi = 0x400;

struct ShellDeleteResult {
  int result = 0;        // the operation's own result: 0 = done
  bool aborted = false;  // the user refused (a confirmation answered No)
  // With kFofAllowUndo: whether the file went into the recycle bin (a drive
  // without one deletes for good); nullopt when the system cannot say.
  std::optional<bool> intoRecycleBin;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Deletes one file through the shell's delete operation: with
  // kFofAllowUndo into the recycle bin, else for good. The path is handed
  // over as one name: callers never pass a wildcard ("*", "?"), which the
  // operation would expand. Shells that have no such operation delete
  // nothing and say so.
  virtual ShellDeleteResult deleteFile(std::wstring_view path, unsigned flags) { return {-1, false, std::nullopt}; }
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
