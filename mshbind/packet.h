// The drawing packet that a polygon becomes. Building one decides what it holds; its bytes, its
// dump and its line in the summary all follow from that. docs/formats/gmf.md has the layouts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "mshbind/texture.h"
#include "platform/dos/byte_order.h"

namespace mshbind {

enum class Shape { polygon, line, sprite };

struct Packet {
  Shape shape = Shape::polygon;
  const Polygon* polygon = nullptr;
  const Material* material = nullptr;

  std::uint8_t olen = 0;  ///< The length of the drawing command that the console makes of it.
  std::uint8_t flag = 0;
  std::uint8_t mode = 0;

  // How many of the polygon's indices and of the material's colours it holds.
  std::size_t corners = 0;
  std::size_t normals = 0;
  std::size_t colours = 0;

  bool textured = false;
  std::array<Uv, 4> uv{};  ///< Within the texture page.
  std::uint16_t clutWord = 0;
  std::uint16_t pageWord = 0;

  [[nodiscard]] std::span<const std::int32_t> vertexIndices() const {
    return {polygon->vertices.data(), corners};
  }
  [[nodiscard]] std::span<const std::int32_t> normalIndices() const {
    return {polygon->normals.data(), normals};
  }
  [[nodiscard]] std::span<const Colour> colourList() const {
    return {material->colours.data(), colours};
  }

  /// Whether the console has to light a colour for each corner.
  [[nodiscard]] bool litGradation() const {
    return shape == Shape::polygon && !textured && material->gradation && !material->lightOff;
  }

  [[nodiscard]] std::int32_t spriteWidth() const { return polygon->vertices[1]; }
  [[nodiscard]] std::int32_t spriteHeight() const { return polygon->vertices[2]; }
  /// 1, 2 or 3 for a square of 1, 8 or 16 texels, and 0 for any other size.
  [[nodiscard]] unsigned spriteSizeCode() const;
};

/// The packet refers to the polygon and the material. A textured material's number must be within
/// `textures`, and a sprite's material must be textured.
Packet buildPacket(const Polygon& polygon, const Material& material,
                   std::span<const Texture> textures, const Vram& vram);

/// A packet as the bytes of the file: 32-bit little-endian words, its header first.
class EncodedPacket {
 public:
  explicit EncodedPacket(const Packet& packet);

  /// The length of the largest packet, an unlit textured Gouraud quadrangle.
  static constexpr std::size_t maxWords = 11;

  /// Whole words, the last one padded with zeros.
  [[nodiscard]] dos::ByteView bytes() const { return dos::ByteView(bytes_).first(wordCount() * 4); }
  [[nodiscard]] std::uint32_t header() const { return dos::loadLe32(bytes_); }

 private:
  [[nodiscard]] std::size_t wordCount() const { return (size_ + 3) / 4; }
  // Here, for every caller to inline.
  void putByte(std::uint8_t value) { bytes_[size_++] = value; }
  void putShort(std::int32_t value) {
    putByte(static_cast<std::uint8_t>(value));
    putByte(static_cast<std::uint8_t>(value >> 8));
  }
  void putUv(const Uv& uv, std::uint16_t following);
  void putSprite(const Packet& packet);
  void putTexture(const Packet& packet);
  void putColours(const Packet& packet);
  void putIndices(const Packet& packet);

  std::array<std::uint8_t, 4 * maxWords> bytes_{};
  std::size_t size_ = 4;  // the header is filled in last
};

}  // namespace mshbind
