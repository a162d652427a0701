/*
 * Talks to the image board through pairs of 16-bit ports that together carry 32-bit words.
 * Commands and images pass through SendWords, which waits for the board before it writes to the
 * data port. All waiting is limited by a number of polls, and a board that does not answer in time
 * ends the program through BoardTimeout. Callers can therefore go on without checking for an
 * error.
 */
#include "pxmedit/rastkit/board_ports.h"

#include <cstdlib>

#include "platform/dos/format.h"

namespace rastkit {
namespace {

namespace kelvar = isa::kelvar;

constexpr Word loadImageCommand = 0xA0000000;
constexpr Word commandResetControl = 0x01000000;

}  // namespace

// Writes the probe bytes in their order, then compares the identity ports under the mask. A
// mismatch does not stop the loop, so all of them are read.
bool BoardPorts::DetectBoard() {
  for (const std::uint8_t byte : kelvar::probeBytes) bus_.out8(port(kelvar::probe), byte);
  bool found = true;
  for (const auto& [offset, value] : kelvar::identity) {
    if ((bus_.in8(port(offset)) & kelvar::identityMask) != value) found = false;
  }
  return found;
}

// The board takes a word when its low half arrives, so the high half goes first.
void BoardPorts::writePair(isa::Port low, isa::Port high, Word word) {
  bus_.out16(port(high), static_cast<std::uint16_t>(word >> 16));
  bus_.out16(port(low), static_cast<std::uint16_t>(word));
}

Word BoardPorts::readPair(isa::Port low, isa::Port high) {
  // Read in a statement of its own, because C++ does not fix the order in which arguments are
  // evaluated, and the low half is to come first.
  const std::uint16_t lowHalf = bus_.in16(port(low));
  return pack(lowHalf, bus_.in16(port(high)));
}

void BoardPorts::WriteDataPort(Word word) { writePair(kelvar::dataLow, kelvar::dataHigh, word); }

void BoardPorts::WriteControlPort(Word word) {
  writePair(kelvar::controlLow, kelvar::controlHigh, word);
}

Word BoardPorts::ReadDataPort() { return readPair(kelvar::dataLow, kelvar::dataHigh); }

Word BoardPorts::ReadStatus() { return readPair(kelvar::controlLow, kelvar::controlHigh); }

// All the ready bits must be set, not just one of them.
bool BoardPorts::BoardReady() { return (ReadStatus() & kelvar::readyBits) == kelvar::readyBits; }

bool BoardPorts::pollUntilReady() {
  for (int poll = 0; poll < pollLimit; ++poll) {
    if (BoardReady()) return true;
  }
  return false;
}

void BoardPorts::SendCommand(Word word) { SendWords({&word, 1}); }

void BoardPorts::SendWords(std::span<const Word> words) {
  if (words.empty()) return;
  // Asked once for the whole group, not before each word. The first word stands for the group in
  // the timeout message.
  if (!pollUntilReady()) BoardTimeout(words.front());
  for (const Word word : words) WriteDataPort(word);
}

void BoardPorts::SendImage(Word position, Word size, dos::ByteView pixels) {
  SendWords(std::array{loadImageCommand, position, size});
  // The low half of `size` is the width and the high half the height: 0x00020003 is 3 by 2, so 6
  // pixels in 3 words.
  const std::size_t count = std::size_t{size & 0xFFFF} * (size >> 16);
  const auto pixel = [&](std::size_t index) {
    // Zeros stand in for pixels that the data lacks, and for the second half of the last word when
    // the count is odd, so the board still gets all the words that the size announces.
    return index < count && index < pixels.size() / 2 ? dos::loadLe16(pixels, 2 * index) : 0;
  };
  for (std::size_t index = 0; index < count; index += 2) {
    WriteDataPort(pack(pixel(index), pixel(index + 1)));
  }
}

void BoardPorts::CommandReset() { WriteControlPort(commandResetControl); }

void BoardPorts::BoardTimeout(Word command) {
  // The status is read for the message before the reset, which could change it.
  host_.showMessage("rastkit(bios):timeout",
                    dos::format("com = %08lx, status = %08lx", command, ReadStatus()), Icon::stop);
  CommandReset();
  host_.endProgram(1);
  // Callers rely on this function not returning, even if endProgram does.
  std::abort();
}

void BoardPorts::HandshakeSync() {
  bus_.out8(port(kelvar::handshake), 0);
  for (int poll = 1; (bus_.in8(port(kelvar::handshake)) & 1) == 0; ++poll) {
    // The count starts at 1, so the timeout comes on failed read number pollLimit. There is no
    // command to report, hence the 0.
    if (poll == pollLimit) BoardTimeout(0);
  }
  bus_.out8(port(kelvar::handshake), 0);
}

}  // namespace rastkit
