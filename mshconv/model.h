// The model of one drawing, in four tables. Positions and normals are in model space, whose z
// points the other way than that of the files written.
#pragma once

#include <array>
#include <cstddef>

#include "mshconv/release.h"
#include "mshconv/table.h"
#include "mshconv/vector3.h"

namespace mshconv {

struct Vertex {
  Vector3 position;
  Index normal = noIndex;
};

/// The material of the polygons that have no DXF colour. It is first in every model's table.
inline constexpr Index defaultMaterial = 0;

struct Material {
  std::int16_t number = -1;  ///< The DXF colour.
  Rgb colour;
};

struct Polygon {
  /// A triangle repeats its last corner. A quadrangle is the triangles (0, 1, 2) and (1, 3, 2), so
  /// its edge runs through corners 0, 1, 3, 2.
  std::array<Index, 4> corner{};
  Index material = defaultMaterial;
  Index normal = noIndex;  ///< Without one, the vertices' own normals apply.

  [[nodiscard]] bool isTriangle() const { return corner[3] == corner[2]; }
};

struct Model {
  explicit Model(toollib::Context& context)
      : vertices(context, "vertices"),
        polygons(context, "polygons"),
        materials(context, "materials"),
        normals(context, "normals") {}

  /// The unit normal of the triangle between three vertices.
  [[nodiscard]] Vector3 normalOf(Index a, Index b, Index c) const {
    return face_normal(vertices[a].position, vertices[b].position, vertices[c].position);
  }

  [[nodiscard]] Index countTriangles() const {
    Index count = 0;
    for (Index i = 0; i < polygons.size(); ++i) count += polygons[i].isTriangle() ? 1 : 0;
    return count;
  }

  Table<Vertex> vertices;
  Table<Polygon> polygons;
  Table<Material> materials;
  Table<Vector3> normals;  ///< Sums of unit normals; the writer normalizes them.
  bool lostFace = false;   ///< Some outline could not be cut into triangles.
};

}  // namespace mshconv
