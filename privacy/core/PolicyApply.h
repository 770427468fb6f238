#pragma once
// tweaker's Apply: only the values that the user changed are written, and
// before any of them the values as they are now go into a registry export
// file in the program folder, so the user has a way back. Refused writes
// are counted by name; the closing message tells what was written, what
// was refused and where the way back lies.

#include <functional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/system.h"

namespace PolicyApply {

// One value that Apply is about to change.
struct Edit {
  platform::RegHandle root = 0;
  std::wstring key;   // below the root
  std::wstring name;  // the value
  std::function<bool()> write;
};

struct Outcome {
  std::wstring backupPath;  // empty when nothing was to change
  bool backupFailed = false;
  int written = 0;
  std::vector<std::wstring> refused;  // "HKEY_...\key\value" of each refused write
};

// REGEDIT4 text that puts every edited value back as it is now; a value
// that is not there yet is deleted again.
std::wstring BackupText(const std::vector<Edit>& edits);
// Saves the backup as "<folder>\<stem> (date time).reg", then runs the
// writes in order. Without a saved backup nothing is written.
Outcome Run(const std::vector<Edit>& edits, const std::wstring& folder, const std::wstring& stem,
            const platform::LocalTime& t);
// The message that closes an Apply.
std::wstring ClosingText(const Outcome& outcome);

}  // namespace PolicyApply
