// The image board in software: a card on the bus, at the default address, that carries a
// GraphicsChip. It does its work at once, so it is always ready.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/isa/bus.h"
#include "standin/imageboard/graphics_chip.h"

namespace imageboard {

/// Whether the user has asked for the software board, with QRV_IMAGE_BOARD=sim.
bool isRequested();

class SoftwareBoard : public isa::Bus {
 public:
  std::uint8_t in8(isa::Port port) override;
  std::uint16_t in16(isa::Port port) override;
  void out8(isa::Port port, std::uint8_t value) override;
  void out16(isa::Port port, std::uint16_t value) override;

  [[nodiscard]] const GraphicsChip& chip() const { return chip_; }

 private:
  GraphicsChip chip_;
  std::uint32_t highHalf_ = 0;
  std::size_t probeBytesSeen_ = 0;
};

}  // namespace imageboard
