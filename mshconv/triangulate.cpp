#include "mshconv/triangulate.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

#include "mshconv/crossing.h"

namespace mshconv {
namespace {

/// A turn with a smaller sine than this is rounding noise on a straight line.
constexpr double straightSine = 1e-10;

/// The key of a corner that doubles another: its empty triangle goes before every real ear.
constexpr double emptyEarKey = -1;

/// A point in the plane of the outline, around which the outline runs anticlockwise.
using Point = PlanePoint;

/// +1 when `q` lies to the left of the line from `a` to `b`, -1 to its right, and 0 on it.
int sideOf(Point q, Point a, Point b) {
  const Point edge{b.u - a.u, b.v - a.v};
  const Point ray{q.u - a.u, q.v - a.v};
  const double turn = edge.u * ray.v - edge.v * ray.u;
  const double noise = straightSine * std::abs(edge.u * ray.u + edge.v * ray.v);
  return (turn > noise ? 1 : 0) - (turn < -noise ? 1 : 0);
}

/// The normal of the area enclosed. Unlike that of any one corner, it is right for every shape.
Vector3 areaNormal(std::span<const Vector3> outline) {
  Vector3 sum;
  for (std::size_t k = 2; k < outline.size(); ++k) {
    sum = sum + cross(outline[k - 1] - outline[0], outline[k] - outline[0]);
  }
  return sum;
}

/// The plane of an outline, with axes around which the outline runs anticlockwise.
class Plane {
 public:
  explicit Plane(Vector3 normal)
      : u_(normalize(cross(normal, std::abs(normal.x) > std::abs(normal.y) ? Vector3{0, 1, 0}
                                                                           : Vector3{1, 0, 0}))),
        v_(cross(normal, u_)) {}

  /// Where a corner lies, seen from the outline's first.
  [[nodiscard]] Point at(std::span<const Vector3> outline, Index k) const {
    const Vector3 offset = outline[k] - outline[0];
    return {dot(offset, u_), dot(offset, v_)};
  }

 private:
  Vector3 u_;
  Vector3 v_;
};

/// A triangle of an outline, from the corner that comes first in the outline.
Triangle inOutlineOrder(Index before, Index tip, Index after) {
  Triangle triangle{before, tip, after};
  std::rotate(triangle.begin(), std::min_element(triangle.begin(), triangle.end()), triangle.end());
  return triangle;
}

/// The longest side of the triangle at a tip, by which ears are ranked.
double earKey(Vector3 a, Vector3 b, Vector3 c) {
  return std::max({squaredDistance(a, b), squaredDistance(b, c), squaredDistance(c, a)});
}

std::vector<Point> pointsIn(const Plane& plane, std::span<const Vector3> outline) {
  std::vector<Point> points;
  points.reserve(outline.size());
  for (Index k = 0; k < outline.size(); ++k) points.push_back(plane.at(outline, k));
  return points;
}

/// Cuts a quadrangle that turns its way at every corner. Each corner is then an ear, and the
/// clipper below would cut the one with the shortest longest side, or of those the one after the
/// lowest corner, and keep the other three as the second triangle: so does this, without its lists.
bool cutConvexQuadrangle(std::span<const Vector3> outline, const Plane& plane,
                         std::vector<Triangle>& triangles) {
  constexpr Index corners = 4;
  const std::array<Point, corners> points{plane.at(outline, 0), plane.at(outline, 1),
                                          plane.at(outline, 2), plane.at(outline, 3)};
  const auto before = [](Index k) { return (k + corners - 1) % corners; };
  const auto after = [](Index k) { return (k + 1) % corners; };
  // The sides, from each corner to the next, and the diagonals, each of which cuts off two ears.
  const std::array<double, corners> sides{
      squaredDistance(outline[0], outline[1]), squaredDistance(outline[1], outline[2]),
      squaredDistance(outline[2], outline[3]), squaredDistance(outline[3], outline[0])};
  const std::array<double, 2> diagonals{squaredDistance(outline[1], outline[3]),
                                        squaredDistance(outline[2], outline[0])};
  Index tip = 0;
  double lowestKey = 0;
  for (Index k = 0; k < corners; ++k) {
    if (sideOf(points[after(k)], points[before(k)], points[k]) <= 0) return false;
    // The longest side of the ear at k, as earKey finds it.
    const double key = std::max({sides[before(k)], sides[k], diagonals[k % 2]});
    if (k == 0 || key < lowestKey || (key == lowestKey && before(k) < before(tip))) {
      tip = k;
      lowestKey = key;
    }
  }
  triangles.push_back(inOutlineOrder(before(tip), tip, after(tip)));
  triangles.push_back(inOutlineOrder(after(after(tip)), before(tip), after(tip)));
  return true;
}

/// The concave corners of an outline, each in a cell of a grid over the outline's box, so that a
/// search near a triangle looks only at the cells around it. Corners come and go at any time.
class ConcaveGrid {
 public:
  ConcaveGrid() = default;

