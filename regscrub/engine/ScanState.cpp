/*
 * Defines the two scan-state integers, both zero until set elsewhere.
 */
#include "regscrub/engine/ScanState.h"

std::int32_t CurrentScanCategory = 0;
std::int32_t ScanKind = 0;
