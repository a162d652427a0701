// The three programs that do one step of the console's work from a command line.
#pragma once

#include "platform/dos/program.h"
#include "platform/pc98/machine.h"

namespace qrvcons {

/// Saves a stretch of the board's memory into a file.
int mdump(pc98::Machine& machine, dos::Arguments arguments);

/// Loads a file into the board's memory.
int mpoke(pc98::Machine& machine, dos::Arguments arguments);

/// Sends carriage returns until the monitor answers.
int boardwake(pc98::Machine& machine, dos::Arguments arguments);

}  // namespace qrvcons
