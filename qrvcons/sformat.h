// Passing an S-record file, line by line, to the monitor's own loader.
#pragma once

#include <string_view>

#include "qrvcons/board.h"

namespace qrvcons {

enum class Verbosity { silent, normal, verbose };

/// The loader must be waiting, or the command that starts it be queued.
Result xfersfmt(Board& board, std::string_view name, Verbosity verbosity);

}  // namespace qrvcons
