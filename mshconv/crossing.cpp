#include "mshconv/crossing.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace mshconv {
namespace {

/// A sum of two doubles that holds a result exactly, the larger first.
struct Exact {
  double high;
  double low;
};

Exact exactSum(double a, double b) {
  const double sum = a + b;
  const double bPart = sum - a;
  const double aPart = sum - bPart;
  return {sum, (a - aPart) + (b - bPart)};
}

Exact exactDifference(double a, double b) {
  const double difference = a - b;
  const double bPart = a - difference;
  const double aPart = difference + bPart;
  return {difference, (a - aPart) + (bPart - b)};
}

/// A double cut into two halves of 26 bits or fewer, whose products with others are exact.
Exact halves(double a) {
  constexpr double splitter = 0x1p27 + 1;
  const double c = splitter * a;
  const double high = c - (c - a);
  return {high, a - high};
}

Exact exactProduct(double a, double b) {
  const double product = a * b;
  const auto [aHigh, aLow] = halves(a);
  const auto [bHigh, bLow] = halves(b);
  const double error = product - aHigh * bHigh - aLow * bHigh - aHigh * bLow;
  return {product, aLow * bLow - error};
}

/// The sign of the sum of the terms, taken exactly. Each term is added to an expansion, a sum of
/// doubles that do not overlap, rising in size, so that its largest part that is not zero has the
/// sign of the whole.
template <std::size_t Count>
int signOfSum(const std::array<double, Count>& terms) {
  std::array<double, Count> parts{};
  std::size_t size = 0;
  for (const double term : terms) {
    double carry = term;
    for (std::size_t k = 0; k < size; ++k) {
      const Exact sum = exactSum(carry, parts[k]);
      parts[k] = sum.low;
      carry = sum.high;
    }
    parts[size++] = carry;
  }
  for (std::size_t k = size; k-- > 0;) {
    if (parts[k] != 0) return parts[k] > 0 ? 1 : -1;
  }
  return 0;
}

/// The orientation in exact arithmetic. The coordinates are first brought near 1 by a power of two,
/// which changes no sign and loses no digit, so that no product overflows; one could underflow only
/// for differences below 2^-900 of the largest coordinate.
int exactOrientation(PlanePoint a, PlanePoint b, PlanePoint c) {
  const double largest = std::max(
      {std::abs(a.u), std::abs(a.v), std::abs(b.u), std::abs(b.v), std::abs(c.u), std::abs(c.v)});
  if (largest == 0) return 0;
  int exponent = 0;
  std::frexp(largest, &exponent);
  const auto scaled = [&](double x) { return std::ldexp(x, -exponent); };
  const Exact du1 = exactDifference(scaled(b.u), scaled(a.u));
  const Exact dv2 = exactDifference(scaled(c.v), scaled(a.v));
  const Exact dv1 = exactDifference(scaled(b.v), scaled(a.v));
  const Exact du2 = exactDifference(scaled(c.u), scaled(a.u));
  std::array<double, 16> terms{};
  std::size_t at = 0;
  const auto addProduct = [&](double x, double y, double sign) {
    const Exact product = exactProduct(x, y);
    terms[at++] = sign * product.high;
    terms[at++] = sign * product.low;
  };
  for (const double x : {du1.high, du1.low}) {
    for (const double y : {dv2.high, dv2.low}) addProduct(x, y, 1);
  }
  for (const double x : {dv1.high, dv1.low}) {
    for (const double y : {du2.high, du2.low}) addProduct(x, y, -1);
  }
  return signOfSum(terms);
}

/// A side of the outline, or of a triangle, with its box.
struct Span {
  double lowU;
  double highU;
  double lowV;
  double highV;
};

template <typename... Points>
Span spanOf(PlanePoint first, Points... more) {
  Span span{first.u, first.u, first.v, first.v};
  for (const PlanePoint p : {more...}) {
    span = {std::min(span.lowU, p.u), std::max(span.highU, p.u), std::min(span.lowV, p.v),
            std::max(span.highV, p.v)};
  }
  return span;
}

/// Calls `test` with every two of the items whose boxes meet, and stops when it returns true: a
/// sweep along u, which tries only those that overlap along it, and of those only the ones that
/// overlap along v too.
template <typename Test>
bool sweepMeetingPairs(const std::vector<Span>& spans, std::vector<std::size_t>& items, Test test) {
  std::ranges::sort(items, {}, [&](std::size_t k) { return spans[k].lowU; });
  std::vector<std::size_t> open;
  for (const std::size_t k : items) {
    const Span& span = spans[k];
    // Those that end before this one begins are dropped on the way.
    std::size_t kept = 0;
    for (const std::size_t j : open) {
      if (spans[j].highU < span.lowU) continue;
      open[kept++] = j;
      const bool meet = spans[j].lowV <= span.highV && span.lowV <= spans[j].highV;
      if (meet && test(j, k)) return true;
    }
    open.resize(kept);
    open.push_back(k);
  }
  return false;
}

template <typename Test>
bool anyMeetingPair(const std::vector<Span>& spans, Test test) {
  std::vector<std::size_t> items(spans.size());
  std::iota(items.begin(), items.end(), std::size_t{0});
  return sweepMeetingPairs(spans, items, test);
}

/// Whether `p`, on the line through `a` and `b`, lies between them or at one of them.
bool liesBetween(PlanePoint p, PlanePoint a, PlanePoint b) {
  return std::min(a.u, b.u) <= p.u && p.u <= std::max(a.u, b.u) && std::min(a.v, b.v) <= p.v &&
         p.v <= std::max(a.v, b.v);
}

/// How the side from `a` to `b` meets the one from `c` to `d`, which does not start where it ends.
Contact contactOf(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d) {
  const int c1 = orientation(a, b, c);
  const int d1 = orientation(a, b, d);
  if (c1 * d1 > 0) return Contact::none;
  const int a2 = orientation(c, d, a);
  const int b2 = orientation(c, d, b);
  if (c1 * d1 < 0 && a2 * b2 < 0) return Contact::crosses;
  const bool touch = (c1 == 0 && liesBetween(c, a, b)) || (d1 == 0 && liesBetween(d, a, b)) ||
                     (a2 == 0 && liesBetween(a, c, d)) || (b2 == 0 && liesBetween(b, c, d));
  return touch ? Contact::touches : Contact::none;
}

/// Whether two sides that meet at `b` run along each other: the outline turns back there.
bool turnsBack(PlanePoint a, PlanePoint b, PlanePoint c) {
  return a == b || b == c ||
         (orientation(a, b, c) == 0 && (liesBetween(c, a, b) || liesBetween(a, b, c)));
}

/// Whether a side of one triangle has the whole other on its outer side or on its line: two convex
/// shapes share no inside exactly when a side of one of them parts them so.
bool isParted(const std::array<PlanePoint, 3>& one, const std::array<PlanePoint, 3>& other) {
  for (std::size_t k = 0; k < 3; ++k) {
    const PlanePoint p = one[k];
    const PlanePoint q = one[(k + 1) % 3];
    if (std::ranges::all_of(other, [&](PlanePoint r) { return orientation(p, q, r) <= 0; })) {
      return true;
    }
  }
  return false;
}

/// Whether the side from `p` to `q` reaches into the inside of the triangle, which turns
/// anticlockwise: no line of a side of either parts them.
bool entersTriangle(PlanePoint p, PlanePoint q, const std::array<PlanePoint, 3>& triangle) {
  for (std::size_t k = 0; k < 3; ++k) {
    const PlanePoint a = triangle[k];
    const PlanePoint b = triangle[(k + 1) % 3];
    if (orientation(a, b, p) <= 0 && orientation(a, b, q) <= 0) return false;
  }
  std::array<int, 3> sides{};
  std::ranges::transform(triangle, sides.begin(),
                         [&](PlanePoint r) { return orientation(p, q, r); });
  return !(std::ranges::all_of(sides, [](int side) { return side >= 0; }) ||
           std::ranges::all_of(sides, [](int side) { return side <= 0; }));
}

}  // namespace

