#pragma once
// What the registry benchmarks share: a clock, best-of-N timing, the bare
// walk that is their yardstick, and the row format they print.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/registry.h"
#include "regscrub/core/ScanCategories.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The shortest of `rounds` runs of `f`, in seconds: the machine is shared,
// so the best run is the one least disturbed.
template <typename F>
double best(int rounds, F&& f) {
  double shortest = 1e30;
  for (int i = 0; i < rounds; ++i) {
    auto t0 = Clock::now();
    f();
    shortest = std::min(shortest, seconds(t0));
  }
  return shortest;
}

// The shortest runs of `ours` and of `anchor`, taken in turns so that both
// meet the same moments of a busy machine.
template <typename F, typename G>
std::pair<double, double> bestInTurns(int rounds, F&& ours, G&& anchor) {
  double a = 1e30, b = 1e30;
  for (int i = 0; i < rounds; ++i) {
    a = std::min(a, best(1, ours));
    b = std::min(b, best(1, anchor));
  }
  return {a, b};
}

// One row of the table: our figure, the yardstick measured in the same run,
// and how our speed compares with it (1.0 = as fast).
inline void row(const char* work, double ours, double anchor, const char* unit, const char* anchorName) {
  std::printf("%-44s %10.3f s  | %-34s %10.3f s  | speed ratio %.2f  (%s)\n", work, ours, anchorName, anchor,
              anchor / ours, unit);
}

// The bare walk: every key opened once relative to its parent, its values
// and subkeys enumerated into fixed buffers, nothing matched. Counts keys
// entered and values read. Under Windows the API itself, natively the same
// platform calls that the search makes.
#ifdef _WIN32
inline HKEY hkeyOf(platform::RegHandle root) {
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(root))));
}

inline long bareWalk(HKEY parent, const wchar_t* sub) {
  HKEY key;
  if (RegOpenKeyExW(parent, sub, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  long items = 0;
  static thread_local wchar_t name[16384];
  static thread_local BYTE data[65536];
  for (DWORD i = 0;; ++i) {
    DWORD nameLen = 16384, size = sizeof(data), type;
    LONG rc = RegEnumValueW(key, i, name, &nameLen, nullptr, &type, data, &size);
    if (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA) break;
    ++items;
  }
  wchar_t child[256];
  for (DWORD i = 0;; ++i) {
    DWORD len = 256;
    if (RegEnumKeyExW(key, i, child, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    ++items;
    items += bareWalk(key, child);
  }
  RegCloseKey(key);
  return items;
}

inline long bareWalk(platform::RegHandle root, std::wstring_view path) {
  return bareWalk(hkeyOf(root), std::wstring(path).c_str());
}
#else
inline long bareWalk(platform::RegHandle parent, std::wstring_view path) {
  auto& reg = platform::registry();
  platform::RegKey key;
  if (reg.openKey(parent, path, platform::RegAccess::Read, *key.put()) != platform::kErrorSuccess) return 0;
  long items = 0;
  std::wstring name;
  platform::RegValueData value;
  for (std::uint32_t i = 0; reg.enumValue(key.get(), i, 16383, name, value) == platform::kErrorSuccess; ++i) ++items;
  for (std::uint32_t i = 0; reg.enumKey(key.get(), i, 255, name) == platform::kErrorSuccess; ++i) {
    ++items;
    items += bareWalk(key.get(), name);
  }
  return items;
}
#endif

// The bare walk of every subtree that a whole scan searches, in its order.
inline long bareWalkOfScan() {
  long items = 0;
  for (auto& category : scan::kCategories) {
    if (category.number == scan::kFileExtensionCategory) {
      items += bareWalk(platform::kHkeyCurrentUser, scan::kFileExtsKey);
      continue;
    }
    for (auto& s : category.searches) items += bareWalk(s.root, s.subKey);
  }
  return items;
}

}  // namespace bench
