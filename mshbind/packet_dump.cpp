/*
 * Writes a packet as a block of text, in the order that dumpPacket sets, and leaves out the parts
 * that the packet does not hold. Counts come from the Packet and coordinates are looked up in
 * Geometry, while pixel depth, CLUT position and rate are decoded from the packet's own words
 * through Vram. A bad index is reported in place of its coordinates, and the dump goes on.
 */
#include "mshbind/packet_dump.h"

#include <string>
#include <utility>

namespace mshbind {
namespace {

constexpr std::size_t headingRule = 20;

void dumpTitle(dos::Output& stream, const Packet& packet, std::size_t index) {
  const Material& material = *packet.material;
  // Encodes the packet anew just for its header. The bytes are read as little-endian, so the mode
  // leads in the hex: an opaque, lit, one-sided flat triangle without gradation or texture shows
  // 0x20000304, for mode 0x20, flag 0, ilen 3 and olen 4.
  const std::uint32_t header = EncodedPacket(packet).header();
  const char* trans = material.translucent ? "TRANS " : "";

  stream.print("= [%3u] ", index);
  if (packet.shape == Shape::line) {
    stream.print("%s %sLINE(0x%lx) =\n", material.gradation ? "GRADATION" : "FLAT", trans, header);
  } else if (packet.shape == Shape::sprite) {
    stream.print("%s3D SPRITE(0x%lx) =\n", trans, header);
  } else {
    const char* twoSided = packet.textured && material.gouraud ? "TWO-SIDES " : "TWO-SIDED ";
    stream.print("%s %s %s%s%s%d-POLY(0x%lx) LIGHT: %s =\n", material.gouraud ? "GOURAUD" : "FLAT",
                 packet.textured ? "TEX" : "NO TEX", trans, material.twoSided ? twoSided : "",
                 packet.litGradation() ? "GRADATION " : "", packet.corners, header,
                 material.lightOff ? "OFF" : "ON");
    if (packet.polygon->type > mshformat::polygonTypes::quadrangle) stream.write(" <Bad Data>\n");
  }
}

void dumpVectors(dos::Output& stream, std::span<const std::int32_t> indices,
                 const toollib::BigArray<Vector>& table, const char* label, const char* thing) {
  for (std::size_t corner = 0; corner < indices.size(); ++corner) {
    const std::int32_t index = indices[corner];
    // The cmp functions compare by value even if one type is unsigned, so -1 is caught here, and
    // is shown as 65535. The table is read only after both tests.
    if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, table.size())) {
      // As the packet's 16-bit field holds it.
      stream.print("\t%s-%d: Bad %s: %u\n", label, corner, thing,
                   static_cast<std::uint16_t>(index));
    } else {
      const auto [x, y, z] = table[static_cast<std::size_t>(index)];
      stream.print("\t%s-%d: (%6d, %6d, %6d) (#%u)\n", label, corner, x, y, z, index);
    }
  }
}

void dumpUvs(dos::Output& stream, const Packet& packet) {
  // A sprite has one corner, and its size stands where other shapes keep further vertices.
  if (packet.shape == Shape::sprite) {
    stream.print("\t(u v, wxh) = (%u, %u, %ux%u)\n", packet.uv[0][0], packet.uv[0][1],
                 packet.spriteWidth(), packet.spriteHeight());
    return;
  }
  stream.print("\tUV 0-%d:", packet.corners - 1);
  for (const auto [u, v] : std::span(packet.uv).first(packet.corners)) {
    stream.print(" (%3u %3u)", u, v);
  }
  stream.write("\n");
}

std::string joinColours(const Packet& packet, std::string_view separator) {
  std::string text;
  for (const auto [red, green, blue] : packet.colourList()) {
    dos::appendFormat(text, "%s(%3u %3u %3u)", text.empty() ? "" : separator, red, green, blue);
  }
  return text;
}

void dumpColours(dos::Output& stream, const Packet& packet) {
  // A single normal marks a lit flat polygon. If it has one colour, its line differs from the
  // plain form only by a blank at the end; with more, %c makes the heading "Colors".
  const bool flatAndLit = packet.normals == 1;
  if (packet.shape == Shape::line) {
    stream.print("\tColor : %s\n", joinColours(packet, "-"));
  } else if (packet.textured || (packet.colours == 1 && !flatAndLit)) {
    stream.print("\tColor : %s\n", joinColours(packet, " "));
  } else {
    stream.print("\tColor%c: %s \n", packet.colours == 1 ? ' ' : 's', joinColours(packet, " "));
  }
}

void dumpAddressing(dos::Output& stream, const Packet& packet, const Vram& vram) {
  constexpr std::array depths{"4bit", "8bit", "16bit", "24bit"};
  constexpr unsigned indexedDepths = 2;
  constexpr std::array rates{"50% back + 50% polygon", "100% back + 100% polygon",
                             "100% back - 100% polygon", "100% back + 25% polygon"};

  const unsigned depth = vram.depth(packet.pageWord);
  stream.print("\tPixel mode  : %s", depths[depth]);
  // Only depths 0 and 1 look colours up in a CLUT. The line is left open for its position, so the
  // next print begins with the line break.
  if (depth < indexedDepths) {
    const VramPoint clut = vram.clutPosition(packet.clutWord);
    stream.print(" CLUT : (x y)=(%3u %3u)", clut.x, clut.y);
  }
  stream.print("\n\tTexture Page: %2d   Texture No. : %2u\n", vram.pageNumber(packet.pageWord),
               packet.material->texture);
  // buildPacket adds a rate to the page word only for translucent materials, so it is not read for
  // others.
  if (packet.material->translucent) {
    stream.print("\tTranslucency: %s\n", rates[vram.rate(packet.pageWord)]);
  }
}

}  // namespace

void dumpModelHeading(dos::Output& stream, std::string_view name) {
  const std::string rule(headingRule, '-');
  stream.print("\n%s< %s >%s\n", rule, name, rule);
}

void dumpPacket(dos::Output& stream, const Packet& packet, std::size_t index,
                const Geometry& geometry, const Vram& vram) {
  dumpTitle(stream, packet, index);
  dumpVectors(stream, packet.vertexIndices(), geometry.vertices, "Vert", "vertex");
  // Packets without normals, such as unlit polygons, give an empty list, and this prints nothing.
  dumpVectors(stream, packet.normalIndices(), geometry.normals, "Norm", "normal");
  if (packet.textured) dumpUvs(stream, packet);
  // Sprites and lit textured polygons hold no colours.
  if (packet.colours != 0) dumpColours(stream, packet);
  if (packet.textured) dumpAddressing(stream, packet, vram);
}

}  // namespace mshbind
