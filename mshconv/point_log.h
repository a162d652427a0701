// The points of a drawing as its first pass reads them, so that the second pass need not read their
// numbers again, as long as they are met again often enough to be worth keeping.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "mshconv/hash_chains.h"
#include "mshconv/vector3.h"

namespace mshconv {

/// A point of the drawing, in the model's axes, and its number among the drawing's distinct points,
/// which the second pass knows.
struct DrawnPoint {
  Vector3 position;
  Index id;
};

/// Points in pages that stay where they are, so that the table grows without a copy and is never
/// held twice while it grows.
class PointPages {
 public:
  [[nodiscard]] std::size_t size() const { return size_; }

  const Vector3& operator[](std::size_t k) const { return pages_[k >> pageBits][k & pageMask]; }

  void push_back(Vector3 point) {
    if ((size_ & pageMask) == 0) pages_.push_back(std::make_unique<Vector3[]>(pageSize));
    pages_.back()[size_ & pageMask] = point;
    ++size_;
  }

 private:
  static constexpr std::size_t pageBits = 12;  // 96 KiB a page
  static constexpr std::size_t pageSize = std::size_t{1} << pageBits;
  static constexpr std::size_t pageMask = pageSize - 1;

  std::vector<std::unique_ptr<Vector3[]>> pages_;
  std::size_t size_ = 0;
};

class PointLog {
 public:
  /// `mayForget` when distinct points may come to fewer vertices, as under a merge distance.
  explicit PointLog(bool mayForget = false);

  /// The first pass: keeps the next point of the drawing. Points are numbered a few at a time, so
  /// that the searches for them overlap.
  void record(Vector3 position) {
    if (!keepsPoints_) return;
    pending_[pendingCount_++] = position;
    if (pendingCount_ == pending_.size()) numberPending();
  }

  /// Lets go of what only the first pass needs.
  void endRecording() {
    numberPending();
    chains_ = HashChains(0);
    recent_ = decltype(recent_)();
    last_ = 0;
  }

  /// Whether the second pass has the points replayed. Each distinct point is a vertex of the
  /// model, unless it may be merged with others: then a log of points that are mostly met only
  /// once could hold more than the model, and gain little. So a log that may forget lets them all
  /// go when more than half of the points recorded are new by the time it has to grow, and the
  /// second pass reads them again. A log that may not lets them go once they outnumber the
  /// vertices that a model can have, as only points that come to one vertex could still make it.
  [[nodiscard]] bool keepsPoints() const { return keepsPoints_; }

  /// The second pass, when the points are kept: the next point, in the order of the first. With the
  /// last, the log lets go of them, so that what the build does after the last point, such as
  /// cutting a long outline into triangles, does not hold them too.
  DrawnPoint replay();

  /// The number of distinct points kept, which are told apart by their bits: -0 is not 0 here.
  /// None once the last has been replayed.
  [[nodiscard]] std::size_t distinctPoints() const { return points_.size(); }

  /// Whether the points are kept, and distinct ones also differ in value, as they do unless some
  /// are the same but for the sign of a zero.
  [[nodiscard]] bool differInValue() const { return keepsPoints_ && !zeroSignTwins_; }

 private:
  void numberPending();
  void forgetPoints();
  Index idOf(Vector3 position, std::uint64_t hash);
  void rehash(std::size_t expectedPoints);

  PointPages points_;
  std::size_t recorded_ = 0;  // points of the drawing numbered so far
  /// The ids in the order drawn, each as its step from the one before: seven bits to a byte, the
  /// lowest first, and the sign in the lowest bit. Neighbouring faces share points, so most steps
  /// take a byte or two.
  std::vector<std::uint8_t> steps_;
  /// The id last met of each hash's low bits, or noIndex. Faces drawn near each other in time
  /// mostly share corners, which are found here without a search through the chains.
  std::vector<Index> recent_;
  static constexpr std::size_t batchSize = 16;
  std::array<Vector3, batchSize> pending_;  // recorded, but not numbered yet
  std::size_t pendingCount_ = 0;
  HashChains chains_;
  std::size_t replayed_ = 0;  // bytes of the steps
  Index last_ = 0;            // the id before the next one, in either pass
  bool zeroSignTwins_ = false;
  bool mayForget_;
  bool keepsPoints_ = true;
};

}  // namespace mshconv
