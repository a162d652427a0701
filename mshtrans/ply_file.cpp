#include "mshformat/ply_lines.h"
#include "mshtrans/rewrite.h"
#include "platform/dos/text.h"

namespace mshtrans {
namespace {

using namespace mshformat;

constexpr CompanionKind plyKind{.kind = FileKind::ply,
                                .newVersion = versions::current,
                                .syntaxCode = 6000,
                                .versionCode = 6001,
                                .shareBit = SHARE_PLY,
                                .cannotShareWarning = "Cannot share PLY file\n"};

namespace codes {
constexpr int counts = 6002;
constexpr int vertex = 6003;
constexpr int normal = 6004;
constexpr int polygon = 6005;
constexpr int rangeVersion = 6020;
constexpr int rangeCounts = 6021;
constexpr int rangeVertex = 6022;
}  // namespace codes

PlyCounts needCounts(Source& source, int code) {
  const auto counts = parsePlyCounts(source.need());
  if (!counts || !counts->inRange()) source.syntaxError(code);
  source.copy();
  return *counts;
}

std::array<float, 3> needStored(Source& source, int code) {
  const auto vector = parseVectorLine<float>(source.need());
  if (!vector || !isStorable(*vector)) source.syntaxError(code);
  return *vector;
}

Vector widened(const std::array<float, 3>& vector) { return {vector[0], vector[1], vector[2]}; }

void putVector(Job& job, Source& source, const Vector& vector, int code) {
  if (!isStorable(vector)) source.syntaxError(code, "The result is out of range.");
  job.newVectors.push_back(vector);
  source.putLater();
}

/// Checks the polygons, which the new file takes from the check.
void rewritePolygons(Job& job, CompanionSource& source, const PlyCounts& counts) {
  for (std::int32_t index = 0; index < counts.polygons; ++index) {
    // A type is taken only in decimal digits, but it means what it means to the linker.
    const std::string_view line = source.need();
    auto polygon = parsePolygonLine(line);
    if (!polygon || !hasDecimalType(line)) source.syntaxError(codes::polygon);

    // The old form has the corners of every type exchanged.
    PolygonLine& drawn = *polygon;
    if (job.oldForm) swapCorners(drawn);
    // A polygon that names what the model lacks is refused with the materials, which tell what
    // it uses.
    job.check->addPolygon(drawn);
    (isFace(drawn.type) ? job.faces : job.nonFaces).push_back(index);
    source.putLater();
  }
}

}  // namespace

bool hasDecimalType(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && dos::isSpace(line[at])) ++at;
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) ++at;
  const std::size_t digits = at;
  while (at < line.size() && dos::isDigit(line[at])) ++at;
  return at > digits && at < line.size() && dos::isSpace(line[at]);
}

Range scanPlyRange(Job& job) {
  Source source(job.context, job.ply.path);
  source.needVersion(FileKind::ply, codes::rangeVersion);
  const PlyCounts counts = needCounts(source, codes::rangeCounts);
  Range range;
  job.vertices.reserve(static_cast<std::size_t>(counts.vertices));
  for (std::int32_t index = 0; index < counts.vertices; ++index) {
    range.add(widened(job.vertices.emplace_back(needStored(source, codes::rangeVertex))));
  }
  return range;
}

Range rewritePly(Job& job, const Range& inputRange) {
  const TransformSettings& settings = job.options.transform;
  CompanionSource source(job, job.ply, plyKind);
  const bool writes = source.beginOutput(settings.scales() || settings.rotates() ||
                                         settings.translates() || job.leavesOldForm());
  const PlyCounts counts = needCounts(source, codes::counts);
  const std::int32_t lineCount = counts.vertices + counts.normals + counts.polygons;
  job.polygonCount = counts.polygons;
  job.check.emplace(counts, job.textureCount);
  // The same file as the range scan's, whose vertices have been read; they go with this pass.
  const std::vector<std::array<float, 3>> vertices = std::move(job.vertices);
  if (!writes) {
    // The vertices were read by the range scan; the normals are read here, as the linker reads
    // them.
    for (std::int32_t index = 0; index < counts.vertices; ++index) source.need();
    for (std::int32_t index = 0; index < counts.normals; ++index) needStored(source, codes::normal);
    rewritePolygons(job, source, counts);
    return inputRange;
  }

  const Transform transform(settings, inputRange.centre());
  Range range;
  job.newVectors.reserve(vertices.size() + static_cast<std::size_t>(counts.normals));
  for (const auto& stored : vertices) {
    source.need();
    const Vector vertex = transform.transformVertex(widened(stored));
    putVector(job, source, vertex, codes::vertex);
    range.add(vertex);
  }
  for (std::int32_t index = 0; index < counts.normals; ++index) {
    const Vector normal = widened(needStored(source, codes::normal));
    putVector(job, source, transform.transformNormal(normal), codes::normal);
  }
  rewritePolygons(job, source, counts);
  if (lineCount == 0) source.next();  // an empty model keeps the headings of its sections
  source.finishOutput();
  return range;
}

}  // namespace mshtrans
