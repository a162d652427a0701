// Writes a model's polygons as packets, and refuses those that the console could not draw.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "mshbind/packet_census.h"

namespace mshbind {

/// All that a model's packets are made from.
struct PrimitiveSource {
  const Geometry& geometry;
  const Materials& materials;
  std::span<const Texture> textures;
  const Vram& vram;
};

/// Appends the packets to `bytes`, and returns their size.
std::uint64_t writePrimitives(toollib::Context& context, const PrimitiveSource& source,
                              std::vector<std::uint8_t>& bytes, PacketCensus& census);

}  // namespace mshbind
