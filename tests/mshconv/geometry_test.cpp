// The triangulation, and the hashed searches and caches against plain walks and plain readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <numbers>
#include <random>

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
  EXPECT_EQ(log.distinctPoints(), ids.size());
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
