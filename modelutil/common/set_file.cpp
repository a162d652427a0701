#include "modelutil/common/set_file.h"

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

SetFile::SetFile(SetFile&& other) noexcept
    : path_(std::move(other.path_)),
      file_(std::move(other.file_)),
      lines_(other.lines_),
      line_(other.line_),
      oldForm_(other.oldForm_) {
  lines_.rebind(file_);
}

SetFile& SetFile::operator=(SetFile&& other) noexcept {
  path_ = std::move(other.path_);
  file_ = std::move(other.file_);
  lines_ = other.lines_;
  lines_.rebind(file_);
  line_ = other.line_;
  oldForm_ = other.oldForm_;
  return *this;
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
  if (!line && file_.error()) throw InputFailure{dos::failureLine(path_, file_.error())};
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
  throw InputFailure{dos::format("%s: line %u: %s\n", path_, lines_.lineFeeds(), reason)};
}

}  // namespace modelutil
