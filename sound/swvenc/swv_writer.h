// The writer of SWV files. It streams, so a sound of any length takes the same memory.
#pragma once

#include <string_view>

#include "platform/dos/input_file.h"
#include "platform/dos/output_file.h"
#include "sound/swvenc/source.h"

namespace sound::swvenc {

/// Encodes the sound that `source` finds in `input`, and closes `output`. Throws Failure.
void writeSwv(dos::InputFile& input, const Source& source, std::string_view name,
              dos::OutputFile& output);

}  // namespace sound::swvenc
