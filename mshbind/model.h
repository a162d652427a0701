// A model's contents in memory: its geometry in fixed point, and the materials of its polygons.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mshbind/object_record.h"
#include "mshformat/ply_lines.h"
#include "toollib/big_array.h"

namespace mshbind {

/// A vertex, or a normal in which 4096 is 1.0.
using Vector = std::array<std::int16_t, 3>;

/// The extent of the vertices before they are cut to 16 bits.
struct Range {
  [[nodiscard]] bool fitsSixteenBits() const;

  std::array<std::int32_t, 3> minimum{65535, 65535, 65535};
  std::array<std::int32_t, 3> maximum{-65536, -65536, -65536};
};

/// A polygon in the current form. Which of its indices matter depends on its material, so they are
/// checked only when it becomes a packet.
using Polygon = mshformat::PolygonLine;

/// Where each polygon stands in the PLY file, for a message. Polygons mostly follow one another
/// line by line, so only the first of each unbroken run is kept.
class PolygonLines {
 public:
  /// Polygons come in their order. Inline, as it is called for each of them.
  void add(std::size_t polygon, std::uint64_t line) {
    if (runs_.empty() || runs_.back().line + (polygon - runs_.back().polygon) != line) {
      runs_.push_back({polygon, line});
    }
  }
  [[nodiscard]] std::uint64_t of(std::size_t polygon) const;

 private:
  struct Run {
    std::size_t polygon;
    std::uint64_t line;
  };
  std::vector<Run> runs_;
};

struct Geometry {
  std::string plyPath;
  toollib::BigArray<Vector> vertices;
  toollib::BigArray<Vector> normals;
  toollib::BigArray<Polygon> polygons;
  PolygonLines polygonLines;
  Range range;
};

using Colour = std::array<std::uint8_t, 3>;
using Uv = std::array<std::uint8_t, 2>;

/// How polygons are drawn. The default is flat, lit and white.
struct Material {
  bool textured = false;
  bool gouraud = false;
  bool translucent = false;
  bool twoSided = false;
  bool lightOff = false;
  bool gradation = false;  ///< A colour for each corner; otherwise only the first counts.
  std::uint8_t rate = 0;   ///< Of translucency, 0 to 3.
  std::uint16_t texture = 0;
  std::array<Uv, 4> uv{};
  std::array<Colour, 4> colours{{{255, 255, 255}}};
};

struct Materials {
  static constexpr std::uint16_t defaultEntry = 0;

  toollib::BigArray<Material> entries;  ///< The default, then one for each material line.
  std::vector<std::uint16_t> entryOfPolygon;
};

Geometry readGeometry(toollib::Context& context, const ObjectRecord& object);
Materials readMatLines(toollib::Context& context, const ObjectRecord& object);

}  // namespace mshbind
