#include "qrvcons/fifoport.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>

namespace qrvcons {
namespace {

constexpr std::uint8_t headerMark = 0x01;
constexpr std::uint8_t blockMark = 0x02;

using Block = std::array<std::uint8_t, blockSize>;

/// The monitor's names for the registers.
constexpr std::pair<Register, std::string_view> registerNames[] = {
    {Register::gp, "gp"},
    {Register::sp, "sp"},
    {Register::epc, "epc"},
};

std::uint8_t sumOf(const Block& block) {
  return static_cast<std::uint8_t>(std::accumulate(block.begin(), block.end(), 0));
}

/// The answer is found as a subsequence of what arrives, which lets the command's echo pass.
bool changeMode(Board& board, std::string_view command, std::string_view answer,
                std::string_view what) {
  board.port.drain();
  board.port.prompt_catch_flag = false;
  std::int64_t noted = board.machine.seconds();
  board.link.rs_puts(command);
  while (!answer.empty()) {
    if (board.link.rs_size() == 0) {
      board.machine.idle(idleTime);
    } else if (board.port.get_cmd_port() == answer.front()) {
      answer.remove_prefix(1);
      noted = board.machine.seconds();
    }
    if (board.machine.seconds() - noted > timeoutSeconds) {
      board.display.dispf("\n\rBINARY %s:timeout !\n\r", what);
      board.keyboard.breakflag = true;
      return false;
    }
  }
  return true;
}

std::uint8_t awaitByte(Board& board) {
  while (board.link.rs_size() == 0) {
    board.keyboard.check_exit(true);
    board.machine.idle(idleTime);
  }
  return board.link.rs_getch();
}

void sendBytes(Board& board, dos::ByteView bytes) {
  for (const std::uint8_t byte : bytes) board.link.rs_putch(byte);
}

}  // namespace

bool start_smon(Board& board) { return changeMode(board, "bwr\r", "binary\r", "WRITE"); }

bool start_smon_brd(Board& board) { return changeMode(board, "brd\r", "binary\r", "READ"); }

bool quit_smon(Board& board) { return changeMode(board, "\r", "end binary\r", "TRANSFER QUIT"); }

void fifo_memset_cmd(Board& board, std::uint32_t address, std::size_t size) {
  std::array<std::uint8_t, 9> header{headerMark};
  dos::storeBe32(header, 1, address);
  dos::storeBe32(header, 5, static_cast<std::uint32_t>(size));
  sendBytes(board, header);
}

void fifosend(Board& board, dos::ByteView data) {
  while (!data.empty()) {
    const std::size_t share = std::min(data.size(), blockSize);
    Block block{};
    std::copy_n(data.begin(), share, block.begin());
    board.link.rs_putch(blockMark);
    sendBytes(board, block);
    board.link.rs_putch(sumOf(block));
    if (awaitByte(board) == 'Y') data = data.subspan(share);
  }
}

void fiforead(Board& board, dos::ByteSpan data) {
  while (!data.empty()) {
    board.keyboard.check_exit(true);
    board.link.rs_putch(blockMark);
    Block block;
    for (std::uint8_t& byte : block) byte = awaitByte(board);
    const bool good = awaitByte(board) == sumOf(block);
    board.link.rs_putch(good ? 'Y' : 'N');
    if (!good) continue;
    const std::size_t share = std::min(data.size(), blockSize);
    std::copy_n(block.begin(), share, data.begin());
    data = data.subspan(share);
  }
}

void fifo_set_reg(Board& board, Register which, std::uint32_t value) {
  const std::string_view name =
      std::ranges::find(registerNames, which, &std::pair<Register, std::string_view>::first)
          ->second;
  board.port.wait_prompt();
  board.link.rs_puts(dos::format("sr %s %lx\r", name, value));
  board.port.wait_prompt();
  board.link.rs_putch('\r');
}

std::string addressText(std::uint32_t address, std::size_t size, char mark) {
  return dos::format("address%c%08lx-%08lx size:%06lx  ", mark, address,
                     static_cast<std::uint32_t>(address + size - 1), size);
}

void showProgress(Board& board, std::size_t sent, std::int64_t start) {
  board.display.dispf("%06lx:%5dsec.%s", sent, board.machine.seconds() - start,
                      std::string(16, '\b'));
}

void sendStretch(Board& board, std::uint32_t address, dos::ByteView data,
                 std::optional<std::int64_t> start) {
  fifo_memset_cmd(board, address, data.size());
  if (board.keyboard.breakflag) return;
  for (std::size_t sent = 0; sent < data.size();) {
    const dos::ByteView piece = data.subspan(sent, std::min(data.size() - sent, pieceSize));
    fifosend(board, piece);
    sent += piece.size();
    if (start) showProgress(board, sent, *start);
  }
  if (start) board.display.disps("\r\n");
}

}  // namespace qrvcons
