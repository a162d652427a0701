#include "mshconv/point_log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace mshconv {
namespace {

constexpr std::size_t firstExpectedPoints = 4096;

using Bits = std::array<std::uint64_t, 3>;

bool sameBits(Vector3 a, Vector3 b) { return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b); }

}  // namespace

PointLog::PointLog() : chains_(firstExpectedPoints) {}

DrawnPoint PointLog::record(Vector3 position) {
  Index id = recentId(position);
  if (id == noIndex) {
    id = chains_.find(hashOf(position), [&](Index i) { return sameBits(points_[i], position); });
  }
  if (id == noIndex) {
    if (points_.size() == chains_.capacity()) rehash(2 * points_.size());
    id = static_cast<Index>(points_.size());
    chains_.add(hashOf(position));
    points_.push_back(position);
  }
  sequence_.push_back(id);
  return {position, id};
}

Index PointLog::recentId(Vector3 position) const {
  // Faces that are drawn one after the other mostly share corners.
  constexpr std::size_t recent = 4;
  for (std::size_t k = 1; k <= std::min(recent, sequence_.size()); ++k) {
    const Index id = sequence_[sequence_.size() - k];
    if (sameBits(points_[id], position)) return id;
  }
  return noIndex;
}

void PointLog::rehash(std::size_t expectedPoints) {
  chains_ = HashChains(expectedPoints);
  for (const Vector3 point : points_) chains_.add(hashOf(point));
}

}  // namespace mshconv
