// The model of one drawing, in four tables. Positions and normals are in model space, whose z
// points the other way than that of the files written.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "mshconv/release.h"
#include "mshconv/vector3.h"
#include "toollib/big_array.h"

namespace mshconv {

/// A place in one of the model's tables.
using Index = std::uint32_t;

/// Above every real index, so the first of two results is their minimum.
inline constexpr Index noIndex = std::numeric_limits<Index>::max();

/// A paged array that is filled from the front, and grows whenever it is full.
template <typename T>
class Table {
 public:
  /// `name` is what a failure to get memory calls the table.
  Table(toollib::Context& context, std::string_view name)
      : context_(&context), name_(name), items_(context) {}

  /// Starts anew with room for `capacity` items. False after a silenced failure.
  bool reset(std::size_t capacity) {
    size_ = 0;
    auto items = toollib::bigArrayNew<T>(*context_, capacity, name_);
    if (items) items_ = std::move(*items);
    return items.has_value();
  }

  Index add(const T& item) {
    if (size_ == items_.size()) {
      bigArrayResize(items_, size_ + std::max<std::size_t>(leastGrowth, size_ / 4),
                     std::string(name_) + "(Realloc)");
    }
    items_[size_] = item;
    return size_++;
  }

  void truncate(Index size) { size_ = size; }

  [[nodiscard]] Index size() const { return size_; }
  T& operator[](Index index) { return items_[index]; }
  const T& operator[](Index index) const { return items_[index]; }

 private:
  static constexpr std::size_t leastGrowth = 50;

  toollib::Context* context_;
  std::string_view name_;
  toollib::BigArray<T> items_;
  Index size_ = 0;
};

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
