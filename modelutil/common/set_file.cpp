#include "modelutil/common/set_file.h"

#include "platform/dos/decimal_text.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace modelutil {

using namespace mshformat;

namespace {

/// The end of a number at `at` in the kit's own form, "-1.234567E+003", when single precision
/// holds every number of that form and exponent, and a blank or the line's end follows. Null
/// otherwise.
const char* skipWrittenReal(const char* at, const char* end) {
  constexpr std::size_t length = sizeof("1.234567E+003") - 1;
  constexpr int mostExponent = 37 - 6;  // 9.999999E+037 is below the largest float
  if (at != end && *at == '-') ++at;
  const auto rest = static_cast<std::size_t>(end - at);
  if (rest < length || (rest > length && !dos::isSpace(at[length]))) return nullptr;
  const auto decimal = dos::readExponentForm({at, length});
  return decimal && decimal->exponent <= mostExponent ? at + length : nullptr;
}

/// Whether the line holds three numbers in the kit's own form, which single precision holds.
bool isWrittenVectorLine(std::string_view line) {
  const char* at = line.data();
  const char* const end = at + line.size();
  for (int axis = 0; axis < 3; ++axis) {
    while (at != end && dos::isSpace(*at)) ++at;
    at = skipWrittenReal(at, end);
    if (at == nullptr) return false;
  }
  return true;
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
  const auto line = lines_.next();
  if (line) line_ = *line;
  if (!line && error()) throw InputFailure{dos::failureLine(path_, error())};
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

void SetFile::needVectorLine() {
  if (!isStorableVectorLine(need())) fail("expected three coordinates");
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
  throw InputFailure{dos::format("%s: line %u: %s\n", path_, lines_.lineNumber(), reason)};
}

}  // namespace modelutil
