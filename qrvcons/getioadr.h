// The link settings, from the variable TKBX5100 and the option -p. Of "base,interrupt,rate" only
// the rate counts: the PC-9801 has one serial port.
#pragma once

#include <cstdint>

#include "platform/dos/program.h"
#include "platform/pc98/machine.h"

namespace qrvcons {

/// Prints the port's address and interrupt, and returns the rate.
std::int32_t getioaddr(pc98::Machine& machine, dos::Arguments arguments);

}  // namespace qrvcons
