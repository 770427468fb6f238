/*
 * Answers locale, page, address and device queries from maps and fields filled in beforehand, with
 * no network or hardware access. Something not filled in comes back as an empty optional, for
 * pages with an error text beside it.
 */
#include "platform/host_probe.h"

namespace platform {
namespace host {

std::optional<std::wstring> FakeProbe::localeInfo(std::uint32_t lcType) {
  auto it = locale.find(lcType);
  if (it == locale.end()) return std::nullopt;
  return it->second;
}

PageResult FakeProbe::fetchPage(std::wstring_view url, std::uint32_t, std::size_t maxBytes) {
  auto it = pages.find(std::wstring(url));
  if (it == pages.end()) return {std::nullopt, L"Not found"};
  // A page of exactly maxBytes still passes.
  if (it->second.size() > maxBytes) return {std::nullopt, L"The page is too large."};
  return {it->second, {}};
}

std::optional<std::wstring> FakeProbe::localAddress(std::wstring& error) {
  // `error` is written only when there is no address; otherwise it keeps its old content.
  if (!address) error = L"No host name";
  return address;
}

}  // namespace host

Probe& defaultProbe() {
  static host::FakeProbe probe;
  return probe;
}

}  // namespace platform

namespace platform {
namespace host {

std::optional<std::vector<DeviceInstance>> FakeHardware::instances(std::wstring_view className, bool withProperties) {
  ++queries;
  auto it = classes.find(std::wstring(className));
  if (it == classes.end()) return std::nullopt;
  // A copy, so clearing the properties below leaves the stored devices whole for the next query.
  auto list = it->second;
  if (!withProperties)
    for (auto& d : list) d.properties.clear();
  return list;
}

}  // namespace host

Hardware& defaultHardware() {
  static host::FakeHardware hardware;
  return hardware;
}

}  // namespace platform
