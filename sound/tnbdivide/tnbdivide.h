// The program that splits TNB sound banks into their header and waveform parts.
#pragma once

#include <string_view>

#include "platform/dos/program.h"

namespace sound::tnbdivide {

/// The words of C and of gcc, and the library functions that gcc builds in, that a table's name
/// is kept apart from by a '_' behind it. Each word has a blank on either side.
std::string_view cKeywords();
std::string_view cBuiltinFunctions();

int run(dos::Arguments arguments, dos::Console console);

}  // namespace sound::tnbdivide
