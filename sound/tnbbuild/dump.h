// A sound bank as the text of a definition file.
#pragma once

#include <string_view>

#include "platform/dos/input_file.h"
#include "platform/dos/output.h"

namespace sound::tnbbuild {

/// Writes as it reads, so the text is there up to the point of a Failure.
void dumpBank(dos::InputFile& bank, std::string_view name, dos::Output& text);

}  // namespace sound::tnbbuild
