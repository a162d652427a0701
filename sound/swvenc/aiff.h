// The reader of AIFF files.
#pragma once

#include "platform/dos/input_file.h"
#include "platform/dos/output.h"
#include "sound/swvenc/source.h"

namespace sound::swvenc {

/// Finds the samples, and the loop that the first two markers give. Throws Failure.
Source readAiff(dos::InputFile& file, dos::Output& warnings);

}  // namespace sound::swvenc
