// Passing an S-record file, line by line, to the monitor's own loader.
#pragma once

#include <string_view>

#include "platform/dos/input_file.h"
#include "qrvcons/board.h"

namespace qrvcons {

enum class Verbosity { silent, normal, verbose };

/// The loader must be waiting, or the command that starts it be queued. The file is read as a
/// stream, from where it stands.
Result xfersfmt(Board& board, std::string_view name, dos::InputFile& file, Verbosity verbosity);

}  // namespace qrvcons
