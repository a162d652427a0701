// The program boardsim: a Monitor behind a pseudo-terminal, until it is stopped.
#pragma once

#include "platform/dos/program.h"

namespace monitor {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace monitor
