#pragma once
// diskscrub's scan statistics in the per-user settings store (application
// "zentravio"): the number of walks, the objects found and the time of the
// last walk, as texts.

#include <string>

namespace DiskStatistics {

struct Values {
  std::wstring lastScan;      // "LastScan", "LS"
  std::wstring objectsFound;  // "ObjFound", "OF"
  std::wstring totalScans;    // "TotalScan", "TS"
};

Values Read();
// The end of one walk that found `hits` junk files: the walk count grows by
// one (a count past 32767 starts again at 0), the objects found by `hits`,
// and the last-scan time becomes now. Returns what was written.
Values RecordWalk(long long hits);
// Every value becomes "0".
void Reset();
// Now, as the last-scan value shows it: short date, " , ", time.
std::wstring NowText();

}  // namespace DiskStatistics
