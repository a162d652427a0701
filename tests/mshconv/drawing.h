// Small DXF drawings for the converter's tests, and a reader for the geometry that comes of them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mshconv/vector3.h"
#include "tests/support/sandbox.h"

namespace mshconv::testing {

using Points = std::vector<Vector3>;

inline const Points triangle{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
inline const Points square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

/// Groups written on one line, with '|' for each line end.
std::string groups(std::string_view text);

std::string colour(int number);

/// `head` is groups that go before the corners.
std::string face(const Points& corners, std::string_view head = {});
std::string polyline(const Points& points, const std::vector<std::vector<int>>& meshFaces = {});

/// One triangle for each colour number, none of which touches another.
std::string colouredFaces(const std::vector<int>& numbers);

/// A whole file with these entities.
std::string drawing(std::string_view entities);

/// Converts the entities as a.dxf, quietly and with the drawing's axes kept.
test::Outcome convert(const test::Sandbox& box, std::string_view entities,
                      const std::vector<std::string>& options = {});

/// What follows the line `heading` in a text file of the sandbox.
std::string textAfter(const test::Sandbox& box, std::string_view name, std::string_view heading);

struct Ply {
  explicit Ply(const std::string& text);

  [[nodiscard]] double area() const;

  Points vertices;
  Points normals;
  std::vector<std::array<int, 9>> polygons;
};

}  // namespace mshconv::testing
