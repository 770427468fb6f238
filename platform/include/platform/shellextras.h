#pragma once
// Shell services of the privacy cleaners: the recycle bin, the list of
// recent documents and the system's restart prompt. The host build records
// the requests; under Wine the restart prompt would end the whole prefix,
// so tests use the recording stand-in for it.

#include <cstdint>
#include <optional>

namespace platform {

using WindowId = std::uintptr_t;  // a window handle as a number; 0 = none

class ShellExtras {
 public:
  virtual ~ShellExtras() = default;
  // Empties the recycle bins of all drives without asking; true also when
  // they were empty already.
  virtual bool emptyRecycleBin(WindowId owner) = 0;
  // The items in the recycle bins of all drives; nullopt when the system
  // cannot say.
  virtual std::optional<std::uint64_t> recycleBinItems() { return std::nullopt; }
  // Asks the shell to redraw the recycle bin's desktop icon, which it does
  // not do by itself after the bin was emptied behind its back. Stand-ins
  // that have no shell need not care.
  virtual void refreshRecycleBinIcon() {}
  // Empties the shell's list of recently opened documents.
  virtual bool clearRecentDocuments() = 0;
  // The system's "restart Windows now?" prompt; with `forceClose` the
  // restart would close programs without letting them ask to save. The
  // result is the prompt's (nonzero when a restart was started).
  virtual int restartPrompt(WindowId owner, bool forceClose) = 0;
};

ShellExtras& shellExtras();
void setShellExtras(ShellExtras* replacement);  // nullptr restores the default

}  // namespace platform
