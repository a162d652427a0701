// Writes a model's polygons as packets, and refuses those that the console could not draw.
#pragma once

#include <cstdint>
#include <span>

#include "mshbind/packet_census.h"

namespace mshbind {

/// All that a model's packets are made from.
struct PrimitiveSource {
  const Geometry& geometry;
  const Materials& materials;
  std::span<const Texture> textures;
  const Vram& vram;
};

/// Returns the size of the packets in bytes.
std::uint64_t writePrimitives(toollib::FileRec& file, const PrimitiveSource& source,
                              PacketCensus& census);

}  // namespace mshbind