int orientation(PlanePoint a, PlanePoint b, PlanePoint c) {
  // Within this bound of the rounded result its sign may be wrong: then it is worked out exactly.
  constexpr double errorBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
  const double left = (b.u - a.u) * (c.v - a.v);
  const double right = (b.v - a.v) * (c.u - a.u);
  const double turn = left - right;
  const double bound = errorBound * (std::abs(left) + std::abs(right));
  if (turn > bound && std::isfinite(bound)) return 1;
  if (turn < -bound && std::isfinite(bound)) return -1;
  // Two sides that meet, or an ear and its own corners, make many such tests.
  if (a == b || b == c || c == a) return 0;
  return exactOrientation(a, b, c);
}

Contact selfContactOfMeetingBoxes(std::span<const PlanePoint> outline) {
  const std::size_t count = outline.size();
  const auto end = [&](std::size_t k) { return outline[(k + 1) % count]; };
  std::vector<Span> spans;
  spans.reserve(count);
  for (std::size_t k = 0; k < count; ++k) spans.push_back(spanOf(outline[k], end(k)));
  Contact contact = Contact::none;
  anyMeetingPair(spans, [&](std::size_t j, std::size_t k) {
    Contact found = Contact::none;
    if ((j + 1) % count == k) {
      found = turnsBack(outline[j], outline[k], end(k)) ? Contact::touches : Contact::none;
    } else if ((k + 1) % count == j) {
      found = turnsBack(outline[k], outline[j], end(j)) ? Contact::touches : Contact::none;
    } else {
      found = contactOf(outline[j], end(j), outline[k], end(k));
    }
    contact = std::max(contact, found);
    return contact == Contact::crosses;
  });
  return contact;
}

