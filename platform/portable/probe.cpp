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
