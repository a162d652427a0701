// The triangulation, and the hashed searches and caches against plain walks and plain readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <numbers>
#include <optional>
#include <random>

#include "mshconv/crossing.h"
#include "mshconv/normals.h"
#include "mshconv/point_log.h"
#include "mshconv/quadrangulate.h"
#include "mshconv/recent_reals.h"
#include "mshconv/triangulate.h"
#include "mshconv/vertex_finder.h"
#include "tests/mshconv/drawing.h"

namespace mshconv::testing {
namespace {

using Triangles = std::vector<Triangle>;

Triangles triangulated(const Points& outline) {
  Triangles triangles{{7, 7, 7}};  // replaced
  triangulate_polygon(outline, triangles);
  return triangles;
}

TEST(Triangulate, CutsTheShortestEarFirstAndOfEqualOnesTheFirst) {
  const std::pair<Points, Triangles> cases[] = {
      {square, {{0, 1, 2}, {0, 2, 3}}},
      {{{0, 0, 0}, {3, -2, 0}, {6, 0, 0}, {3, 2, 0}}, {{1, 2, 3}, {0, 1, 3}}},  // a lozenge
      {{{0, 0, 0}, {9, -1, 0}, {8, 0, 0}, {9, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}},  // a dart
      {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 2}}},
      {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {}},
  };
  for (const auto& [outline, triangles] : cases) EXPECT_EQ(triangulated(outline), triangles);
}

TEST(Triangulate, CutsQuadranglesAsTheEarClipperDoes) {
  std::mt19937 random(2);
  const auto coordinate = [&] { return static_cast<double>(random() % 7) - 3; };  // ties, lines
  int convex = 0;
  for (int round = 0; round < 20000; ++round) {
    Points outline;
    for (int k = 0; k < 4; ++k) outline.push_back({coordinate(), coordinate(), coordinate() / 4});
    if (normalize(cross(outline[1] - outline[0], outline[2] - outline[0]) +
                  cross(outline[2] - outline[0], outline[3] - outline[0])) == Vector3{}) {
      continue;
    }
    Triangles clipped;
    clip_ears(outline, clipped);
    const Triangles triangles = triangulated(outline);
    if (!triangles.empty()) {
      ASSERT_EQ(triangles, clipped) << round;
    }
    convex += triangles.size() == 2 && outline[0] != outline[2] ? 1 : 0;
  }
  EXPECT_GT(convex, 1000);
}

/// Triangles that all face as the outline does and add up to its area leave no gap and no overlap.
void expectExactCover(const Points& flat) {
  double area = 0;
  for (std::size_t k = 0; k < flat.size(); ++k) {
    area += cross(flat[k], flat[(k + 1) % flat.size()]).z;
  }
  Points tilted;
  for (const Vector3 p : flat) tilted.push_back({0.6 * p.x + 7, p.y - 0.3, 0.8 * p.x});

  for (const Points& outline : {flat, tilted}) {
    const Triangles triangles = triangulated(outline);
    ASSERT_EQ(triangles.size(), flat.size() - 2);
    double sum = 0;
    for (const auto& [a, b, c] : triangles) {
      const double part = cross(flat[b] - flat[a], flat[c] - flat[a]).z;
      ASSERT_GT(part / area, 1e-9);
      sum += part;
    }
    ASSERT_NEAR(sum / area, 1, 1e-9);
  }
}

TEST(Triangulate, CoversConcaveOutlinesFromEveryStartInBothDirections) {
  std::mt19937 random(1);
  for (int round = 0; round < 40; ++round) {
    // Columns of random heights: concave and straight corners, many of them in line.
    const int columns = 2 + round % 7;
    Points outline;
    for (int x = 0; x <= columns; ++x) outline.push_back({1.0 * x, 0, 0});
    for (int x = columns; x > 0; --x) {
      const double height = 1 + static_cast<double>(random() % 3);
      if (outline.back().y != height) outline.push_back({1.0 * x, height, 0});
      outline.push_back({x - 1.0, height, 0});
    }
    for (std::size_t turn = 0; turn < outline.size(); ++turn) {
      std::rotate(outline.begin(), outline.begin() + 1, outline.end());
      expectExactCover(outline);
      expectExactCover({outline.rbegin(), outline.rend()});
    }
  }
}

Vector3 areaNormalOf(const Points& outline) {
  Vector3 sum;
  for (std::size_t k = 2; k < outline.size(); ++k) {
    sum = sum + cross(outline[k - 1] - outline[0], outline[k] - outline[0]);
  }
  return sum;
}

TEST(Triangulate, TriesAnEarOnlyAgainstTheCornersNearItWithTheSameTriangles) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> unit(0, 1);
  // Stars of a few radii, on a grid or not, with corners in line and corners off a line by a
  // hair, so that slivers meet corners along their sides; and outlines that cross themselves.
  const auto outlineOf = [&](int shape, std::size_t count) {
    Points outline;
    for (std::size_t k = 0; k < count; ++k) {
      const double angle =
          2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count);
      const double radius = 1 + static_cast<double>(random() % 4);
      switch (shape) {
        case 0:
          outline.push_back({std::round(4 * radius * std::cos(angle)),
                             std::round(4 * radius * std::sin(angle)), 0});
          break;
        case 1:
          outline.push_back({radius * std::cos(angle), radius * std::sin(angle), 0});
          break;
        case 2:
          outline.push_back(
              {static_cast<double>(k % 7), 1e-12 * unit(random) * static_cast<double>(k % 3), 0});
          break;
        default:
          outline.push_back(
              {static_cast<double>(random() % 7), static_cast<double>(random() % 7), 0});
      }
    }
    return outline;
  };
  for (int round = 0; round < 4000; ++round) {
    const Points outline = outlineOf(round % 4, 5 + random() % 60);
    if (normalize(areaNormalOf(outline)) == Vector3{}) continue;
    Triangles nearby;
    Triangles every;
    clip_ears(outline, nearby, EarSearch::nearby);
    clip_ears(outline, every, EarSearch::everyCorner);
    ASSERT_EQ(nearby, every) << round;
  }
  // Stars of many spikes, each ear of which is a sliver whose thin end passes the concave corners
  // beside it, some a hair away: the search widens with the sliver's thinness.
  for (int round = 0; round < 12; ++round) {
    const std::size_t count = 600 + random() % 600;
    const double inner = round % 3 == 0 ? 1e-3 : 1 + 20 * unit(random);
    Points outline;
    for (std::size_t k = 0; k < count; ++k) {
      const double angle =
          2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(count);
      const double radius = k % 2 != 0 ? inner * (1 + 1e-9 * unit(random)) : 1000;
      outline.push_back({radius * std::cos(angle), radius * std::sin(angle), 0});
    }
    Triangles nearby;
    Triangles every;
    clip_ears(outline, nearby, EarSearch::nearby);
    clip_ears(outline, every, EarSearch::everyCorner);
    ASSERT_EQ(nearby, every) << round;
  }
}

