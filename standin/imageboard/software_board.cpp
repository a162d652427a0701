/*
 * Answers port accesses as the card would and passes 32-bit words to the chip. A word arrives as
 * two 16-bit writes, high half first, and the write of the low half delivers it. The identity
 * bytes show only after the whole probe sequence.
 */
#include "standin/imageboard/software_board.h"

#include <cstdlib>
#include <string_view>

namespace imageboard {
namespace {

namespace kelvar = isa::kelvar;

int offsetOf(isa::Port port) { return port - kelvar::defaultBase; }

}  // namespace

bool isRequested() {
  const char* value = std::getenv("QRV_IMAGE_BOARD");
  return value && std::string_view(value) == "sim";
}

std::uint8_t SoftwareBoard::in8(isa::Port port) {
  for (const auto& [offset, value] : kelvar::identity) {
    if (offset == offsetOf(port) && probeBytesSeen_ == kelvar::probeBytes.size()) return value;
  }
  return Bus::in8(port);  // at the handshake port, this says that the blank has come
}

std::uint16_t SoftwareBoard::in16(isa::Port port) {
  if (offsetOf(port) == kelvar::controlLow) return 0;
  if (offsetOf(port) == kelvar::controlHigh) return kelvar::readyBits >> 16;
  return Bus::in16(port);
}

void SoftwareBoard::out8(isa::Port port, std::uint8_t value) {
  if (offsetOf(port) != kelvar::probe) return;
  const std::size_t seen = probeBytesSeen_ % kelvar::probeBytes.size();
  // A wrong byte starts the count again from 0. A full count stays until the next write to the
  // probe port.
  probeBytesSeen_ = value == kelvar::probeBytes[seen] ? seen + 1 : 0;
}

void SoftwareBoard::out16(isa::Port port, std::uint16_t value) {
  switch (offsetOf(port)) {
    case kelvar::dataHigh:
    case kelvar::controlHigh:
      // Data and control share this half, and it stays after use, so a low write alone goes out
      // with the last high half.
      highHalf_ = std::uint32_t{value} << 16;
      break;
    case kelvar::dataLow:
      chip_.data(highHalf_ | value);
      break;
    case kelvar::controlLow:
      chip_.control(highHalf_ | value);
      break;
    default:
      break;
  }
}

}  // namespace imageboard
