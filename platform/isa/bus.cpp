#include "platform/isa/bus.h"

namespace isa {

std::uint8_t Bus::in8(Port /*port*/) { return 0xFF; }

std::uint16_t Bus::in16(Port /*port*/) { return 0xFFFF; }

void Bus::out8(Port /*port*/, std::uint8_t /*value*/) {}

void Bus::out16(Port /*port*/, std::uint16_t /*value*/) {}

}  // namespace isa
