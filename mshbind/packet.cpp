/*
 * Turns a polygon and its material into a drawing packet in two stages. buildPacket settles shape,
 * texture addressing and corner count, then picks a builder that sets how many normals and colours
 * go in and fills in the header fields. EncodedPacket writes the body from those counts and then
 * puts the header in front. The order within buildPacket matters, because the builders read shape,
 * corners and textured, partly through litGradation and setHeader.
 */
#include "mshbind/packet.h"

#include <algorithm>
#include <utility>

namespace mshbind {
namespace {

namespace types = mshformat::polygonTypes;

namespace flagBits {
constexpr unsigned lightOff = 0x01;
constexpr unsigned twoSided = 0x02;
constexpr unsigned gradation = 0x04;
}  // namespace flagBits

namespace modeBits {
constexpr unsigned lightOff = 0x01;
constexpr unsigned translucent = 0x02;
constexpr unsigned textured = 0x04;
constexpr unsigned quadrangle = 0x08;
constexpr unsigned gouraud = 0x10;
constexpr unsigned spriteSizeShift = 3;
constexpr unsigned polygon = 0x20;
constexpr unsigned line = 0x40;
constexpr unsigned sprite = 0x60;
}  // namespace modeBits

constexpr unsigned bitIf(bool condition, unsigned bit) { return condition ? bit : 0; }

// Adds the translucent and textured bits for every shape, so packet.textured must be final before
// a builder runs.
void setHeader(Packet& packet, unsigned olen, unsigned flag, unsigned mode) {
  packet.olen = static_cast<std::uint8_t>(olen);
  packet.flag = static_cast<std::uint8_t>(flag);
  packet.mode =
      static_cast<std::uint8_t>(mode | bitIf(packet.material->translucent, modeBits::translucent) |
                                bitIf(packet.textured, modeBits::textured));
}

struct PolygonLengths {
  unsigned triangle;
  unsigned quadrangle;
};

void setPolygonHeader(Packet& packet, PolygonLengths olen) {
  const Material& material = *packet.material;
  setHeader(packet, packet.corners == 3 ? olen.triangle : olen.quadrangle,
            bitIf(material.lightOff, flagBits::lightOff) |
                bitIf(material.twoSided, flagBits::twoSided) |
                bitIf(packet.litGradation(), flagBits::gradation),
            modeBits::polygon | bitIf(material.gouraud, modeBits::gouraud) |
                bitIf(packet.polygon->type == types::quadrangle, modeBits::quadrangle) |
                bitIf(material.lightOff, modeBits::lightOff));
}

void buildFlatPacket(Packet& packet) {
  packet.normals = packet.material->lightOff ? 0 : 1;
  // One colour per corner is kept only under light. An unlit flat packet holds just the first
  // colour, even if the material has gradation.
  packet.colours = packet.litGradation() ? packet.corners : 1;
  setPolygonHeader(packet, packet.litGradation() ? PolygonLengths{6, 8} : PolygonLengths{4, 5});
}

void buildGouraudPacket(Packet& packet) {
  packet.normals = packet.material->lightOff ? 0 : packet.corners;
  // Gradation counts with the light off too: an unlit triangle then holds three colours and no
  // normals.
  packet.colours = packet.material->gradation ? packet.corners : 1;
  setPolygonHeader(packet, {6, 8});
}

void buildFlatTexturedPacket(Packet& packet) {
  packet.normals = packet.material->lightOff ? 0 : 1;
  // A textured polygon holds normals when lit and colours when unlit, never both.
  packet.colours = packet.material->lightOff ? 1 : 0;
  setPolygonHeader(packet, {7, 9});
}

void buildGouraudTexturedPacket(Packet& packet) {
  packet.normals = packet.material->lightOff ? 0 : packet.corners;
  packet.colours = packet.material->lightOff ? packet.corners : 0;
  setPolygonHeader(packet, {9, 12});
}

void buildGradationLinePacket(Packet& packet) {
  packet.colours = 2;
  setHeader(packet, 4, flagBits::lightOff, modeBits::line | modeBits::gouraud);
}

void buildLinePacket(Packet& packet) {
  packet.colours = 1;
  setHeader(packet, 3, flagBits::lightOff, modeBits::line);
}

void buildSpritePacket(Packet& packet) {
  // The size code goes into bits 3 and 4, which mean quadrangle and Gouraud in a polygon's mode.
  // An opaque 8 by 8 sprite has code 2, so its mode is 0x60 | 0x10 | 0x04 = 0x74.
  const unsigned sizeCode = packet.spriteSizeCode();
  setHeader(packet, sizeCode == 0 ? 5 : 4, flagBits::lightOff,
            modeBits::sprite | sizeCode << modeBits::spriteSizeShift);
}

void addressTexture(Packet& packet, const Texture& texture, const Vram& vram) {
  const Material& material = *packet.material;
  packet.textured = true;
  // Moves the coordinates from the texture to its page. The sums are cut to 8 bits, so 250 + 10
  // becomes 4.
  std::ranges::transform(material.uv, packet.uv.begin(), [&](const Uv& uv) {
    return Uv{static_cast<std::uint8_t>(texture.origin[0] + uv[0]),
              static_cast<std::uint8_t>(texture.origin[1] + uv[1])};
  });
  packet.clutWord = texture.clutWord;
  // The rate comes from the material, so materials that share a texture can still have different
  // page words.
  packet.pageWord = static_cast<std::uint16_t>(
      texture.pageWord | bitIf(material.translucent, material.rate << vram.rateShift));
}

}  // namespace

unsigned Packet::spriteSizeCode() const {
  constexpr std::array sides{1, 8, 16};
  const auto* side = std::ranges::find(sides, spriteWidth());
  if (side == sides.end() || spriteHeight() != spriteWidth()) return 0;
  return static_cast<unsigned>(side - sides.begin()) + 1;
}

Packet buildPacket(const Polygon& polygon, const Material& material,
                   std::span<const Texture> textures, const Vram& vram) {
  Packet packet{.polygon = &polygon, .material = &material};
  // Lines return before addressTexture, so even a textured material gives them an untextured
  // packet.
  if (polygon.type == types::line) {
    packet.shape = Shape::line;
    packet.corners = 2;
    material.gradation ? buildGradationLinePacket(packet) : buildLinePacket(packet);
    return packet;
  }

  if (material.textured) addressTexture(packet, textures[material.texture], vram);
  if (polygon.type == types::sprite) {
    packet.shape = Shape::sprite;
    packet.corners = 1;
    buildSpritePacket(packet);
    return packet;
  }

  // Any other type number gets four corners too, but setPolygonHeader sets the quadrangle bit for
  // the true type only.
  packet.corners = polygon.type == types::triangle ? 3 : 4;
  if (material.textured) {
    material.gouraud ? buildGouraudTexturedPacket(packet) : buildFlatTexturedPacket(packet);
  } else {
    material.gouraud ? buildGouraudPacket(packet) : buildFlatPacket(packet);
  }
  return packet;
}

EncodedPacket::EncodedPacket(const Packet& packet) {
  if (packet.shape == Shape::sprite) {
    putSprite(packet);
  } else {
    if (packet.textured) putTexture(packet);
    putColours(packet);
    putIndices(packet);
  }
  // Known only now that the body is complete, and without the header word. A lit flat triangle
  // with no gradation or texture has 4 bytes of colour and 8 of indices, so size_ is 16,
  // wordCount() is 4 and ilen is 3.
  const auto ilen = static_cast<std::uint8_t>(wordCount() - 1);
  std::ranges::copy(std::array{packet.olen, ilen, packet.flag, packet.mode}, bytes_.begin());
}

void EncodedPacket::putUv(const Uv& uv, std::uint16_t following) {
  putByte(uv[0]);
  putByte(uv[1]);
  putShort(following);
}

void EncodedPacket::putSprite(const Packet& packet) {
  putShort(packet.vertexIndices().front());
  putShort(packet.pageWord);
  putUv(packet.uv[0], packet.clutWord);
  if (packet.spriteSizeCode() == 0) {
    putShort(packet.spriteWidth());
    putShort(packet.spriteHeight());
  }
}

void EncodedPacket::putTexture(const Packet& packet) {
  putUv(packet.uv[0], packet.clutWord);
  putUv(packet.uv[1], packet.pageWord);
  // The first two corners carry the CLUT and page words; the others get zeros, so that each entry
  // fills one word.
  for (std::size_t corner = 2; corner < packet.corners; ++corner) putUv(packet.uv[corner], 0);
}

void EncodedPacket::putColours(const Packet& packet) {
  // A colour that opens the body is closed by a copy of the mode, any other by a pad byte.
  std::uint8_t closing = packet.textured ? 0 : packet.mode;
  for (const Colour& colour : packet.colourList()) {
    for (const std::uint8_t component : colour) putByte(component);
    putByte(std::exchange(closing, 0));
  }
}

void EncodedPacket::putIndices(const Packet& packet) {
  for (std::size_t corner = 0; corner < packet.corners; ++corner) {
    // A normal goes before its corner's vertex. With one normal a triangle is written n0 v0 v1 v2,
    // with three n0 v0 n1 v1 n2 v2.
    if (corner < packet.normals) putShort(packet.polygon->normals[corner]);
    putShort(packet.polygon->vertices[corner]);
  }
}

}  // namespace mshbind
