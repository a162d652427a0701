// The program that turns Standard MIDI Files into SQN sequences.
#pragma once

#include "platform/dos/program.h"

namespace sound::sqnconv {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace sound::sqnconv