  /// A grid over the corners, of about one cell for every two, or of one cell where they are not
  /// to be sorted or not every one has a place: a search then tries them all.
  ConcaveGrid(std::span<const Point> corners, bool sorted)
      : next_(corners.size()), previous_(corners.size()) {
    const bool finite = std::all_of(corners.begin(), corners.end(), [](Point corner) {
      return std::isfinite(corner.u) && std::isfinite(corner.v);
    });
    if (sorted && finite && !corners.empty()) {
      Point high = corners.front();
      low_ = high;
      for (const Point corner : corners) {
        low_ = {std::min(low_.u, corner.u), std::min(low_.v, corner.v)};
        high = {std::max(high.u, corner.u), std::max(high.v, corner.v)};
      }
      side_ = std::max<std::size_t>(
          1, static_cast<std::size_t>(std::sqrt(static_cast<double>(corners.size()) / 2)));
      const double width = high.u - low_.u;
      const double height = high.v - low_.v;
      // A cell's size that divides without an overflow; else all in one row or column.
      perCell_ = {width > 0 && std::isfinite(static_cast<double>(side_) / width)
                      ? static_cast<double>(side_) / width
                      : 0,
                  height > 0 && std::isfinite(static_cast<double>(side_) / height)
                      ? static_cast<double>(side_) / height
                      : 0};
    }
    first_.assign(side_ * side_, noIndex);
  }

  /// Whether the grid tells places apart, so that a search in a box is worth making.
  [[nodiscard]] bool sorts() const { return side_ > 1; }

  void insert(Index k, Point point) {
    const std::size_t cell = cellAt(point);
    previous_[k] = noIndex;
    next_[k] = first_[cell];
    if (next_[k] != noIndex) previous_[next_[k]] = k;
    first_[cell] = k;
  }

  /// Takes away a corner, which is where `point` is.
  void erase(Index k, Point point) {
    const std::size_t cell = cellAt(point);
    (previous_[k] == noIndex ? first_[cell] : next_[previous_[k]]) = next_[k];
    if (next_[k] != noIndex) previous_[next_[k]] = previous_[k];
  }

  /// Whether `matches` holds for a concave corner of a cell that meets the box from `low` to
  /// `high`; corners outside the box may be tried too.
  template <typename Predicate>
  [[nodiscard]] bool anyIn(Point low, Point high, Predicate matches) const {
    const auto [firstColumn, lastColumn] = indices(low.u, high.u, low_.u, perCell_.u);
    const auto [firstRow, lastRow] = indices(low.v, high.v, low_.v, perCell_.v);
    for (std::size_t row = firstRow; row <= lastRow; ++row) {
      for (std::size_t column = firstColumn; column <= lastColumn; ++column) {
        for (Index k = first_[row * side_ + column]; k != noIndex; k = next_[k]) {
          if (matches(k)) return true;
        }
      }
    }
    return false;
  }

  /// Whether `matches` holds for any concave corner.
  template <typename Predicate>
  [[nodiscard]] bool any(Predicate matches) const {
    for (const Index first : first_) {
      for (Index k = first; k != noIndex; k = next_[k]) {
        if (matches(k)) return true;
      }
    }
    return false;
  }

