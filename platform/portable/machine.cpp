/*
 * Gives the replacement machine, which is borrowed, or else the build's own one.
 */
#include "platform/machine.h"

namespace platform {

Machine& defaultMachine();

namespace {
Machine* g_machine = nullptr;
}

Machine& machine() { return g_machine ? *g_machine : defaultMachine(); }
void setMachine(Machine* replacement) { g_machine = replacement; }

}  // namespace platform
