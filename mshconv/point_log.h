// The points of a drawing as its first pass reads them, so that the second pass need not read their
// numbers again.
#pragma once

#include <cstddef>
#include <vector>

#include "mshconv/hash_chains.h"
#include "mshconv/vector3.h"

namespace mshconv {

/// A point of the drawing, in the model's axes, and its number among the drawing's distinct points.
struct DrawnPoint {
  Vector3 position;
  Index id;
};

class PointLog {
 public:
  PointLog();

  /// The first pass: keeps the next point of the drawing.
  DrawnPoint record(Vector3 position);

  /// Lets go of what only the first pass needs.
  void endRecording() { chains_ = HashChains(0); }

  /// The second pass: the next point, in the order of the first.
  DrawnPoint replay() {
    const Index id = sequence_[replayed_++];
    return {points_[id], id};
  }

  /// The number of distinct points, which are told apart by their bits: -0 is not 0 here.
  [[nodiscard]] std::size_t distinctPoints() const { return points_.size(); }

 private:
  /// One of the last few points, or noIndex.
  [[nodiscard]] Index recentId(Vector3 position) const;
  void rehash(std::size_t expectedPoints);

  std::vector<Vector3> points_;
  std::vector<Index> sequence_;
  HashChains chains_;
  std::size_t replayed_ = 0;
};

}  // namespace mshconv
