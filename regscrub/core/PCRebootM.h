#pragma once
// Shutting Windows down after an automatic repair.

namespace PCRebootM {

// Enables the shutdown privilege and asks Windows to shut down; the result
// is not examined.
void ShutDownWindows();

}  // namespace PCRebootM
