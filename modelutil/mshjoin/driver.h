// mshjoin: joins several model sets into one.
#pragma once

#include "platform/dos/program.h"

namespace mshjoin {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace mshjoin
