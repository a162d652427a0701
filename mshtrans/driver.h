// mshtrans: scales, rotates and moves a model set, and brings its files up to date.
#pragma once

#include "platform/dos/program.h"

namespace mshtrans {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace mshtrans
