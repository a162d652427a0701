/*
 * Pairs triangles greedily, from the front of the table to its end. The constructor of Pairing
 * hashes three edges of each polygon and stores the triangles' normals; pairAll then finds
 * partners through those hashes, merges each pair into its earlier triangle and marks the later
 * one absorbed. Candidates, polygons and edge items share one numbering, so no polygon moves until
 * closeGaps runs at the end.
 */
#include "mshconv/quadrangulate.h"

#include <algorithm>
#include <numbers>

#include "mshconv/hash_chains.h"

namespace mshconv {
namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;

/// What the pairing keeps for each polygon.
struct Candidate {
  enum class State : std::uint8_t { quadrangle, single, absorbed };

  std::array<float, 3> normal{};
  // The constructor of Pairing sets no entry for a polygon that is not a triangle, so the default
  // must be a state that pairAll and suits pass over.
  State state = State::quadrangle;

  [[nodiscard]] Vector3 direction() const { return {normal[0], normal[1], normal[2]}; }
};

using State = Candidate::State;

// Sorts the corners first, because neighbours that run the same way round cross their shared edge
// in opposite directions: 7 to 9 and 9 to 7 must hash alike. Other edges may collide, so suits
// still compares the corners.
std::uint64_t edgeHash(const Polygon& polygon, Index edge) {
  const auto [low, high] = std::minmax(polygon.corner[edge], polygon.corner[(edge + 1) % 3]);
  return mixHash(mixHash(0, low), high);
}

/// The one corner of triangle `own` that `other` lacks, or noIndex unless they share exactly two.
Index loneCorner(const Polygon& own, const Polygon& other) {
  Index lone = noIndex;
  for (Index k = 0; k < 3; ++k) {
    if (std::count(other.corner.begin(), other.corner.end(), own.corner[k]) != 0) continue;
    if (lone != noIndex) return noIndex;
    lone = k;
  }
  return lone;
}

/// Makes `first` the quadrangle of two triangles that share an edge.
void merge_triangle_pair(Polygon& first, const Polygon& second) {
  const Index opposite = second.corner[loneCorner(second, first)];
  auto& corner = first.corner;
  std::rotate(corner.begin(), corner.begin() + loneCorner(first, second), corner.begin() + 3);
  corner[3] = opposite;
}

class Pairing {
 public:
  Pairing(Model& model, toollib::BigArray<Candidate>& candidates, double angle)
      : polygons_(model.polygons),
        candidates_(candidates),
        exact_(angle == 0),
        leastCosine_(std::cos(angle * radiansPerDegree)),
        edges_(polygons_.size() * 2) {
    edges_.reserve(polygons_.size() * 3);
    for (Index i = 0; i < polygons_.size(); ++i) {
      const Polygon& polygon = polygons_[i];
      // Larger polygons add three edges as well, or item / 3 would no longer give the polygon.
      for (Index edge = 0; edge < 3; ++edge) edges_.add(edgeHash(polygon, edge));
      if (!polygon.isTriangle()) continue;
      const Vector3 n = model.normalOf(polygon.corner[0], polygon.corner[1], polygon.corner[2]);
      candidates_[i] = {{static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)},
                        State::single};
    }
  }

  /// Returns the smallest cosine within a pair.
  double pairAll() {
    double smallestCosine = 1;
    for (Index i = 0; i < polygons_.size(); ++i) {
      const Index partner = candidates_[i].state == State::single ? findPartner(i) : noIndex;
      if (partner == noIndex) continue;
      if (!exact_) smallestCosine = std::min(smallestCosine, cosineBetween(i, partner));
      merge_triangle_pair(polygons_[i], polygons_[partner]);
      candidates_[partner].state = State::absorbed;
    }
    closeGaps();
    return smallestCosine;
  }

 private:
  [[nodiscard]] double cosineBetween(Index a, Index b) const {
    return dot(candidates_[a].direction(), candidates_[b].direction());
  }

  [[nodiscard]] bool suits(Index own, Index other) const {
    // Looking only forward keeps a merged triangle from being taken again, although its own state
    // stays single. At an angle of 0 the normals themselves are compared, since the cosine of two
    // equal ones may round to just under 1.
    return other > own && candidates_[other].state == State::single &&
           polygons_[other].material == polygons_[own].material &&
           (exact_ ? candidates_[other].normal == candidates_[own].normal
                   : cosineBetween(own, other) >= leastCosine_) &&
           loneCorner(polygons_[own], polygons_[other]) != noIndex;
  }

  [[nodiscard]] Index findPartner(Index own) const {
    Index first = noIndex;
    for (Index edge = 0; edge < 3; ++edge) {
      // Items follow the order of the polygons, so the least one found belongs to the earliest
      // partner: of items 14 and 21, 14 wins, which is polygon 4.
      first = std::min(first, edges_.find(edgeHash(polygons_[own], edge),
                                          [&](Index other) { return suits(own, other / 3); }));
    }
    return first == noIndex ? noIndex : first / 3;
  }

  void closeGaps() {
    Index kept = 0;
    for (Index i = 0; i < polygons_.size(); ++i) {
      if (candidates_[i].state != State::absorbed) polygons_[kept++] = polygons_[i];
    }
    polygons_.truncate(kept);
  }

  Table<Polygon>& polygons_;
  toollib::BigArray<Candidate>& candidates_;
  bool exact_;
  double leastCosine_;
  HashChains edges_;  // item 3 * i + k is edge k of polygon i
};

}  // namespace

double quadrangulate(toollib::Context& context, Model& model, double angle) {
  const toollib::Quietly quietly(context, toollib::errorMessages::allocError);
  auto candidates = toollib::bigArrayNew<Candidate>(context, model.polygons.size(), "triangles");
  if (!candidates) return 0;
  const double smallestCosine = Pairing(model, *candidates, angle).pairAll();
  // The cosine starts at 1 and can only fall, so the guard is needed just at -1, below which acos
  // gives NaN.
  return std::acos(std::max(smallestCosine, -1.0)) / radiansPerDegree;
}

}  // namespace mshconv
