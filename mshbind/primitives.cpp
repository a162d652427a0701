/*
 * Turns the polygons of one model, in order, into encoded packets at the end of a PacketBytes that
 * may already hold those of other models. For each polygon the material entry selects a material,
 * buildPacket makes the packet, and checkPolygon ends the run before an unsound one is counted or
 * appended. The census and the bytes therefore grow in step, by one packet for each polygon.
 */
#include "mshbind/primitives.h"

#include <algorithm>
#include <utility>

#include "mshbind/failure.h"
#include "mshbind/packet_dump.h"
#include "mshformat/model_check.h"

namespace mshbind {
namespace {

using namespace toollib;

/// Ends the run when the linker cannot make a sound packet of the polygon.
void checkPolygon(Context& context, const Geometry& geometry, std::size_t index,
                  const Material& material) {
  const mshformat::Drawing drawing{
      .textured = material.textured, .lightOff = material.lightOff, .gouraud = material.gouraud};
  const auto fault = mshformat::polygonFault(geometry.polygons[index], drawing,
                                             geometry.vertices.size(), geometry.normals.size());
  if (fault) {
    badData(context, geometry.plyPath, geometry.polygonLines.of(index),
            dos::format("polygon %u: %s", index, *fault));
  }
}

}  // namespace

void PacketBytes::newBlock() {
  // append looks at the room in the last block once and then copies, so the longest packet must
  // fit into an empty block.
  static_assert(blockSize >= EncodedPacket::maxWords * 4);
  blocks_.push_back({.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(blockSize)});
}

std::uint64_t writePrimitives(Context& context, const PrimitiveSource& source, PacketBytes& bytes,
                              PacketCensus& census) {
  const Geometry& geometry = source.geometry;
  // The size returned is a difference: 500 bytes before and 620 after give 120.
  const std::uint64_t start = bytes.size();
  bool warned = false;

  for (std::size_t index = 0; index < geometry.polygons.size(); ++index) {
    const std::uint16_t entry = source.materials.entryOfPolygon[index];
    // The exchange is reached only for a default entry, so the first such polygon sets the flag
    // and later ones stay silent.
    if (entry == Materials::defaultEntry && !std::exchange(warned, true)) {
      reportWarning(context, "Some primitives have no material (WHITE is assigned.)\n");
    }
    const Material& material = source.materials.entries[entry];
    const Packet packet =
        buildPacket(geometry.polygons[index], material, source.textures, source.vram);
    // The dump comes before the check, so that it shows the packet at fault.
    if (context.infoLevel > 1) dumpPacket(context.infoStream, packet, index, geometry, source.vram);
    checkPolygon(context, geometry, index, material);

    census.count(packet);
    const EncodedPacket encoded(packet);
    bytes.append(encoded.bytes());
  }
  return bytes.size() - start;
}

}  // namespace mshbind
