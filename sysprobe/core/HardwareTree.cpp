/*
 * Scans the device classes in table order and later looks up one device's properties. The scan
 * queries without properties; DeviceProperties queries the class again with them. Path plus
 * occurrence links the two, which relies on the service keeping its order.
 */
#include "sysprobe/core/HardwareTree.h"

#include <algorithm>

HardwareScanResult ScanHardware(const std::function<void(std::size_t)>& beforeClass) {
  HardwareScanResult result;
  auto& service = platform::hardware();
  if (auto computers = service.instances(L"Win32_ComputerSystem", false))
    for (auto& c : *computers) result.computers.push_back(c.caption);
  for (std::size_t i = 0; i < kDeviceClassCount; ++i) {
    if (beforeClass) beforeClass(i);
    // Without a computer there is no node to place a class under; the scan
    // still walks every class, so that it ends as it always does.
    auto devices = service.instances(kDeviceClasses[i], false);
    if (result.computers.empty()) continue;
    HardwareClass cls{kDeviceClasses[i], std::wstring(kDeviceClasses[i].substr(6)), {}};
    // A failed query still yields the class, with an empty device list.
    if (devices) cls.devices = std::move(*devices);
    result.classes.push_back(std::move(cls));
  }
  return result;
}

// The table has 56 classes, so the cap holds the value at 100 from the 50th on.
int ScanProgress(std::size_t classesDone) { return static_cast<int>(std::min<std::size_t>(classesDone * 2, 100)); }

std::vector<std::pair<std::wstring, std::wstring>> DeviceProperties(std::wstring_view className,
                                                                    std::wstring_view path, std::size_t occurrence) {
  std::vector<std::pair<std::wstring, std::wstring>> rows;
  auto devices = platform::hardware().instances(className, true);
  if (!devices) return rows;
  for (auto& d : *devices) {
    if (d.path != path) continue;
    // Counts down over matching paths only: occurrence 1 skips the first match and takes the
    // second.
    if (occurrence-- > 0) continue;
    for (auto& [name, value] : d.properties)
      if (!value.empty()) rows.emplace_back(name, value);
    break;
  }
  return rows;
}

// For paths A, B, A, index 2 gives 1, the value DeviceProperties needs to reach that second A.
std::size_t PathOccurrence(const std::vector<platform::DeviceInstance>& devices, std::size_t index) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < index && i < devices.size(); ++i)
    if (devices[i].path == devices[index].path) ++n;
  return n;
}
