/*
 * Reads locale, environment and folder facts through the platform services, turning a failed
 * locale or environment query into empty text.
 */
#include "sysprobe/core/GetInfomation.h"

#include "platform/probe.h"
#include "platform/system.h"

std::wstring GetInfomation::Locale(std::uint32_t item) const {
  return platform::probe().localeInfo(item).value_or(std::wstring());
}

std::wstring GetInfomation::Environment(std::wstring_view name) {
  return platform::system().environment(name).value_or(std::wstring());
}

std::wstring GetInfomation::TempDir() const {
  std::wstring path = Environment(L"temp");
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

std::optional<std::wstring> GetInfomation::SystemDir() const {
  auto dir = platform::probe().systemDirectory();
  // An empty path counts as a failure too, so a returned value is never empty.
  if (!dir || dir->empty()) return std::nullopt;
  return dir;
}
