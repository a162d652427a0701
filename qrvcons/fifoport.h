// The monitor's binary mode: entering and leaving it, transfer headers, summed blocks, and the
// registers that are set afterwards. docs/formats/monitor.md has the conversation.
#pragma once

#include "platform/dos/byte_order.h"
#include "qrvcons/board.h"

namespace qrvcons {

inline constexpr std::size_t blockSize = 2048;

/// Progress is shown, and memory asked for, in pieces of this size.
inline constexpr std::size_t pieceSize = 16384;

enum class Register { gp = 28, sp = 29, epc = 32 };

// On a time-out these three show a message, set breakflag and return false.
bool start_smon(Board& board);
bool start_smon_brd(Board& board);
bool quit_smon(Board& board);

/// Announces the next stretch of data.
void fifo_memset_cmd(Board& board, std::uint32_t address, std::size_t size);

// A block is repeated until it is good, without limit or time-out. The user can break out.
void fifosend(Board& board, dos::ByteView data);
void fiforead(Board& board, dos::ByteSpan data);

/// In text mode, with a prompt on its way.
void fifo_set_reg(Board& board, Register which, std::uint32_t value);

/// "address:FIRST-LAST size:SIZE  ", with `mark` for the first colon.
std::string addressText(std::uint32_t address, std::size_t size, char mark = ':');

/// Shows the bytes sent and the seconds since `start`, for the next count to overwrite.
void showProgress(Board& board, std::size_t sent, std::int64_t start);

/// Sends a header and its data, unless a break is pending. Shows progress if given a start time.
void sendStretch(Board& board, std::uint32_t address, dos::ByteView data,
                 std::optional<std::int64_t> start);

}  // namespace qrvcons
