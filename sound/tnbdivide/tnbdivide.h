// The program that splits TNB sound banks into their header and waveform parts.
#pragma once

#include "platform/dos/program.h"

namespace sound::tnbdivide {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace sound::tnbdivide
