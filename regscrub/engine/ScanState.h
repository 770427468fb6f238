#pragma once
// Program-wide scan state of regscrub that its windows set and the engine
// reads.

#include <cstdint>

// The scan category that is running (1 to 12, then 14), 0 when no scan
// runs. The registry search reads it before it descends into each subkey.
extern std::int32_t CurrentScanCategory;
// The kind of scan last started: 0 at start, 3 after a scan button.
extern std::int32_t ScanKind;
