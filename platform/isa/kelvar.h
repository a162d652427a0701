// What the image board, the Kelvar Board, looks like from the bus. Its driver and its stand-in
// both go by this.
#pragma once

#include <array>
#include <cstdint>

#include "platform/isa/bus.h"

namespace isa::kelvar {

inline constexpr Port defaultBase = 0x1340;

// Ports, as offsets from the base.
inline constexpr Port dataLow = 0;
inline constexpr Port dataHigh = 2;
inline constexpr Port controlLow = 4;  ///< The status when read.
inline constexpr Port controlHigh = 6;
inline constexpr Port handshake = 9;
inline constexpr Port probe = 14;

/// After these bytes at the probe port, the board shows its identity.
inline constexpr std::array<std::uint8_t, 4> probeBytes{'K', 'L', 'V', 'R'};

struct IdentityReading {
  Port offset;
  std::uint8_t value;
};
inline constexpr std::array<IdentityReading, 3> identity{{{8, 0x11}, {10, 0x12}, {12, 0x16}}};
inline constexpr std::uint8_t identityMask = 0x3F;

/// The status bits that are both set when the board takes commands.
inline constexpr std::uint32_t readyBits = 1U << 28 | 1U << 26;

/// The video memory, in 16-bit units and lines.
inline constexpr int memoryWidth = 1024;
inline constexpr int memoryHeight = 512;

}  // namespace isa::kelvar
