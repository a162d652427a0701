// The lowest layer of the image board's driver: 32-bit words over 16-bit ports, the identity test,
// and waits that end the program when the board stays busy. Nothing else touches the bus.
#pragma once

#include <cstdint>
#include <span>

#include "platform/dos/byte_order.h"
#include "platform/isa/bus.h"
#include "platform/isa/kelvar.h"
#include "pxmedit/rastkit/host.h"

namespace rastkit {

using Word = std::uint32_t;

/// Two 16-bit numbers in one word, the first in the low half.
constexpr Word pack(int low, int high) {
  return (static_cast<Word>(low) & 0xFFFF) | static_cast<Word>(high) << 16;
}

class BoardPorts {
 public:
  static constexpr int pollLimit = 0x100000;

  BoardPorts(isa::Bus& bus, Host host) : bus_(bus), host_(std::move(host)) {}

  [[nodiscard]] const Host& host() const { return host_; }

  void SetBoardPorts(isa::Port base) { base_ = base; }
  bool DetectBoard();

  void WriteDataPort(Word word);
  void WriteControlPort(Word word);
  Word ReadDataPort();
  Word ReadStatus();

  /// Whether the board takes commands now.
  bool BoardReady();

  /// Polls up to pollLimit times; false when the board stayed busy.
  bool pollUntilReady();

  void SendCommand(Word word);
  void SendWords(std::span<const Word> words);

  /// Loads a rectangle of 16-bit little-endian pixels. Those that `pixels` lacks are sent as 0.
  void SendImage(Word position, Word size, dos::ByteView pixels);

  void CommandReset();

  /// Tells the user that the board hangs, and ends the program with status 1.
  [[noreturn]] void BoardTimeout(Word command);

  /// Waits for the display's next vertical blank.
  void HandshakeSync();

 private:
  [[nodiscard]] isa::Port port(isa::Port offset) const {
    return static_cast<isa::Port>(base_ + offset);
  }
  void writePair(isa::Port low, isa::Port high, Word word);
  Word readPair(isa::Port low, isa::Port high);

  isa::Bus& bus_;
  Host host_;
  isa::Port base_ = isa::kelvar::defaultBase;
};

}  // namespace rastkit
