// The program that turns AIFF, WAV and raw sounds into SWV waveforms.
#pragma once

#include "platform/dos/program.h"

namespace sound::swvenc {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace sound::swvenc