TEST(Triangulate, CoversASpiral) {
  Points outline(400);
  for (std::size_t k = 0; k < 200; ++k) {
    const double angle = 0.2 * static_cast<double>(k);
    const Vector3 direction{std::cos(angle), std::sin(angle), 0};
    outline[k] = (angle + 5) * direction;
    outline[399 - k] = (angle + 2) * direction;
  }
  expectExactCover(outline);
}

TEST(Triangulate, CoversAnOutlineThatTouchesItselfOrGivesNothing) {
  // A corner on the bottom edge: two loops that run the same way, and then two that do not.
  const Points sameWay{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 0, 0}, {0, 2, 0}};
  const Points figureEight{{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 0, 0}, {2, -2, 0}, {0, -2, 0}};
  double sum = 0;
  for (const auto& [a, b, c] : triangulated(sameWay)) {
    const double part = cross(sameWay[b] - sameWay[a], sameWay[c] - sameWay[a]).z;
    EXPECT_GE(part, 0);
    sum += part;
  }
  EXPECT_EQ(sum, 8);
  EXPECT_EQ(triangulated(figureEight), Triangles{});
}

TEST(Crossing, TellsTheTurnOfPointsOffALineByAHairExactly) {
  // The middle point is off the line y = x by (j - i) steps of 2^-53, whatever their size.
  for (const int scale : {0, 600, -500}) {
    for (int i = 0; i < 12; ++i) {
      for (int j = 0; j < 12; ++j) {
        const auto at = [&](double x, double y) {
          return PlanePoint{std::ldexp(x, scale), std::ldexp(y, scale)};
        };
        const PlanePoint off = at(0.5 + i * 0x1p-53, 0.5 + j * 0x1p-53);
        EXPECT_EQ(orientation(at(12, 12), at(24, 24), off), (j > i) - (j < i)) << i << j << scale;
      }
    }
  }
}

