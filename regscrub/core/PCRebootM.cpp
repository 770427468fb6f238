/*
 * Passes the shutdown request to the platform shell and returns nothing.
 */
#include "regscrub/core/PCRebootM.h"

#include "platform/shell.h"

namespace PCRebootM {

void ShutDownWindows() { platform::shell().shutdownWindows(); }

}  // namespace PCRebootM
