#include "modelutil/common/set_file.h"

#include <algorithm>

#include "platform/dos/decimal_text.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace modelutil {

using namespace mshformat;

namespace {

/// Whether the line is the kit's own form and nothing else, with exponents for which single
/// precision holds every number of that form.
bool isWrittenVectorLine(std::string_view line) {
  constexpr int mostExponent = 37 - 6;  // 9.999999E+037 is below the largest float
  return line.size() == writtenVectorLength &&
         takeWrittenNumbers(line, [](std::size_t, bool, const dos::Decimal& decimal) {
           return decimal.exponent <= mostExponent;
         });
}

/// Whether the line holds nothing but blanks, or a comment after them.
bool isBlankOrComment(std::string_view line) {
  const auto start = std::ranges::find_if_not(line, dos::isSpace);
  return start == line.end() || *start == '#';
}

constexpr dos::Skip skip = dos::Skip::emptyAndComments;

/// The next line that holds more than blanks or a comment. Out of line, since only the few files
/// whose lines may be indented ask for it.
[[gnu::noinline, gnu::cold]] std::optional<std::string_view> passBlankLines(
    toollib::LineInput& lines) {
  auto line = lines.next(skip);
  while (line && isBlankOrComment(*line)) line = lines.next(skip);
  return line;
}

}  // namespace

bool isStorableVectorLine(std::string_view line) {
  if (isWrittenVectorLine(line)) return true;
  const auto vector = parseVectorLine<double>(line);
  return vector && isStorable(*vector);
}

std::int32_t SetFile::needVersion(FileKind kind) {
  const auto [fault, version] = checkVersionLine(need(), kind);
  if (fault == VersionFault::wrongKind) fail(dos::format("not a %s file", kindName(kind)));
  if (fault == VersionFault::unknownVersion) fail("bad version");
  return version;
}

std::optional<std::string_view> SetFile::next() {
  auto line = lines_.next(skip);
  if (line && passesIndented_ && isBlankOrComment(*line)) line = passBlankLines(lines_);
  if (line) line_ = *line;
  if (!line && error()) throw InputFailure{dos::failureLine(path(), error())};
  return line;
}

std::string_view SetFile::need() {
  if (!next()) fail("unexpected end of file");
  return line_;
}

PlyCounts SetFile::needPlyCounts() {
  const auto counts = parsePlyCounts(need());
  if (!counts || !counts->inRange()) fail("expected three counts from 0 to 65535");
  return *counts;
}

std::array<double, 3> SetFile::needVector() {
  const auto vector = parseVectorLine<double>(need());
  if (!vector || !isStorable(*vector)) fail("expected three coordinates");
  return *vector;
}

void SetFile::appendVectorLine(std::string& lines) {
  const std::string_view line = need();
  if (isWrittenVectorLine(line)) {
    lines.append(line.substr(line.starts_with(' ') ? 1 : 0));
    return;
  }
  dos::Scanner scanner(line);
  std::array<double, 3> vector{};
  for (std::size_t axis = 0; axis < vector.size(); ++axis) {
    scanner.skipSpace();
    const std::string_view number = scanner.rest();
    if (!scanner.read(vector[axis])) fail("expected three coordinates");
    if (axis != 0) lines += ' ';
    lines.append(number.substr(0, number.size() - scanner.rest().size()));
  }
  if (!isStorable(vector)) fail("expected three coordinates");
}

PolygonLine SetFile::needPolygon(std::int32_t vertexCount) {
  auto polygon = parsePolygonLine(need());
  if (!polygon) fail("expected the nine numbers of a polygon");
  if (isOldForm()) swapCorners(*polygon);
  if (isKnownType(polygon->type) && !hasVertices(*polygon, vertexCount)) {
    fail("vertex index out of range");
  }
  return *polygon;
}

void SetFile::fail(std::string_view reason) const {
  throw InputFailure{dos::format("%s: line %u: %s\n", path(), lines_.lineNumber(), reason)};
}

}  // namespace modelutil
