#pragma once
// Opening a file, program or address through the shell.

#include <string_view>

namespace ShellModuleM {

// With Parameters, the "open" operation with them; without, the file's
// default action. Does not wait; failures are ignored.
void ShellOpen(std::wstring_view File, std::wstring_view Parameters);

// Opens a web page in the user's browser through the file's default action.
// Only http and https addresses without blanks or quotes are opened: a link
// never starts a program or opens a file. False when the address was
// refused.
bool OpenWebAddress(std::wstring_view address);

}  // namespace ShellModuleM
