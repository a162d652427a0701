// mshbind: links MSH model sets into one GMF file, the console's run-time model format.
#pragma once

#include "platform/dos/program.h"

namespace mshbind {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace mshbind
