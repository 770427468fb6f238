#include "common/ShellModuleM.h"

#include "platform/shell.h"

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

}  // namespace ShellModuleM
