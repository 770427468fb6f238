/*
 * Hands files and addresses to the shell; web addresses first pass a test of prefix and
 * characters, then take the same route as files.
 */
#include "common/ShellModuleM.h"

#include "platform/shell.h"
#include "platform/textcase.h"

namespace ShellModuleM {

void ShellOpen(std::wstring_view File, std::wstring_view Parameters) {
  platform::ShellRequest r;
  r.file = File;
  if (!Parameters.empty()) {
    r.operation = L"open";
    r.parameters = Parameters;
  }
  platform::shell().open(r);
}

bool OpenWebAddress(std::wstring_view address) {
  // Lower case serves the prefix test alone; the address is opened as given, since its path may
  // depend on case.
  const std::wstring lower = platform::toLower(address);
  if (!lower.starts_with(L"http://") && !lower.starts_with(L"https://")) return false;
  if (address.find_first_of(L" \"\t\r\n") != std::wstring_view::npos) return false;
  ShellOpen(address, L"");
  return true;
}

}  // namespace ShellModuleM
