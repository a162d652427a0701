#include "mshformat/ply_lines.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/dos/line_writer.h"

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

namespace {

/// The line as writers make it: nine unsigned decimals between blanks, each of up to nine digits,
/// so that none overflows, and a type of one digit, which reads alike in either base. None for any
/// other line, which the scanner then reads.
std::optional<PolygonLine> readPlainPolygonLine(std::string_view line) {
  constexpr std::ptrdiff_t maxDigits = 9;
  std::array<std::int32_t, 9> numbers{};
  const char* at = line.data();
  const char* const end = at + line.size();
  for (std::size_t place = 0; place < numbers.size(); ++place) {
    while (at != end && *at == ' ') ++at;
    const char* const start = at;
    std::uint32_t value = 0;  // wraps only in a run that is refused below
    for (; at != end && dos::isDigit(*at); ++at)
      value = value * 10 + static_cast<std::uint32_t>(*at - '0');
    const std::ptrdiff_t digits = at - start;
    // Another character between numbers leaves the next without digits. What follows the last one
    // is ignored, as the scanner ignores it.
    if (digits == 0 || digits > maxDigits || (place == 0 && digits != 1)) return std::nullopt;
    numbers[place] = static_cast<std::int32_t>(value);
  }
  return PolygonLine{numbers[0],
                     {numbers[1], numbers[2], numbers[3], numbers[4]},
                     {numbers[5], numbers[6], numbers[7], numbers[8]}};
}

}  // namespace

std::optional<PolygonLine> parsePolygonLine(std::string_view line, TypeBase base) {
  if (auto polygon = readPlainPolygonLine(line)) return polygon;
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

char* writePolygonLine(char* out, const PolygonLine& polygon, TypeBase base) {
  const auto& [type, v, n] = polygon;
  // A hexadecimal type shows its 32 bits, as "%x" does.
  out = base == TypeBase::hexadecimal
            ? std::to_chars(out, out + 8, static_cast<std::uint32_t>(type), 16).ptr
            : dos::writeDecimal(out, type);
  for (const std::int32_t index : {v[0], v[1], v[2], v[3], n[0], n[1], n[2], n[3]}) {
    *out++ = ' ';
    out = dos::writeDecimal(out, index);
  }
  return out;
}

void appendPolygonLine(std::string& line, const PolygonLine& polygon, TypeBase base) {
  dos::appendInPlace(line, maxPolygonLineLength,
                     [&](char* out) { return writePolygonLine(out, polygon, base); });
}

char* writeVectorLine(char* out, double x, double y, double z) {
  static constexpr dos::Conversion form{.positiveSign = ' ', .width = 10, .letter = 'E'};
  out = dos::writeReal(out, x, form);
  *out++ = ' ';
  out = dos::writeReal(out, y, form);
  *out++ = ' ';
  return dos::writeReal(out, z, form);
}

void swapCorners(PolygonLine& polygon) {
  std::swap(polygon.vertices[1], polygon.vertices[2]);
  std::swap(polygon.normals[1], polygon.normals[2]);
}

}  // namespace mshformat
