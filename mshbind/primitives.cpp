#include "mshbind/primitives.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "mshbind/failure.h"
#include "mshbind/packet_dump.h"

namespace mshbind {
namespace {

using namespace toollib;
namespace types = mshformat::polygonTypes;

/// One polygon of a model, as the subject of checks that end the run when they fail.
class PolygonCheck {
 public:
  PolygonCheck(Context& context, const Geometry& geometry, std::size_t index)
      : context_(context), geometry_(geometry), index_(index) {}

  void checkMaterial(const Material& material) const {
    if (geometry_.polygons[index_].type == types::sprite && !material.textured) {
      fail("a sprite needs a textured material");
    }
  }

  void checkPacket(const Packet& packet) const {
    if (packet.polygon->type > types::sprite) fail(dos::format("no type %d", packet.polygon->type));
    checkIndices(packet.vertexIndices(), geometry_.vertices.size(), "vertex");
    checkIndices(packet.normalIndices(), geometry_.normals.size(), "normal");
    if (packet.shape == Shape::sprite && !(std::in_range<std::uint16_t>(packet.spriteWidth()) &&
                                           std::in_range<std::uint16_t>(packet.spriteHeight()))) {
      fail(dos::format("a sprite cannot be %dx%d", packet.spriteWidth(), packet.spriteHeight()));
    }
  }

 private:
  void checkIndices(std::span<const std::int32_t> indices, std::size_t count,
                    std::string_view thing) const {
    for (const std::int32_t index : indices) {
      if (index < 0 || std::cmp_greater_equal(index, count)) {
        fail(dos::format("no %s %d: the model has %u", thing, index, count));
      }
    }
  }

  [[noreturn]] void fail(std::string_view what) const {
    badData(context_, geometry_.plyPath, geometry_.polygons[index_].line,
            dos::format("polygon %u: %s", index_, what));
  }

  Context& context_;
  const Geometry& geometry_;
  std::size_t index_;
};

}  // namespace

std::uint64_t writePrimitives(Context& context, const PrimitiveSource& source,
                              std::vector<std::uint32_t>& words, PacketCensus& census) {
  const Geometry& geometry = source.geometry;
  const std::size_t start = words.size();
  bool warned = false;

  for (std::size_t index = 0; index < geometry.polygons.size(); ++index) {
    const std::uint16_t entry = source.materials.entryOfPolygon[index];
    if (entry == Materials::defaultEntry && !std::exchange(warned, true)) {
      reportWarning(context, "Some primitives have no material (WHITE is assigned.)\n");
    }
    const Material& material = source.materials.entries[entry];
    const PolygonCheck check(context, geometry, index);
    check.checkMaterial(material);

    const Packet packet =
        buildPacket(geometry.polygons[index], material, source.textures, source.vram);
    // The dump comes before the check, so that it shows the packet at fault.
    if (context.infoLevel > 1) dumpPacket(context.infoStream, packet, index, geometry, source.vram);
    check.checkPacket(packet);

    census.count(packet);
    const EncodedPacket encoded(packet);
    std::ranges::copy(encoded.words(), std::back_inserter(words));
  }
  return std::span(words).subspan(start).size_bytes();
}

}  // namespace mshbind
