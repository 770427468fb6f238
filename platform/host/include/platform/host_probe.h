#pragma once
// The host build's machine facts: plain fields that tests fill in.

#include <map>
#include <set>

#include "platform/probe.h"

namespace platform::host {

class FakeProbe : public Probe {
 public:
  std::map<std::uint32_t, std::wstring> locale;  // missing constant: the query fails
  std::optional<std::wstring> systemDir = L"C:\\WINDOWS\\system32";
  std::uint64_t uptime = 0;
  std::vector<FixedDrive> drives;
  std::optional<DisplayMode> display;
  std::map<std::wstring, std::string> pages;  // url -> body; others fail
  std::optional<std::wstring> address;

  std::optional<std::wstring> localeInfo(std::uint32_t lcType) override;
  std::optional<std::wstring> systemDirectory() override { return systemDir; }
  std::uint64_t uptimeMs() override { return uptime; }
  std::vector<FixedDrive> fixedDrives() override { return drives; }
  std::optional<DisplayMode> displayMode() override { return display; }
  PageResult fetchPage(std::wstring_view url, std::uint32_t timeoutMs, std::size_t maxBytes) override;
  std::optional<std::wstring> localAddress(std::wstring& error) override;
};

}  // namespace platform::host

#include "platform/hardware.h"

namespace platform::host {

// Devices by class name; a class that is missing is unknown to the service.
class FakeHardware : public Hardware {
 public:
  std::map<std::wstring, std::vector<DeviceInstance>> classes;
  int queries = 0;
  std::optional<std::vector<DeviceInstance>> instances(std::wstring_view className, bool withProperties) override;
};

}  // namespace platform::host
