#pragma once
// Opening a file, program or address through the shell.

#include <string_view>

namespace ShellModuleM {

// With Parameters, the "open" operation with them; without, the file's
// default action. Does not wait; failures are ignored.
void ShellOpen(std::wstring_view File, std::wstring_view Parameters);

}  // namespace ShellModuleM
