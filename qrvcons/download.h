// Putting programs into the board, at the user's command or at the board's request.
#pragma once

#include <string>
#include <string_view>

#include "qrvcons/board.h"

namespace qrvcons {

/// The command: "-s " or "-v " if wanted, then file names with one blank between them.
Result ld2_auto(Board& board, std::string_view text);

/// Asks the board which file it wants.
std::string askBoardForName(Board& board);

/// Answers the board's request for an S-record file.
Result ld2_trap(Board& board, std::string_view name);

}  // namespace qrvcons
