/*
 * Builds small DXF drawings as text, runs mshconv on them and reads the results back. The entity
 * builders return runs of whole lines, which can be joined with + and handed to convert; that
 * wraps them into a drawing, writes it as a.dxf and starts the program. The caller checks the
 * outcome, then takes the PLY text apart with Ply or cuts a section out with textAfter.
 */
#include "tests/mshconv/drawing.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/dos/format.h"

namespace mshconv::testing {
namespace {

std::string coordinates(Vector3 point, std::size_t k) {
  // 17 significant digits bring a double back exactly.
  return dos::format("%d\n%.17g\n%d\n%.17g\n%d\n%.17g\n", 10 + k, point.x, 20 + k, point.y, 30 + k,
                     point.z);
}

}  // namespace

std::string groups(std::string_view text) {
  std::string lines(text);
  std::replace(lines.begin(), lines.end(), '|', '\n');
  return lines;
}

std::string colour(int number) { return dos::format("62\n%d\n", number); }

std::string face(const Points& corners, std::string_view head) {
  std::string text = dos::format("0\n3DFACE\n%s", head);
  // Corner numbers start again after ten, because corner 10 would otherwise use group 20, which is
  // the y of corner 0.
  for (std::size_t k = 0; k < corners.size(); ++k) text += coordinates(corners[k], k % 10);
  return text;
}

std::string polyline(const Points& points, const std::vector<std::vector<int>>& meshFaces) {
  std::string text = "0\nPOLYLINE\n";
  for (const Vector3 point : points) text += "0\nVERTEX\n" + coordinates(point, 0);
  for (const auto& numbers : meshFaces) {
    // Flag 128 marks a face record, whose groups from 71 on refer to the vertices above, counted
    // from 1.
    text += "0\nVERTEX\n70\n128\n";
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      dos::appendFormat(text, "%d\n%d\n", 71 + k, numbers[k]);
    }
  }
  return text + "0\nSEQEND\n";
}

std::string colouredFaces(const std::vector<int>& numbers) {
  std::string text;
  double z = 0;
  for (const int number : numbers) {
    // Each face lies one unit above the last, so no two share a vertex.
    text += face({{0, 0, z}, {1, 0, z}, {0, 1, z}}, colour(number));
    ++z;
  }
  return text;
}

std::string drawing(std::string_view entities) {
  return dos::format("0\nSECTION\n2\nENTITIES\n%s0\nENDSEC\n0\nEOF\n", entities);
}

test::Outcome convert(const test::Sandbox& box, std::string_view entities,
                      const std::vector<std::string>& options) {
  box.write("a.dxf", drawing(entities));
  test::Command command{"mshconv", "-quiet", "-Z-Y"};
  command.insert(command.end(), options.begin(), options.end());
  command.emplace_back("a.dxf");
  return box.run(command);
}

std::string textAfter(const test::Sandbox& box, std::string_view name, std::string_view heading) {
  const std::string text = box.text(name);
  const std::size_t at = text.find(dos::format("%s\n", heading));
  if (at == std::string::npos) throw std::runtime_error("no such heading in:\n" + text);
  return text.substr(at + heading.size() + 1);
}

Ply::Ply(const std::string& text) {
  std::istringstream lines(text);
  std::stringstream numbers;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with('#') && !line.starts_with('@')) numbers << line << '\n';
  }
  std::array<std::size_t, 3> counts{};
  numbers >> counts[0] >> counts[1] >> counts[2];
  vertices.resize(counts[0]);
  normals.resize(counts[1]);
  polygons.resize(counts[2]);
  for (Points* table : {&vertices, &normals}) {
    for (Vector3& v : *table) numbers >> v.x >> v.y >> v.z;
  }
  for (auto& polygon : polygons) {
    for (int& number : polygon) numbers >> number;
  }
  // Too few numbers leave the stream failed, and too many leave a word to read; both mean that the
  // counts do not fit the tables.
  if (std::string rest; !numbers || numbers >> rest) throw std::runtime_error("wrong PLY counts");
}

double Ply::area() const {
  const auto areaOf = [&](int a, int b, int c) {
    const Vector3 n = cross(vertices.at(b) - vertices.at(a), vertices.at(c) - vertices.at(a));
    return std::sqrt(dot(n, n)) / 2;
  };
  double sum = 0;
  for (const auto& p : polygons) {
    // A quadrangle's corners go in zigzag, so its second half is the triangle of corners 2, 4 and
    // 3.
    sum += areaOf(p[1], p[2], p[3]) + (p[0] == 1 ? areaOf(p[2], p[4], p[3]) : 0);
  }
  return sum;
}

}  // namespace mshconv::testing
