// The program hostterm: a terminal to the board's monitor, with local commands and scripts.
#pragma once

#include "platform/dos/program.h"
#include "platform/pc98/machine.h"

namespace qrvcons {

int hostterm(pc98::Machine& machine, dos::Arguments arguments);

}  // namespace qrvcons
