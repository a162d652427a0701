#include "mshformat/ply_lines.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/dos/byte_words.h"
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

/// The line as writers make it: a type of one digit, which reads alike in either base, then eight
/// unsigned decimals, each after one blank and of up to six digits, so that one word holds it with
/// its blank. Blanks may lead. None for any other line, which the scanner then reads.
std::optional<PolygonLine> readPlainPolygonLine(std::string_view line) {
  const char* at = line.data();
  const char* const end = at + line.size();
  while (at != end && *at == ' ') ++at;
  if (at == end || !dos::isDigit(*at)) return std::nullopt;
  std::array<std::int32_t, 9> numbers{*at++ - '0'};
  for (std::size_t place = 1; place < numbers.size(); ++place) {
    // A run of seven may go on beyond the word. What follows the last number is ignored, as the
    // scanner ignores it.
    const std::uint64_t word = dos::loadWord(line, at);
    const dos::DigitRun run = dos::digitRun(word >> 8);
    if ((word & 0xFF) != ' ' || run.count == 0 || run.count == 7) return std::nullopt;
    numbers[place] = static_cast<std::int32_t>(run.value);
    at += 1 + run.count;
  }
  return PolygonLine{numbers[0],
                     {numbers[1], numbers[2], numbers[3], numbers[4]},
                     {numbers[5], numbers[6], numbers[7], numbers[8]}};
}

}  // namespace

std::optional<PolygonLine> parsePolygonLine(std::string_view line, TypeBase base) {
  if (auto polygon = readPlainPolygonLine(line)) return polygon;
  return scanPolygonLine(line, base);
}

std::optional<PolygonLine> scanPolygonLine(std::string_view line, TypeBase base) {
  dos::Scanner scanner(line);
  PolygonLine polygon;
  auto& [type, v, n] = polygon;
  const bool hasType =
      base == TypeBase::hexadecimal ? scanner.readHexWord(type) : scanner.read(type);
  if (!hasType || !scanner.read(v[0], v[1], v[2], v[3], n[0], n[1], n[2], n[3])) {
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
