#include "mshconv/point_log.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "mshconv/options.h"

namespace mshconv {
namespace {

constexpr std::size_t firstExpectedPoints = 4096;

/// Enough to span a few rows of faces in a grid, and little enough to stay in the nearest cache.
constexpr std::size_t recentPlaces = 4096;

constexpr std::uint64_t moreFollows = 0x80;

using Bits = std::array<std::uint64_t, 3>;

bool sameBits(Vector3 a, Vector3 b) { return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b); }

}  // namespace

PointLog::PointLog(bool mayForget)
    : recent_(recentPlaces, noIndex), chains_(firstExpectedPoints), mayForget_(mayForget) {}

void PointLog::numberPending() {
  std::array<std::uint64_t, batchSize> hashes{};
  for (std::size_t k = 0; k < pendingCount_; ++k) {
    hashes[k] = hashOf(pending_[k]);
    chains_.prefetch(hashes[k]);
  }
  // Then the points that the searches compare first, from the chains that have come meanwhile.
  for (std::size_t k = 0; k < pendingCount_; ++k) {
    const Index first = chains_.firstOf(hashes[k]);
    if (first != noIndex) __builtin_prefetch(&points_[first]);
  }
  for (std::size_t k = 0; k < pendingCount_; ++k) {
    const Index id = idOf(pending_[k], hashes[k]);
    if (id == noIndex) {
      keepsPoints_ = false;
      return forgetPoints();
    }
    ++recorded_;
    const auto step = static_cast<std::int64_t>(id) - last_;
    last_ = id;
    auto bits = static_cast<std::uint64_t>(step < 0 ? ((-step) << 1) - 1 : step << 1);
    for (; bits >= moreFollows; bits >>= 7) {
      steps_.push_back(static_cast<std::uint8_t>(bits | moreFollows));
    }
    steps_.push_back(static_cast<std::uint8_t>(bits));
  }
  pendingCount_ = 0;
}

Index PointLog::idOf(Vector3 position, std::uint64_t hash) {
  Index& recent = recent_[hash & (recentPlaces - 1)];
  // Twins have one hash, so the search for the second of them, which is new, meets the first.
  const auto isPosition = [&](Index i) {
    if (sameBits(points_[i], position)) return true;
    zeroSignTwins_ = zeroSignTwins_ || points_[i] == position;
    return false;
  };
  Index id = recent != noIndex && isPosition(recent) ? recent : chains_.find(hash, isPosition);
  if (id == noIndex) {
    if (points_.size() == chains_.capacity()) {
      if (mayForget_ ? 2 * points_.size() > recorded_ : points_.size() > maxElements) {
        return noIndex;
      }
      rehash(2 * points_.size());
    }
    id = static_cast<Index>(points_.size());
    chains_.add(hash);
    points_.push_back(position);
  }
  return recent = id;
}

DrawnPoint PointLog::replay() {
  std::uint64_t bits = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t byte = steps_[replayed_++];
    bits |= static_cast<std::uint64_t>(byte & (moreFollows - 1)) << shift;
    if (byte < moreFollows) break;
  }
  const auto step = (bits & 1) != 0 ? -static_cast<std::int64_t>((bits + 1) >> 1)
                                    : static_cast<std::int64_t>(bits >> 1);
  last_ = static_cast<Index>(last_ + step);
  const DrawnPoint point{points_[last_], last_};
  if (replayed_ == steps_.size()) forgetPoints();
  return point;
}

void PointLog::forgetPoints() {
  points_ = {};
  steps_ = decltype(steps_)();  // a vector assigned {} would keep its room
  pendingCount_ = 0;
}

void PointLog::rehash(std::size_t expectedPoints) {
  chains_ = HashChains(expectedPoints);
  for (std::size_t k = 0; k < points_.size(); ++k) chains_.add(hashOf(points_[k]));
}

}  // namespace mshconv
