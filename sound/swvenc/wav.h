// The reader of WAV files.
#pragma once

#include "platform/dos/input_file.h"
#include "sound/swvenc/source.h"

namespace sound::swvenc {

/// Finds the samples, which never loop. Throws Failure.
Source readWav(dos::InputFile& file);

}  // namespace sound::swvenc