/// The judge of the random outlines below, exact in integers and apart from the code it judges.
struct GridPoint {
  std::int64_t x;
  std::int64_t y;
};
using GridOutline = std::vector<GridPoint>;

std::int64_t turnOf(GridPoint a, GridPoint b, GridPoint c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

int signOf(std::int64_t value) { return (value > 0) - (value < 0); }

bool crossInside(GridPoint a, GridPoint b, GridPoint c, GridPoint d) {
  return signOf(turnOf(a, b, c)) * signOf(turnOf(a, b, d)) < 0 &&
         signOf(turnOf(c, d, a)) * signOf(turnOf(c, d, b)) < 0;
}

bool liesOnSide(GridPoint p, GridPoint a, GridPoint b) {
  return turnOf(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

struct Judgement {
  bool crosses = false;  ///< Two sides cross inside both.
  bool touches = false;  ///< A corner lies on a side that does not end at it.
};

Judgement judge(const GridOutline& outline) {
  const std::size_t n = outline.size();
  Judgement judgement;
  for (std::size_t j = 0; j < n; ++j) {
    const GridPoint a = outline[j];
    const GridPoint b = outline[(j + 1) % n];
    for (std::size_t k = 0; k < n; ++k) {
      judgement.crosses = judgement.crosses || crossInside(a, b, outline[k], outline[(k + 1) % n]);
      const bool endsAt = k == j || k == (j + 1) % n;
      judgement.touches = judgement.touches || (!endsAt && liesOnSide(outline[k], a, b));
    }
  }
  return judgement;
}

std::int64_t twiceAreaOf(const GridOutline& outline) {
  std::int64_t sum = 0;
  for (std::size_t k = 0; k < outline.size(); ++k) {
    const GridPoint a = outline[k];
    const GridPoint b = outline[(k + 1) % outline.size()];
    sum += a.x * b.y - a.y * b.x;
  }
  return sum;
}

/// How often the outline winds around the point; none when the point is on it.
std::optional<int> windingAround(const GridOutline& outline, GridPoint p) {
  int winding = 0;
  for (std::size_t k = 0; k < outline.size(); ++k) {
    const GridPoint a = outline[k];
    const GridPoint b = outline[(k + 1) % outline.size()];
    if (liesOnSide(p, a, b)) return std::nullopt;
    if (a.y <= p.y && p.y < b.y && turnOf(a, b, p) > 0) ++winding;
    if (b.y <= p.y && p.y < a.y && turnOf(a, b, p) < 0) --winding;
  }
  return winding;
}

/// Whether two triangles, each turning anticlockwise, share some of their insides: no side of
/// either has the other wholly on its outer side.
bool shareInside(const std::array<GridPoint, 3>& one, const std::array<GridPoint, 3>& other) {
  const auto parts = [](const auto& t, const auto& u) {
    for (std::size_t k = 0; k < 3; ++k) {
      if (std::ranges::all_of(u,
                              [&](GridPoint r) { return turnOf(t[k], t[(k + 1) % 3], r) <= 0; })) {
        return true;
      }
    }
    return false;
  };
  return !parts(one, other) && !parts(other, one);
}

/// The triangles face the outline's way, lie inside it and do not overlap, and fill it.
void expectCleanCover(const GridOutline& outline, const Triangles& triangles, int round) {
  const int way = signOf(twiceAreaOf(outline));
  std::vector<std::array<GridPoint, 3>> faces;
  std::int64_t sum = 0;
  for (const auto& [a, b, c] : triangles) {
    // Anticlockwise, whichever way the outline runs.
    std::array<GridPoint, 3> face{outline[a], outline[b], outline[c]};
    if (way < 0) std::swap(face[1], face[2]);
    const std::int64_t twice = turnOf(face[0], face[1], face[2]);
    ASSERT_GE(twice, 0) << round;
    sum += twice;
    if (twice == 0) continue;
    // Points inside the triangle, near its centre and near each corner, are inside the outline,
    // or on a side of it that runs into the outline and out again.
    GridOutline scaled;
    for (const GridPoint p : outline) scaled.push_back({6 * p.x, 6 * p.y});
    for (const std::array<std::int64_t, 3> weights :
         {std::array<std::int64_t, 3>{2, 2, 2}, {4, 1, 1}, {1, 4, 1}, {1, 1, 4}}) {
      GridPoint sample{0, 0};
      for (std::size_t k = 0; k < 3; ++k) {
        sample.x += weights[k] * face[k].x;
        sample.y += weights[k] * face[k].y;
      }
      const auto winding = windingAround(scaled, sample);
      if (winding) {
        ASSERT_EQ(*winding * way, 1) << round;
      }
    }
    for (const auto& earlier : faces) ASSERT_FALSE(shareInside(earlier, face)) << round;
    faces.push_back(face);
  }
  EXPECT_EQ(sum, std::abs(twiceAreaOf(outline))) << round;
}

/// Corners at rising angles around a centre: a star, which keeps clear of itself unless the
/// rounding to the grid puts two corners on one ray.
GridOutline starAround(std::mt19937& random, GridPoint centre, int corners, int fromDegree,
                       int toDegree) {
  std::vector<int> degrees;
  while (degrees.size() < static_cast<std::size_t>(corners)) {
    degrees.push_back(fromDegree + static_cast<int>(random() % (toDegree - fromDegree)));
  }
  std::ranges::sort(degrees);
  GridOutline star;
  for (const int degree : degrees) {
    const double angle = degree * std::numbers::pi / 180;
    const double radius = 5 + static_cast<double>(random() % 26);
    star.push_back({centre.x + std::llround(radius * std::cos(angle)),
                    centre.y + std::llround(radius * std::sin(angle))});
  }
  return star;
}

bool isClean(const GridOutline& outline) {
  const Judgement judgement = judge(outline);
  return !judgement.crosses && !judgement.touches;
}

/// Two stars that run anticlockwise and meet at one corner, the rightmost of the first: an outline
/// that touches itself there and nowhere crosses.
std::optional<GridOutline> touchingStars(std::mt19937& random) {
  GridOutline first = starAround(random, {0, 0}, 3 + static_cast<int>(random() % 6), 0, 360);
  const auto rightmost = std::ranges::max_element(first, {}, &GridPoint::x);
  const auto isCleanAnticlockwise = [](const GridOutline& star) {
    return isClean(star) && twiceAreaOf(star) > 0;
  };
  if (std::ranges::count(first, rightmost->x, &GridPoint::x) != 1 || !isCleanAnticlockwise(first)) {
    return {};
  }
  std::rotate(first.begin(), rightmost, first.end());
  const GridPoint touch = first.front();
  GridOutline second =
      starAround(random, {touch.x + 40, touch.y}, 2 + static_cast<int>(random() % 5), -150, 150);
  second.insert(second.begin(), touch);
  if (!isCleanAnticlockwise(second)) return {};
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(Crossing, RefusesEveryOutlineThatCrossesItselfAndCoversEveryOtherWithoutOverlap) {
  std::mt19937 random(27);
  int crossing = 0;
  int touching = 0;
  int simple = 0;
  for (int round = 0; round < 12000; ++round) {
    std::optional<GridOutline> outline;
    bool knownToTouchOnly = false;
    switch (round % 3) {
      case 0:
        outline = starAround(random, {0, 0}, 4 + static_cast<int>(random() % 20), 0, 360);
        break;
      case 1:
        outline = touchingStars(random);
        knownToTouchOnly = true;
        break;
      default:
        outline.emplace();
        for (std::size_t k = 4 + random() % 6; k > 0; --k) {
          outline->push_back(
              {static_cast<std::int64_t>(random() % 20), static_cast<std::int64_t>(random() % 20)});
        }
    }
    if (!outline || twiceAreaOf(*outline) == 0) continue;
    Points points;
    for (const GridPoint p : *outline) {
      points.push_back({static_cast<double>(p.x), static_cast<double>(p.y), 0});
    }
    const Triangles triangles = triangulated(points);
    const Judgement judgement = judge(*outline);
    if (judgement.crosses) {
      ASSERT_EQ(triangles, Triangles{}) << round;
      ++crossing;
    } else if (knownToTouchOnly || !judgement.touches) {
      ASSERT_EQ(triangles.size() + 2, outline->size()) << round;
      expectCleanCover(*outline, triangles, round);
      ++(judgement.touches ? touching : simple);
    } else {
      // A corner on a side may be where the outline passes through itself: then it gives nothing.
      if (triangles.empty()) continue;
      ASSERT_EQ(triangles.size() + 2, outline->size()) << round;
      expectCleanCover(*outline, triangles, round);
    }
  }
  EXPECT_GT(crossing, 2000);
  EXPECT_GT(touching, 1000);
  EXPECT_GT(simple, 3000);
}

TEST(Crossing, SweepFindsAContactWhereverTheSearchOfAllSidesDoes) {
  // Stars, whose corners the grid puts on one another and on one line now and then, and which are
  // then changed at one corner: moved onto another corner or onto a side, or anywhere, doubled,
  // or sent back along a side. Then small drawings at random, and all of them turned at an angle
  // or scaled by a power of two.
  std::mt19937 random(28);
  std::map<Contact, int> seen;
  for (int round = 0; round < 20000; ++round) {
    GridOutline grid;
    if (round % 4 == 3) {
      for (std::size_t k = 3 + random() % 8; k > 0; --k) {
        grid.push_back(
            {static_cast<std::int64_t>(random() % 6), static_cast<std::int64_t>(random() % 6)});
      }
    } else {
      grid = starAround(random, {0, 0}, 3 + static_cast<int>(random() % 60), 0, 360);
      for (GridPoint& p : grid) p = {2 * p.x, 2 * p.y};
      const std::size_t k = random() % grid.size();
      const GridPoint other = grid[random() % grid.size()];
      const GridPoint next = grid[(k + 1) % grid.size()];
      switch (random() % 6) {
        case 0:
          grid[k] = other;
          break;
        case 1:
          grid[k] = {(other.x + next.x) / 2, (other.y + next.y) / 2};
          break;
        case 2:
          grid[k] = {static_cast<std::int64_t>(random() % 60) - 30,
                     static_cast<std::int64_t>(random() % 60) - 30};
          break;
        case 3:
          grid.insert(grid.begin() + static_cast<std::ptrdiff_t>(k), grid[k]);
          break;
        case 4:
          grid.insert(grid.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                      {(grid[k].x + next.x) / 2, (grid[k].y + next.y) / 2});
          break;
        default:
          break;
      }
    }
    const double angle = round % 3 == 0 ? 0.1 * static_cast<double>(random() % 63) : 0;
    const double scale = std::ldexp(1.0, static_cast<int>(random() % 200) - 100);
    std::vector<PlanePoint> outline;
    for (const GridPoint p : grid) {
      const double u = static_cast<double>(p.x);
      const double v = static_cast<double>(p.y);
      outline.push_back({scale * (u * std::cos(angle) - v * std::sin(angle)),
                         scale * (u * std::sin(angle) + v * std::cos(angle))});
    }
    const Contact contact = selfContactOfMeetingBoxes(outline);
    ASSERT_EQ(keepsClearOfItself(outline), contact == Contact::none) << round;
    ASSERT_EQ(selfContact(outline), contact) << round;
    ++seen[contact];
  }
  EXPECT_GT(seen[Contact::none], 3000);
  EXPECT_GT(seen[Contact::touches], 3000);
  EXPECT_GT(seen[Contact::crosses], 3000);
}

using Bits = std::array<std::uint64_t, 3>;

TEST(PointLog, GivesBackThePointsInTheirOrderWithOneIdForEachBitPattern) {
  std::mt19937 random(4);
  PointLog log;
  std::vector<Vector3> recorded;
  for (int k = 0; k < 100003; ++k) {
    // Near and far repeats, and a zero of either sign.
    const double x = k % 7 == 0 ? -0.0 : static_cast<double>(random() % (k % 3 == 0 ? 40000 : 9));
    recorded.push_back({x, 0.5, k % 5 == 0 ? 0.0 : 1.0});
    log.record(recorded.back());
  }
  log.endRecording();
  const std::size_t distinctPoints = log.distinctPoints();
  std::map<Bits, Index> ids;
  for (const Vector3 point : recorded) {
    const DrawnPoint replayed = log.replay();
    ASSERT_EQ(std::bit_cast<Bits>(replayed.position), std::bit_cast<Bits>(point));
    // Numbered as they first come.
    const auto [known, isNew] = ids.try_emplace(std::bit_cast<Bits>(point), ids.size());
    ASSERT_EQ(replayed.id, known->second);
  }
  EXPECT_TRUE(ids.contains(std::bit_cast<Bits>(Vector3{0.0, 0.5, 1.0})));
  EXPECT_TRUE(ids.contains(std::bit_cast<Bits>(Vector3{-0.0, 0.5, 1.0})));
  EXPECT_EQ(distinctPoints, ids.size());
  EXPECT_EQ(log.distinctPoints(), 0U);  // let go of with the last
}

TEST(PointLog, LetsGoOfPointsThatWouldOutweighWhatTheyGive) {
  // A strip of 2,000 points, each met three times, and then points that are all new.
  const auto record = [](PointLog& log, int newPoints) {
    for (int k = 0; k < 3000; ++k) {
      log.record({static_cast<double>(k / 3), 0, 0});
      log.record({static_cast<double>(k / 3), 1, 0});
    }
    for (int k = 0; k < newPoints; ++k) log.record({static_cast<double>(k), 2, 0});
    log.endRecording();
  };
  struct Case {
    int newPoints;
    bool keptIfMayForget;
    bool keptOtherwise;
  };
  // Mostly new when the log must grow, which a merge distance makes little worth keeping; and more
  // distinct points than a model can have vertices.
  for (const auto [newPoints, keptIfMayForget, keptOtherwise] :
       {Case{0, true, true}, Case{5000, false, true}, Case{70000, false, false}}) {
    for (const bool mayForget : {false, true}) {
      PointLog log(mayForget);
      record(log, newPoints);
      const bool kept = mayForget ? keptIfMayForget : keptOtherwise;
      EXPECT_EQ(log.keepsPoints(), kept) << newPoints << " " << mayForget;
      EXPECT_EQ(log.differInValue(), kept);
      EXPECT_EQ(log.distinctPoints(), kept ? 2000U + newPoints : 0U);
    }
  }
}

TEST(RecentReals, GiveWhatTheReaderGivesForEveryText) {
  // More texts than places, so that many share one, met again near and far: texts that differ only
  // beyond their first word, or only in their length (zero bytes behind them), and texts too long
  // to keep.
  std::mt19937 random(6);
  const auto digits = [&](std::size_t count) {
    std::string text;
    while (text.size() < count) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  std::vector<std::string> texts{"", "  7", "x", "-0", "0"};
  for (char last = '0'; last <= '9'; ++last)
    texts.push_back("1234567.12345678" + std::string(1, last));
  while (texts.size() < 6000) {
    const std::string text = random() % 2 == 0
                                 ? "1234567." + digits(1 + random() % 8)
                                 : digits(1 + random() % 6) + "." + digits(random() % 3);
    for (std::size_t zeros = 0; zeros < 3; ++zeros)
      texts.push_back(text + std::string(zeros, '\0'));
  }
  RecentReals reals;
  for (int k = 0; k < 200000; ++k) {
    const std::string& text = texts[k % 2 == 0 ? random() % texts.size() : random() % 60];
    ASSERT_EQ(std::bit_cast<std::uint64_t>(reals.toDouble(text)),
              std::bit_cast<std::uint64_t>(dos::toDouble(text)))
        << text;
  }
}

class Searches : public ::testing::Test {
 protected:
  double pick(unsigned choices) { return static_cast<double>(random_() % choices); }

  /// Triangles between few points, so that many share an edge or a normal.
  Model randomMesh() {
    Model model(context_);
    for (int i = 0; i < 14; ++i) model.vertices.add({{pick(4), pick(4), pick(2)}});
    while (model.polygons.size() < 400) {
      const auto index = [&](unsigned choices) { return static_cast<Index>(pick(choices)); };
      const Index a = index(14);
      const Index b = index(14);
      const Index c = index(14);
      if (a != b && b != c && c != a) model.polygons.add({{a, b, c, c}, index(2)});
    }
    return model;
  }

  dos::StringOutput unused_;
  toollib::Context context_{{unused_, unused_}};
  std::mt19937 random_{2};
};

TEST_F(Searches, FindTheFirstVertexWithinTheDistance) {
  for (const double distance : {0.0, 1e-200, 0.25, -0.3, 0.5, 2.0, 1e200}) {
    Model model(context_);
    VertexFinder finder(model.vertices, distance, 1000);
    Points plain;
    for (int i = 0; i < 1500; ++i) {
      const Vector3 point = (pick(2) - 0.5) * Vector3{pick(20) / 2, pick(20) / 2, pick(3)};
      const auto first = std::find_if(plain.begin(), plain.end(), [&](Vector3 other) {
        return squaredDistance(point, other) <= distance * distance;
      });
      const Index expected =
          first == plain.end() ? noIndex : static_cast<Index>(first - plain.begin());
      ASSERT_EQ(finder.find_vertex(point), expected) << distance;
      if (expected != noIndex) continue;
      finder.add_vertex(point);
      plain.push_back(point);
    }
  }
}

TEST_F(Searches, ShareTheFirstEqualNormal) {
  Model model = randomMesh();
  ASSERT_TRUE(create_reduced_normals(model, Shading::flat));
  Points plain;
  for (Index i = 0; i < model.polygons.size(); ++i) {
    const auto& corner = model.polygons[i].corner;
    const Vector3 normal = model.normalOf(corner[0], corner[1], corner[2]);
    const auto first = std::find(plain.begin(), plain.end(), normal);
    ASSERT_EQ(model.polygons[i].normal, first - plain.begin());
    if (first == plain.end()) plain.push_back(normal);
  }
  EXPECT_EQ(model.normals.size(), plain.size());
  EXPECT_LT(plain.size(), 300U);
}

using Corners = std::array<Index, 4>;

std::vector<Corners> pairPlainly(const Model& model, double angle) {
  const auto normalOf = [&](const Corners& c) {
    const Vector3 n = model.normalOf(c[0], c[1], c[2]);
    return Vector3{static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
  };
  const auto has = [](const Corners& c, Index v) { return c[0] == v || c[1] == v || c[2] == v; };
  std::vector<Corners> result;
  std::vector<bool> gone(model.polygons.size());
  for (Index k = 0; k < model.polygons.size(); ++k) {
    if (gone[k]) continue;
    Corners t = model.polygons[k].corner;
    for (Index m = k + 1; m < model.polygons.size(); ++m) {
      const Corners& u = model.polygons[m].corner;
      if (gone[m] || model.polygons[m].material != model.polygons[k].material) continue;
      if (has(u, t[0]) + has(u, t[1]) + has(u, t[2]) != 2) continue;
      const double least = std::cos(angle * (std::numbers::pi / 180));
      if (angle == 0 ? normalOf(t) != normalOf(u) : dot(normalOf(t), normalOf(u)) < least) continue;
      while (has(u, t[0])) t = {t[1], t[2], t[0]};
      t[3] = *std::find_if(u.begin(), u.end(), [&](Index v) { return !has(t, v); });
      gone[m] = true;
      break;
    }
    result.push_back(t);
  }
  return result;
}

TEST_F(Searches, PairWithTheFirstSuitableTriangle) {
  for (const double angle : {0.0, 1.0, 35.0, 170.0}) {
    Model model = randomMesh();
    const std::vector<Corners> expected = pairPlainly(model, angle);
    EXPECT_LE(quadrangulate(context_, model, angle), angle);
    ASSERT_EQ(model.polygons.size(), expected.size());
    EXPECT_LT(expected.size(), 390U);
    for (Index i = 0; i < expected.size(); ++i) ASSERT_EQ(model.polygons[i].corner, expected[i]);
  }
}

}  // namespace
}  // namespace mshconv::testing
