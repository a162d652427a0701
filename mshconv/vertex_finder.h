// Finds the vertex that a corner merges into, by a hash of the position or, under a merge
// distance, of its cell in a grid.
#pragma once

#include "mshconv/hash_chains.h"
#include "mshconv/model.h"

namespace mshconv {

class VertexFinder {
 public:
  /// `vertices` starts empty, and is filled through add_vertex alone. When the caller knows that
  /// its points lie apart, each of them is asked for once and none is within the merge distance of
  /// another, the finder only numbers them.
  VertexFinder(Table<Vertex>& vertices, double mergeDistance, std::size_t expectedVertices,
               bool pointsApart = false);

  /// The first vertex within the merge distance, which need not be the nearest, or noIndex.
  [[nodiscard]] Index find_vertex(Vector3 point) const;

  Index add_vertex(Vector3 point);

 private:
  [[nodiscard]] Index findNearby(Vector3 point) const;
  [[nodiscard]] Vector3 cellOf(Vector3 point) const;

  Table<Vertex>& vertices_;
  double distance_;
  double reach_;  // the distance, with a margin for rounding
  bool pointsApart_;
  HashChains chains_;  // empty when the points lie apart
};

}  // namespace mshconv
