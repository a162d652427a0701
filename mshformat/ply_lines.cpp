#include "mshformat/ply_lines.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/dos/format.h"

namespace mshformat {

std::optional<PlyCounts> parsePlyCounts(std::string_view line) {
  PlyCounts counts;
  if (!dos::Scanner(line).read(counts.vertices, counts.normals, counts.polygons)) {
    return std::nullopt;
  }
  return counts;
}

bool hasVertices(const PolygonLine& polygon, std::int32_t vertexCount) {
  constexpr std::array<int, 8> cornersOfType{3, 4, 2, 1};
  const int corners = cornersOfType[static_cast<std::size_t>(polygon.type & polygonTypes::mask)];
  return corners != 0 &&
         std::all_of(polygon.vertices.begin(), polygon.vertices.begin() + corners,
                     [&](std::int32_t index) { return index >= 0 && index < vertexCount; });
}

std::optional<PolygonLine> parsePolygonLine(std::string_view line, TypeBase base) {
  dos::Scanner scanner(line);
  PolygonLine polygon;
  auto& [type, v, n] = polygon;
  if (!scanner.readInteger(type, static_cast<int>(base)) ||
      !scanner.read(v[0], v[1], v[2], v[3], n[0], n[1], n[2], n[3])) {
    return std::nullopt;
  }
  return polygon;
}

std::string formatPolygonLine(const PolygonLine& polygon, TypeBase base) {
  std::string line;
  appendPolygonLine(line, polygon, base);
  return line;
}

void appendPolygonLine(std::string& line, const PolygonLine& polygon, TypeBase base) {
  const auto& [type, v, n] = polygon;
  dos::appendFormat(line, base == TypeBase::hexadecimal ? "%x" : "%d", type);
  // Models have tens of thousands of these lines, so the indices go around the format's parser.
  std::array<char, 8 * sizeof(" -2147483648")> indices;
  char* end = indices.data();
  for (const std::int32_t index : {v[0], v[1], v[2], v[3], n[0], n[1], n[2], n[3]}) {
    *end++ = ' ';
    end = std::to_chars(end, indices.end(), index).ptr;
  }
  line.append(indices.data(), end);
}

void swapCorners(PolygonLine& polygon) {
  std::swap(polygon.vertices[1], polygon.vertices[2]);
  std::swap(polygon.normals[1], polygon.normals[2]);
}

}  // namespace mshformat
