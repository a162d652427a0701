// mshcad: turns the faces of model sets back into DXF drawings.
#pragma once

#include "platform/dos/program.h"

namespace mshcad {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace mshcad