bool keepsClearOfItself(std::span<const PlanePoint> outline) {
  const std::size_t count = outline.size();
  if (count < 3) return false;
  const auto lexLess = [](PlanePoint a, PlanePoint b) {
    return a.u < b.u || (a.u == b.u && a.v < b.v);
  };
  for (const PlanePoint p : outline) {
    if (!std::isfinite(p.u) || !std::isfinite(p.v)) return false;
  }
  const auto at = [&](std::size_t k) -> const PlanePoint& { return outline[k % count]; };
  for (std::size_t k = 0; k < count; ++k) {
    if (turnsBack(at(k + count - 1), at(k), at(k + 1))) return false;
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::sort(order,
                    [&](std::size_t a, std::size_t b) { return lexLess(outline[a], outline[b]); });
  for (std::size_t k = 1; k < count; ++k) {
    if (outline[order[k - 1]] == outline[order[k]]) return false;
  }

  // Side k runs from corner k to the next; here it is held from its lesser end to its greater.
  const auto low = [&](std::size_t side) { return std::min(at(side), at(side + 1), lexLess); };
  const auto high = [&](std::size_t side) { return std::max(at(side), at(side + 1), lexLess); };
  // Whether side a lies below side b where the sweep meets them both, which it does while neither
  // meets another: the side that starts later is placed by its lesser end, or, where both start
  // at one corner, by their greater ends.
  const auto below = [&](std::size_t a, std::size_t b) {
    if (a == b) return false;
    const bool aLater = !lexLess(low(a), low(b));
    const std::size_t later = aLater ? a : b;
    const std::size_t earlier = aLater ? b : a;
    int turn = orientation(low(earlier), high(earlier), low(later));
    if (turn == 0) turn = orientation(low(earlier), high(earlier), high(later));
    return aLater ? turn < 0 : turn > 0;
  };
  const auto meet = [&](std::size_t a, std::size_t b) {
    const std::size_t gap = a > b ? a - b : b - a;
    // Neighbours meet only at their corner, since none turns back.
    if (gap == 1 || gap == count - 1) return false;
    return contactOf(at(a), at(a + 1), at(b), at(b + 1)) != Contact::none;
  };
  using Sides = std::set<std::size_t, decltype(below)>;
  Sides sides(below);
  std::vector<Sides::iterator> places(count, sides.end());
  const auto meetsAcross = [&](Sides::iterator lower, Sides::iterator upper) {
    return lower != sides.end() && upper != sides.end() && meet(*lower, *upper);
  };
  // Sides meet first, in the sweep, where they are next to each other.
  for (const std::size_t corner : order) {
    const std::array<std::size_t, 2> touching{(corner + count - 1) % count, corner};
    for (const std::size_t side : touching) {
      if (!lexLess(low(side), outline[corner])) continue;
      const auto place = places[side];
      const auto upper = std::next(place);
      const auto lower = place == sides.begin() ? sides.end() : std::prev(place);
      sides.erase(place);
      if (meetsAcross(lower, upper)) return false;
    }
    for (const std::size_t side : touching) {
      if (lexLess(low(side), outline[corner])) continue;
      const auto [place, isNew] = sides.insert(side);
      if (!isNew) return false;
      places[side] = place;
      const auto lower = place == sides.begin() ? sides.end() : std::prev(place);
      if (meetsAcross(lower, place) || meetsAcross(place, std::next(place))) return false;
    }
  }
  return true;
}

Contact selfContact(std::span<const PlanePoint> outline) {
  return keepsClearOfItself(outline) ? Contact::none : selfContactOfMeetingBoxes(outline);
}

bool coverWithoutOverlap(std::span<const PlanePoint> outline,
                         std::span<const std::array<Index, 3>> triangles, Contact contact) {
  std::vector<std::array<PlanePoint, 3>> faces;
  std::vector<Span> spans;
  for (const auto& [a, b, c] : triangles) {
    const std::array<PlanePoint, 3> face{outline[a], outline[b], outline[c]};
    const int turn = orientation(face[0], face[1], face[2]);
    if (turn < 0) return false;
    // One on a line has no inside to share.
    if (turn == 0 || contact == Contact::none) continue;
    faces.push_back(face);
    spans.push_back(spanOf(face[0], face[1], face[2]));
  }
  return contact == Contact::none || !anyMeetingPair(spans, [&](std::size_t j, std::size_t k) {
           return !isParted(faces[j], faces[k]) && !isParted(faces[k], faces[j]);
         });
}

std::vector<std::array<Index, 3>> clipEarsExactly(std::span<const PlanePoint> outline) {
  if (outline.size() > maxExactCorners) return {};
  std::vector<Index> ring(outline.size());
  std::iota(ring.begin(), ring.end(), Index{0});
  std::vector<std::array<Index, 3>> triangles;
  const auto cut = [&](std::size_t at) {
    const std::size_t m = ring.size();
    std::array<Index, 3> triangle{ring[(at + m - 1) % m], ring[at], ring[(at + 1) % m]};
    std::rotate(triangle.begin(), std::min_element(triangle.begin(), triangle.end()),
                triangle.end());
    triangles.push_back(triangle);
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
  };
  const auto isEar = [&](std::size_t at) {
    const std::size_t m = ring.size();
    const std::array<PlanePoint, 3> ear{outline[ring[(at + m - 1) % m]], outline[ring[at]],
                                        outline[ring[(at + 1) % m]]};
    const int turn = orientation(ear[0], ear[1], ear[2]);
    if (turn <= 0) return turn == 0;
    for (std::size_t k = 0; k < m; ++k) {
      const std::size_t next = (k + 1) % m;
      const bool isEarSide = next == at || k == at;
      if (!isEarSide && entersTriangle(outline[ring[k]], outline[ring[next]], ear)) return false;
    }
    return true;
  };
  while (ring.size() > 3) {
    std::size_t at = 0;
    while (at < ring.size() && !isEar(at)) ++at;
    if (at == ring.size()) return {};
    cut(at);
  }
  if (orientation(outline[ring[0]], outline[ring[1]], outline[ring[2]]) < 0) return {};
  cut(1);
  return triangles;
}

}  // namespace mshconv
