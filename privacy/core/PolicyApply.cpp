/*
 * Saves the current values of the edited settings as registry export text, then carries out the
 * edits. Run builds and saves that text first and goes on to the write callbacks only when the
 * save succeeded. The Outcome it fills is what ClosingText turns into the message for the user.
 */
#include "privacy/core/PolicyApply.h"

#include <algorithm>

#include "common/RegBackupFile.h"
#include "platform/regfile.h"

using namespace platform;

namespace PolicyApply {

namespace {

std::wstring fullKey(const Edit& e) { return rootName(e.root) + L"\\" + e.key; }

}  // namespace

std::wstring BackupText(const std::vector<Edit>& edits) {
  std::wstring text = L"REGEDIT4\r\n";
  // Keys in the order the edits first touch them, each with its values.
  std::vector<std::wstring> order;
  for (auto& e : edits)
    if (std::find(order.begin(), order.end(), fullKey(e)) == order.end()) order.push_back(fullKey(e));
  for (auto& keyPath : order) {
    text += L"\r\n[" + keyPath + L"]\r\n";
    RegKey key;
    bool open = false;
    for (auto& e : edits) {
      if (fullKey(e) != keyPath) continue;
      // The key is opened at its first edit and reused for the later values of the same section.
      if (!open) open = registry().openKey(e.root, e.key, RegAccess::Read, *key.put()) == kErrorSuccess;
      RegValueData v;
      if (open && registry().queryValue(key.get(), e.name, v) == kErrorSuccess)
        text += formatRegValue(e.name, v) + L"\r\n";
      else
        text += L"\"" + escapeRegString(e.name) + L"\"=-\r\n";
    }
  }
  return text;
}

Outcome Run(const std::vector<Edit>& edits, const std::wstring& folder, const std::wstring& stem,
            const LocalTime& t) {
  Outcome outcome;
  // The path stays empty here, which ClosingText takes to mean that nothing was changed.
  if (edits.empty()) return outcome;
  outcome.backupPath = RegBackupFile::FreePath(folder, stem, t);
  // The text must be built before the first write, or it would hold the new values instead of the
  // old ones.
  if (!RegBackupFile::Save(outcome.backupPath, BackupText(edits))) {
    outcome.backupFailed = true;
    return outcome;
  }
  // A refused write does not stop the ones after it.
  for (auto& e : edits) {
    if (e.write())
      ++outcome.written;
    else
      outcome.refused.push_back(fullKey(e) + L"\\" + e.name);
  }
  return outcome;
}

std::wstring ClosingText(const Outcome& o) {
  if (o.backupPath.empty()) return L"Nothing has changed: no setting was written.";
  if (o.backupFailed)
    return L"The current settings could not be saved, so nothing was changed. The backup file could not be "
           L"written:\r\n" +
           o.backupPath;
  // One write gives "1 setting was written."; none or three give "0 settings were written." and "3
  // settings were written."
  std::wstring text = std::to_wstring(o.written) + (o.written == 1 ? L" setting was" : L" settings were") +
                      L" written.";
  if (!o.refused.empty()) {
    text += L"\r\n\r\nThese settings could not be written (access denied or held by the system):";
    for (auto& r : o.refused) text += L"\r\n" + r;
  }
  text += L"\r\n\r\nThe settings as they were before are saved in this file; open it to put them back:\r\n" +
          o.backupPath;
  return text;
}

}  // namespace PolicyApply
