// The lines of a PLY file, which holds a model's geometry. Numbers come back as they were written:
// whether a count or an index is in range is for the caller to judge. Text behind them is ignored.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/decimal_text.h"
#include "platform/dos/format.h"
#include "platform/dos/scanner.h"

namespace mshformat {

/// The most items of one kind that a model can have.
inline constexpr std::int32_t maxCount = 65535;

constexpr bool isCount(std::int32_t number) { return number >= 0 && number <= maxCount; }

struct PlyCounts {
  std::int32_t vertices = 0;
  std::int32_t normals = 0;
  std::int32_t polygons = 0;

  [[nodiscard]] bool inRange() const {
    return isCount(vertices) && isCount(normals) && isCount(polygons);
  }
};

std::optional<PlyCounts> parsePlyCounts(std::string_view line);

/// The length of a vector line in the kit's own form, "% 10E % 10E % 10E": each number a blank or
/// a minus and then 13 characters, one blank between them.
inline constexpr std::size_t writtenVectorLength = 3 * 14 + 2;

/// Hands each of the three numbers of a line that begins in the kit's own form to `take`, by its
/// axis, its sign and its digits, until `take` returns false. False for any other line, or when
/// `take` stopped.
template <typename Take>
[[gnu::always_inline]] inline bool takeWrittenNumbers(std::string_view line, Take take) {
  constexpr std::size_t field = 14;
  if (line.size() < writtenVectorLength) return false;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const std::size_t at = axis * (field + 1);
    const char sign = line[at];
    if ((sign != ' ' && sign != '-') || (axis != 0 && line[at - 1] != ' ')) return false;
    const auto decimal = dos::readExponentForm(line.substr(at + 1));
    if (!decimal || !take(axis, sign == '-', *decimal)) return false;
  }
  return true;
}

/// The line as the kit writes it, read without the general reader. None for any other line, or
/// for a number that the general reader has to work out.
template <std::floating_point Real>
std::optional<std::array<Real, 3>> readWrittenVectorLine(std::string_view line) {
  std::array<Real, 3> vector{};
  const bool read =
      takeWrittenNumbers(line, [&](std::size_t axis, bool negative, const dos::Decimal& decimal) {
        const auto value = dos::exactValue<Real>(decimal);
        if (!value) return false;
        vector[axis] = negative ? -*value : *value;
        return true;
      });
  if (!read) return std::nullopt;
  return vector;
}

/// A vertex or a normal: x, y, z.
template <std::floating_point Real = float>
std::optional<std::array<Real, 3>> parseVectorLine(std::string_view line) {
  if (auto vector = readWrittenVectorLine<Real>(line)) return vector;
  std::array<Real, 3> vector{};
  if (!dos::Scanner(line).read(vector[0], vector[1], vector[2])) return std::nullopt;
  return vector;
}

/// The longest line that writeVectorLine writes.
inline constexpr std::size_t maxVectorLineLength = 3 * dos::maxRealLength + 2;

/// Writes x, y and z as "% 10E % 10E % 10E", without a line end, and returns the end.
char* writeVectorLine(char* out, double x, double y, double z);

/// Whether single precision, in which models are read, can hold the three numbers.
template <std::floating_point Real>
bool isStorable(const std::array<Real, 3>& vector) {
  return std::ranges::all_of(
      vector, [](Real number) { return std::abs(number) <= std::numeric_limits<float>::max(); });
}

/// Only the low three bits of a type count, and 4 to 7 mean nothing.
namespace polygonTypes {
inline constexpr std::int32_t triangle = 0;
inline constexpr std::int32_t quadrangle = 1;
inline constexpr std::int32_t line = 2;
inline constexpr std::int32_t sprite = 3;  ///< vertices[1] and vertices[2] are width and height.
inline constexpr std::int32_t mask = 7;
}  // namespace polygonTypes

struct PolygonLine {
  std::int32_t type = 0;
  std::array<std::int32_t, 4> vertices{};
  std::array<std::int32_t, 4> normals{};

  friend bool operator==(const PolygonLine&, const PolygonLine&) = default;
};

constexpr bool isKnownType(std::int32_t type) {
  return (type & polygonTypes::mask) <= polygonTypes::sprite;
}

/// A triangle or a quadrangle, which has a side that it is seen from.
constexpr bool isFace(std::int32_t type) {
  return (type & polygonTypes::mask) <= polygonTypes::quadrangle;
}

/// Whether a model of so many vertices has all that the polygon is drawn with. Never for the types
/// that mean nothing.
bool hasVertices(const PolygonLine& polygon, std::int32_t vertexCount);

/// The type is hexadecimal, but writers give it one digit, so some readers take it as decimal.
enum class TypeBase { decimal = 10, hexadecimal = 16 };

std::optional<PolygonLine> parsePolygonLine(std::string_view line,
                                            TypeBase base = TypeBase::hexadecimal);
/// The same, read number by number as sscanf reads "%x %d %d %d %d %d %d %d %d" (or "%d" first).
/// parsePolygonLine reads the usual line faster, and any other line so.
std::optional<PolygonLine> scanPolygonLine(std::string_view line, TypeBase base);

/// The longest line that writePolygonLine writes.
inline constexpr std::size_t maxPolygonLineLength = 9 * sizeof(" -2147483648");

/// Writes the nine numbers between single blanks, without a line end, and returns the end.
char* writePolygonLine(char* out, const PolygonLine& polygon,
                       TypeBase base = TypeBase::hexadecimal);

/// The same, as a string of its own and after what `line` holds.
std::string formatPolygonLine(const PolygonLine& polygon, TypeBase base = TypeBase::hexadecimal);
void appendPolygonLine(std::string& line, const PolygonLine& polygon,
                       TypeBase base = TypeBase::hexadecimal);

/// Exchanges corners 1 and 2, whatever the type. This turns a face over, and takes it from the old
/// form to the current one and back.
void swapCorners(PolygonLine& polygon);

}  // namespace mshformat
