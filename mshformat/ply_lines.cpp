#include "mshformat/ply_lines.h"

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
  const auto& [type, v, n] = polygon;
  std::string line = dos::format(base == TypeBase::hexadecimal ? "%x" : "%d", type);
  dos::appendFormat(line, " %d %d %d %d %d %d %d %d", v[0], v[1], v[2], v[3], n[0], n[1], n[2],
                    n[3]);
  return line;
}

void swapCorners(PolygonLine& polygon) {
  std::swap(polygon.vertices[1], polygon.vertices[2]);
  std::swap(polygon.normals[1], polygon.normals[2]);
}

}  // namespace mshformat
