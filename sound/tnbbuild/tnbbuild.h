// The program that builds a TNB sound bank, or turns one back into its definition.
#pragma once

#include "platform/dos/program.h"

namespace sound::tnbbuild {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace sound::tnbbuild
