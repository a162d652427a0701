// The I/O ports of the PC's expansion bus: the one seam between the image board's driver and
// whatever answers at its addresses.
#pragma once

#include <cstdint>

namespace isa {

using Port = std::uint16_t;

/// A bus with no card in it: writes go nowhere, and the floating lines read as ones.
/// A card overrides what it answers.
class Bus {
 public:
  Bus() = default;
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;
  virtual ~Bus() = default;

  virtual std::uint8_t in8(Port port);
  virtual std::uint16_t in16(Port port);
  virtual void out8(Port port, std::uint8_t value);
  virtual void out16(Port port, std::uint16_t value);
};

}  // namespace isa
