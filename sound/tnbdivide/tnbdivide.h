// The program that splits TNB sound banks into their header and waveform parts.
#pragma once

#include <span>
#include <string_view>

#include "platform/dos/program.h"

namespace sound::tnbdivide {

/// The words of C and of gcc that a table's name is kept apart from, by a '_' behind it.
std::span<const std::string_view> cKeywords();

int run(dos::Arguments arguments, dos::Console console);

}  // namespace sound::tnbdivide
