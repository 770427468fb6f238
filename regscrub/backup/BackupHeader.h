#pragma once
// The comment header at the top of every backup twin.

#include <string>
#include <vector>

#include "platform/system.h"

namespace BackupHeader {

// The 27 header lines, without line ends, for a backup written at `now`.
std::vector<std::wstring> Lines(const platform::LocalTime& now);

}  // namespace BackupHeader
