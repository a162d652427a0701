#include "mshconv/vertex_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mshconv {
namespace {

/// Wide enough that a search spans two cells of an axis at most, and mostly one.
constexpr double reachesPerCell = 8;

constexpr double roundingMargin = 1.000001;

/// Between these, cell numbers neither overflow nor all become one.
constexpr double leastReach = 1e-100;
constexpr double mostReach = 1e300;

/// The chain of a cell. Cells that follow each other along x share a hash but for their x, and so
/// have neighbouring chains: the searches along a row of points find those in the cache.
std::uint64_t cellHash(Vector3 cell) {
  constexpr double exactIntegers = 0x1p62;
  const std::uint64_t row = hashOf({0, cell.y, cell.z});
  if (!(std::abs(cell.x) < exactIntegers)) return row ^ hashOf({cell.x, 0, 0});
  return row + static_cast<std::uint64_t>(static_cast<std::int64_t>(cell.x));
}

/// The cell numbers of one axis that a search spans: `low` and, if it is another, `high`.
template <typename Visit>
void forEachEnd(double low, double high, Visit visit) {
  visit(low);
  if (high != low) visit(high);
}

}  // namespace

VertexFinder::VertexFinder(Table<Vertex>& vertices, double mergeDistance,
                           std::size_t expectedVertices, bool pointsApart)
    : vertices_(vertices),
      distance_(mergeDistance),
      reach_(std::clamp(std::abs(mergeDistance) * roundingMargin, leastReach, mostReach)),
      pointsApart_(pointsApart),
      chains_(pointsApart ? 0 : expectedVertices) {}

Index VertexFinder::find_vertex(Vector3 point) const {
  if (pointsApart_) return noIndex;
  if (distance_ != 0) return findNearby(point);
  return chains_.find(hashOf(point), [&](Index i) { return vertices_[i].position == point; });
}

Index VertexFinder::add_vertex(Vector3 point) {
  if (!pointsApart_) chains_.add(distance_ != 0 ? cellHash(cellOf(point)) : hashOf(point));
  return vertices_.add({point});
}

Index VertexFinder::findNearby(Vector3 point) const {
  // Offsets and distance are measured in the distance's power of two, which changes no comparison
  // and keeps their squares from overflowing, however large the distance.
  int exponent = 0;
  std::frexp(distance_, &exponent);
  const double unit = std::ldexp(1.0, -exponent);
  const double distance = unit * distance_;
  const auto isNear = [&](Index i) {
    const Vector3 offset = unit * (point - vertices_[i].position);
    return dot(offset, offset) <= distance * distance;
  };
  const Vector3 reach{reach_, reach_, reach_};
  const Vector3 low = cellOf(point - reach);
  const Vector3 high = cellOf(point + reach);

  Index first = noIndex;
  forEachEnd(low.x, high.x, [&](double x) {
    forEachEnd(low.y, high.y, [&](double y) {
      forEachEnd(low.z, high.z, [&](double z) {
        first = std::min(first, chains_.find(cellHash({x, y, z}), isNear));
      });
    });
  });
  return first;
}

/// Cells are centred on round numbers, where drawings like to put their points.
Vector3 VertexFinder::cellOf(Vector3 point) const {
  const Vector3 scaled = 1 / (reachesPerCell * reach_) * point;
  return {std::rint(scaled.x), std::rint(scaled.y), std::rint(scaled.z)};
}

}  // namespace mshconv
