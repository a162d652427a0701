#include "mshbind/packet_census.h"

#include <string>
#include <vector>

namespace mshbind {
namespace {

// Where each group of counters starts. Within a group, each choice that makes a kind is a digit of
// the counter's place: kindOf and labels list them in the same order.
constexpr std::size_t colouredKinds = 0;
constexpr std::size_t gradationKinds = 16;
constexpr std::size_t texturedKinds = 24;
constexpr std::size_t lineKinds = 40;
constexpr std::size_t spriteKinds = 44;

/// The digits, the first the highest. A fold, so that it costs a shift and an or for each.
template <typename... Digits>
constexpr std::size_t binary(Digits... digits) {
  std::size_t number = 0;
  ((number = 2 * number + (digits ? 1 : 0)), ...);
  return number;
}

std::size_t kindOf(const Packet& packet) {
  const Material& material = *packet.material;
  const bool translucent = material.translucent;
  if (packet.shape == Shape::line) return lineKinds + binary(translucent, material.gradation);
  if (packet.shape == Shape::sprite) {
    return spriteKinds + (translucent ? 4 : 0) + packet.spriteSizeCode();
  }
  const bool quadrangle = packet.corners == 4;
  if (packet.litGradation()) {
    return gradationKinds + binary(material.gouraud, translucent, quadrangle);
  }
  return (packet.textured ? texturedKinds : colouredKinds) +
         binary(material.gouraud, material.lightOff, translucent, quadrangle);
}

constexpr std::array translucencies{"", "Trans-"};

void addPolygonLabels(std::vector<std::string>& all, const char* colouring,
                      std::initializer_list<const char*> lightings) {
  for (const char* shading : {"Flat ", "Gouraud "}) {
    for (const char* lighting : lightings) {
      for (const char* translucency : translucencies) {
        for (const char* shape : {"Triangles", "Quadrangles"}) {
          all.push_back(
              dos::format("%s%s%s%s%s", shading, translucency, colouring, shape, lighting));
        }
      }
    }
  }
}

std::vector<std::string> labels() {
  std::vector<std::string> all;
  addPolygonLabels(all, "Colored ", {"", " (Light OFF)"});
  addPolygonLabels(all, "Gradation ", {""});
  addPolygonLabels(all, "Textured ", {"", " (Light OFF)"});
  for (const char* translucency : translucencies) {
    for (const char* shading : {"Flat ", "Gradation "}) {
      all.push_back(dos::format("%s%sLines", shading, translucency));
    }
  }
  for (const char* translucency : translucencies) {
    for (const char* size : {"(Free)", "(1x1)", "(8x8)", "(16x16)"}) {
      all.push_back(dos::format("%s3D Sprites%s", translucency, size));
    }
  }
  return all;
}

}  // namespace

void PacketCensus::count(const Packet& packet) { ++counts_[kindOf(packet)]; }

void PacketCensus::print(dos::Output& stream) const {
  const std::vector<std::string> label = labels();
  for (std::size_t kind = 0; kind < kinds; ++kind) {
    if (counts_[kind] != 0) stream.print("%22u\t... %s\n", counts_[kind], label[kind]);
  }
}

}  // namespace mshbind
