// The packets in words, for -info.
#pragma once

#include <cstddef>
#include <string_view>

#include "mshbind/packet.h"

namespace mshbind {

void dumpModelHeading(dos::Output& stream, std::string_view name);

/// Shows the packet of the model's polygon `index`, even if its type or its indices are bad.
void dumpPacket(dos::Output& stream, const Packet& packet, std::size_t index,
                const Geometry& geometry, const Vram& vram);

}  // namespace mshbind
