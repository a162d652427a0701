// The reader of bank definition files.
#pragma once

#include <vector>

#include "platform/dos/input_file.h"
#include "platform/dos/output.h"
#include "sound/common/bank.h"

namespace sound::tnbbuild {

/// The records of all programs, used or not, with defaults where the text says nothing.
struct Definition {
  tnb::TnbHdr header{};
  std::vector<tnb::ProgAtr> programs;
  std::vector<tnb::ToneBlock> tones;
  bool skippedLines = false;  ///< Some line was reported as invalid.
};

/// Throws Failure for a number that the bank's tables cannot hold.
Definition readDefinition(dos::InputFile& file, dos::Output& err);

}  // namespace sound::tnbbuild
