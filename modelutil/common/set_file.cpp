#include "modelutil/common/set_file.h"

#include "mshformat/version.h"
#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "platform/dos/scanner.h"

namespace modelutil {

using namespace mshformat;

std::string findCompanion(std::string_view mshPath, std::string_view name) {
  const std::string beside = dos::joinPath(dos::pathPrefix(mshPath), name);
  const bool isMissing =
      dos::InputFile(beside, dos::Mode::text).error() == std::errc::no_such_file_or_directory;
  return isMissing ? std::string(name) : beside;
}

SetFile::SetFile(std::string_view path) : path_(path), file_(path, dos::Mode::text) {}

bool SetFile::advance() {
  constexpr std::size_t tagLength = 4;  // "@PLY"
  while (const auto line = file_.readLine(dos::LineEnds::lineFeedOrReturn)) {
    ++lineNumber_;
    dos::Scanner scanner(line->text);
    scanner.skipSpace();
    line_ = scanner.rest();
    if (line_.starts_with('@') && line_.size() > tagLength && !oldForm_) {
      oldForm_ = dos::toLong(line_.substr(tagLength)) == versions::oldForm;
    }
    if (!line_.empty() && !line_.starts_with('#')) return true;
  }
  if (file_.error()) throw InputFailure{dos::failureLine(path_, file_.error())};
  return false;
}

std::optional<std::string_view> SetFile::findVersionLine() {
  while (advance()) {
    if (line_.starts_with('@')) return line_;
  }
  return std::nullopt;
}

std::optional<std::string_view> SetFile::next() {
  while (advance()) {
    if (!line_.starts_with('@')) return line_;
  }
  return std::nullopt;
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
  throw InputFailure{dos::format("%s: line %u: %s\n", path_, lineNumber_, reason)};
}

}  // namespace modelutil
