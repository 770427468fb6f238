#pragma once
// The start's comparison of the Run keys with the snapshot of the run
// before, and the new snapshot. A Run key that cannot be read is left out of
// both: its entries are neither announced nor forgotten.

#include <string>
#include <vector>

#include "common/RangeLanguage.h"
#include "startmgr/core/IniFile.h"

namespace StartupCheck {

// Names of the entries of both tabs (current user first) that the snapshot
// does not hold; the file is read once.
std::vector<std::wstring> NewEntries(const IniFile& ini);
// The new-entry message for `count` entries (entry 330, or 331 count 332).
std::wstring AlertText(const RangeLanguage::Table& lang, std::size_t count);
// Both sections with one rewrite of the file.
bool SaveSnapshot(IniFile& ini);

}  // namespace StartupCheck