 private:
  /// The first and last cells along one axis that the range from `low` to `high` meets.
  [[nodiscard]] std::pair<std::size_t, std::size_t> indices(double low, double high, double origin,
                                                            double perCell) const {
    const double last = static_cast<double>(side_ - 1);
    const auto index = [&](double at) {
      // Clamped before the conversion; a range beyond the box, or not finite, takes every cell.
      const double place = (at - origin) * perCell;
      return static_cast<std::size_t>(place > 0 ? std::min(place, last) : 0);
    };
    if (!(low <= high)) return {0, side_ - 1};
    return {index(low), index(high)};
  }

  [[nodiscard]] std::size_t cellAt(Point point) const {
    return indices(point.v, point.v, low_.v, perCell_.v).first * side_ +
           indices(point.u, point.u, low_.u, perCell_.u).first;
  }

  Point low_;
  Point perCell_;  // cells for each unit along u and v
  std::size_t side_ = 1;
  std::vector<Index> first_{noIndex};  // of each cell, by row
  std::vector<Index> next_;
  std::vector<Index> previous_;
};

class EarClipper {
 public:
  /// `points` are the outline's corners in its plane.
  EarClipper(std::span<const Vector3> outline, std::span<const Point> points, EarSearch search)
      : outline_(outline), points_(points) {
    const auto count = static_cast<Index>(outline.size());
    corners_.reserve(count);
    for (Index k = 0; k < count; ++k)
      corners_.push_back({(k + count - 1) % count, (k + 1) % count});
    isConcave_.assign(count, false);
    concave_ = ConcaveGrid(points, search == EarSearch::nearby);
    ears_ = EarQueue(count);
  }

  std::vector<Triangle> triangulate() {
    mark_concave_corners();
    triangles_.reserve(corners_.size() - 2);
    while (triangles_.size() + 3 < corners_.size()) {
      if (clip_ear()) continue;
      if (!searchNeeded_) return std::move(triangles_);
      offerAllEars();
    }
    addTriangle(survivor_);
    return std::move(triangles_);
  }

 private:
  struct Corner {
    Index before;
    Index after;
  };

  /// The ears that may be cut, each by its tip, with the neighbours that the tip has now: a cut
  /// takes its neighbours' ears away. Next comes the ear of the least key, and of those the one
  /// whose corner before the tip comes first.
  class EarQueue {
   public:
    EarQueue() = default;
    explicit EarQueue(std::size_t corners) : place_(corners, noIndex), key_(corners) {}

    [[nodiscard]] bool empty() const { return heap_.empty(); }
    [[nodiscard]] double keyOf(Index tip) const { return key_[tip]; }

    /// Queues the tip's ear, unless it is queued already: with the same neighbours, it has the
    /// same key.
    void offer(Index tip, double key, std::span<const Corner> corners) {
      if (place_[tip] != noIndex) return;
      key_[tip] = key;
      place_[tip] = static_cast<Index>(heap_.size());
      heap_.push_back(tip);
      rise(place_[tip], corners);
    }

    void remove(Index tip, std::span<const Corner> corners) {
      const Index place = std::exchange(place_[tip], noIndex);
      if (place == noIndex) return;
      const Index last = heap_.back();
      heap_.pop_back();
      if (last == tip) return;
      heap_[place] = last;
      place_[last] = place;
      rise(place, corners);
      sink(place_[last], corners);
    }

    Index pop(std::span<const Corner> corners) {
      const Index tip = heap_.front();
      remove(tip, corners);
      return tip;
    }

   private:
    [[nodiscard]] bool before(Index a, Index b, std::span<const Corner> corners) const {
      return std::tie(key_[a], corners[a].before) < std::tie(key_[b], corners[b].before);
    }

    void put(Index place, Index tip) {
      heap_[place] = tip;
      place_[tip] = place;
    }

