// The replaceable machine facts of the system information program.
#include "platform/probe.h"

namespace platform {

Probe& defaultProbe();  // the build's own (win32/ or host/)

namespace {
Probe* g_probe = nullptr;
}

Probe& probe() { return g_probe ? *g_probe : defaultProbe(); }
void setProbe(Probe* replacement) { g_probe = replacement; }

}  // namespace platform

#include "platform/hardware.h"

namespace platform {

Hardware& defaultHardware();  // the build's own (win32/ or host/)

namespace {
Hardware* g_hardware = nullptr;
}

Hardware& hardware() { return g_hardware ? *g_hardware : defaultHardware(); }
void setHardware(Hardware* replacement) { g_hardware = replacement; }

}  // namespace platform
