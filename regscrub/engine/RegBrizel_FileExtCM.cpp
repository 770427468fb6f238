/*
 * Walks the subkeys of one key of the current user and reports those whose OpenWithList has no
 * named value. Results go out through Events. Window messages run between keys and values, so
 * StopSearch may be called in mid-walk; that is why both loops test stopCode_ on every turn.
 */
#include "regscrub/engine/RegBrizel_FileExtCM.h"

#include "common/TextRoutines.h"
#include "platform/registry.h"
#include "platform/ui.h"

using namespace platform;

namespace {
constexpr wchar_t kRootName[] = L"HKEY_CURRENT_USER";
constexpr std::size_t kNameChars = 259;
using TextRoutines::CutAtNul;
}  // namespace

// The stop code is not reset here, so an object once stopped stays stopped; ScanRun makes a new
// one for each walk.
void RegBrizel_FileExtCM::StartMission() {
  WalkExtensions(subKey_);
  if (stopCode_ == 1)
    events_.ScanTerminated(1);
  else
    events_.ScanFinished(true);
}

void RegBrizel_FileExtCM::WalkExtensions(const std::wstring& path) {
  if (stopCode_ != 0) {
    events_.ScanTerminated(stopCode_);
    return;
  }
  auto& reg = registry();
  RegKey key;
  if (reg.openKey(kHkeyCurrentUser, path, RegAccess::Read, *key.put()) != kErrorSuccess) return;
  for (std::uint32_t index = 0;; ++index) {
    if (stopCode_ == 1) {
      events_.ScanTerminated(1);
      break;
    }
    std::wstring name;
    if (reg.enumKey(key.get(), index, kNameChars, name) != kErrorSuccess) break;
    name = CutAtNul(name);
    std::wstring extension = path.empty() ? name : path + L"\\" + name;
    if (stopCode_ == 0) events_.SearchKeyChanged(std::wstring(kRootName) + L"\\" + extension);
    std::wstring openWith = extension + L"\\OpenWithList";
    if (!HasNamedValue(openWith)) events_.SearchFound(kRootName, openWith, L"", L"");
    pump();
  }
}

// True means "do not report", which covers more than a name that was found.
bool RegBrizel_FileExtCM::HasNamedValue(const std::wstring& path) {
  // A key whose test is cut short, or that cannot be opened, is not
  // reported.
  if (stopCode_ != 0) {
    events_.ScanTerminated(stopCode_);
    return true;
  }
  auto& reg = registry();
  RegKey key;
  if (reg.openKey(kHkeyCurrentUser, path, RegAccess::Read, *key.put()) != kErrorSuccess) return true;
  for (std::uint32_t index = 0;; ++index) {
    if (stopCode_ != 0) {
      events_.ScanTerminated(stopCode_);
      return true;
    }
    std::wstring name;
    RegValueData value;
    long rc = reg.enumValue(key.get(), index, kNameChars, name, value);
    if (rc == kErrorMoreData) return true;  // a name too long to read is still a name
    // The end of the list arrives here as well: with only an unnamed default value, or none, the
    // key is reported.
    if (rc != kErrorSuccess) return false;
    if (!CutAtNul(name).empty()) return true;
    pump();
  }
}