    void rise(Index place, std::span<const Corner> corners) {
      const Index tip = heap_[place];
      for (; place > 0 && before(tip, heap_[(place - 1) / 2], corners); place = (place - 1) / 2) {
        put(place, heap_[(place - 1) / 2]);
      }
      put(place, tip);
    }

    void sink(Index place, std::span<const Corner> corners) {
      const Index tip = heap_[place];
      const auto size = static_cast<Index>(heap_.size());
      for (Index child = 2 * place + 1; child < size; child = 2 * place + 1) {
        if (child + 1 < size && before(heap_[child + 1], heap_[child], corners)) ++child;
        if (!before(heap_[child], tip, corners)) break;
        put(place, heap_[child]);
        place = child;
      }
      put(place, tip);
    }

    std::vector<Index> heap_;   // of tips, the next to cut first
    std::vector<Index> place_;  // of each tip in the heap, or noIndex
    std::vector<double> key_;   // of each queued tip
  };

  void mark_concave_corners() {
    for (Index k = 0; k < corners_.size(); ++k) markCorner(k);
  }

  void markCorner(Index k) {
    const Corner& corner = corners_[k];
    setConcave(k, sideOf(points_[corner.after], points_[corner.before], points_[k]) <= 0);
  }

  void setConcave(Index k, bool concave) {
    if (isConcave_[k] == concave) return;
    isConcave_[k] = concave;
    if (concave) {
      concave_.insert(k, points_[k]);
    } else {
      concave_.erase(k, points_[k]);
    }
  }

  /// Whether `q` lies in the triangle or on its edge, as the noise of sideOf has it.
  static bool holds(Point a, Point b, Point c, Point q) {
    return sideOf(q, c, a) >= 0 && sideOf(q, a, b) >= 0 && sideOf(q, b, c) >= 0 && q != a &&
           q != b && q != c;
  }

  /// Where any corner lies in a triangle or on its edge, a concave one does. sideOf counts a turn
  /// with a sine below 1e-10 as straight, so a triangle whose every angle has a sine of at least s
  /// holds nothing that lies more than a few 1e-10 / s of its size beyond its box, noise and
  /// rounding included. Its sines are at least its area's ratio to the square of its longest
  /// side, so only the corners within a thousandth of its size of its box are tried, and that
  /// margin widens as the ratio falls below a thousandth: a hundred thousand times what the noise
  /// needs, and more for a sliver.
  [[nodiscard]] bool ear_contains_corner(Point a, Point b, Point c) const {
    const auto holdsCorner = [&](Index k) { return holds(a, b, c, points_[k]); };
    const double twiceArea = (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
    if (!concave_.sorts() || !(twiceArea > 0)) return concave_.any(holdsCorner);
    const auto squared = [](Point p, Point q) {
      return (q.u - p.u) * (q.u - p.u) + (q.v - p.v) * (q.v - p.v);
    };
    const double longest = std::max({squared(a, b), squared(b, c), squared(c, a)});
    const auto [lowU, highU] = std::minmax({a.u, b.u, c.u});
    const auto [lowV, highV] = std::minmax({a.v, b.v, c.v});
    constexpr double leastSine = 1e-3;
    const double margin = leastSine * std::max(highU - lowU, highV - lowV) *
                          std::max(1.0, leastSine * longest / twiceArea);
    return concave_.anyIn({lowU - margin, lowV - margin}, {highU + margin, highV + margin},
                          holdsCorner);
  }

  void offerEar(Index tip) {
    const auto& [before, after] = corners_[tip];
    const Vector3 a = outline_[before];
    const Vector3 b = outline_[tip];
    const Vector3 c = outline_[after];
    if (b == c || a == c) {
      ears_.offer(tip, emptyEarKey, corners_);
    } else if (!isConcave_[tip] &&
               !ear_contains_corner(points_[before], points_[tip], points_[after])) {
      ears_.offer(tip, earKey(a, b, c), corners_);
    }
  }

  void offerAllEars() {
    for (Index k = 0; k < corners_.size(); ++k) {
      if (corners_[k].after != noIndex) offerEar(k);
    }
    searchNeeded_ = false;
  }

  /// A cut changes nothing for any corner but its two neighbours, unless it takes away a spike that
  /// stood in the way of others.
  bool clip_ear() {
    if (ears_.empty()) return false;
    const Index cut = ears_.pop(corners_);
    Corner& tip = corners_[cut];
    const Index before = tip.before;
    const Index after = tip.after;
    for (const Index neighbour : {before, after}) ears_.remove(neighbour, corners_);

    addTriangle(cut);
    setConcave(cut, false);
    tip.before = tip.after = noIndex;
    corners_[before].after = after;
    corners_[after].before = before;
    survivor_ = before;
    searchNeeded_ = searchNeeded_ || ears_.keyOf(cut) == emptyEarKey;
    for (const Index neighbour : {before, after}) markCorner(neighbour);
    for (const Index neighbour : {before, after}) offerEar(neighbour);
    return true;
  }

  void addTriangle(Index tip) {
    triangles_.push_back(inOutlineOrder(corners_[tip].before, tip, corners_[tip].after));
  }

  std::span<const Vector3> outline_;
  std::span<const Point> points_;
  std::vector<Corner> corners_;
  std::vector<bool> isConcave_;  // or straight
  ConcaveGrid concave_;
  EarQueue ears_;
  bool searchNeeded_ = true;  // there may be ears that are not in the queue
  Index survivor_ = 0;        // a corner that has not been cut
  std::vector<Triangle> triangles_;
};

/// Whether the triangles all face as the outline does and add up to its area. Ear clipping always
/// gets there on an outline that keeps clear of itself, but not on one that touches itself, as a
/// figure eight does, where its parts may turn the other way.
bool coversExactly(std::span<const Vector3> outline, Vector3 areaSum, Vector3 normal,
                   const std::vector<Triangle>& triangles) {
  const double area = dot(areaSum, normal);
  const double noise = straightSine * area;
  double sum = 0;
  for (const auto& [a, b, c] : triangles) {
    const double part = dot(cross(outline[b] - outline[a], outline[c] - outline[a]), normal);
    if (part < -noise) return false;
    sum += part;
  }
  return std::abs(sum - area) <= noise * static_cast<double>(outline.size());
}

}  // namespace

void triangulate_polygon(std::span<const Vector3> outline, std::vector<Triangle>& triangles) {
  triangles.clear();
  if (outline.size() == 3) {
    triangles.push_back({0, 1, 2});
    return;
  }
  const Vector3 areaSum = areaNormal(outline);
  const Vector3 normal = normalize(areaSum);
  if (normal == Vector3{}) return;
  const Plane plane(normal);
  // Four turns beyond the noise of sideOf are turns of that sign, so such a quadrangle is convex:
  // it keeps clear of itself, and its two triangles do not overlap.
  if (outline.size() == 4 && cutConvexQuadrangle(outline, plane, triangles)) {
    if (!coversExactly(outline, areaSum, normal, triangles)) triangles.clear();
    return;
  }
  // The tests of crossings and overlaps are exact in the plane in which the ears are cut.
  const std::vector<Point> points = pointsIn(plane, outline);
  const Contact contact = selfContact(points);
  if (contact == Contact::crosses) return;
  const auto isWhole = [&] {
    return triangles.size() + 2 == outline.size() &&
           coverWithoutOverlap(points, triangles, contact) &&
           coversExactly(outline, areaSum, normal, triangles);
  };
  triangles = EarClipper(outline, points, EarSearch::nearby).triangulate();
  // The quick clipper can be led astray where the outline touches itself.
  if (!isWhole()) triangles = clipEarsExactly(points);
  if (!isWhole()) triangles.clear();
}

void clip_ears(std::span<const Vector3> outline, std::vector<Triangle>& triangles,
               EarSearch search) {
  const Plane plane(normalize(areaNormal(outline)));
  triangles = EarClipper(outline, pointsIn(plane, outline), search).triangulate();
}

}  // namespace mshconv
