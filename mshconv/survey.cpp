/*
 * Reads the drawing once and sums it up in a Survey. read_dxf drives the Surveyor, whose callbacks
 * count corners, faces and polygons and widen the bounding box; the counters for the current
 * entity start anew at each beginFace or beginPolyline. The placement is settled last, since
 * fitting needs the finished box.
 */
#include "mshconv/survey.h"

#include <algorithm>
#include <optional>

#include "mshconv/dxf_reader.h"

namespace mshconv {
namespace {

/// The longest side of a model under -auto.
constexpr double fittedSize = 1000;

class Surveyor final : public DrawingListener {
 public:
  Surveyor(const Run& run, Survey& survey) : run_(run), options_(run.options), survey_(survey) {}

  void colour(std::int16_t number) override {
    // Counts reports, not distinct colours: a number that comes twice adds two.
    ++survey_.colourGroups;
    run_.trace("\t\tColor = %d\n", number);
  }

  void beginFace() override { beginEntity(); }

  void faceCorner(const DrawnPoint& drawn) override {
    const Vector3 point = drawn.position;
    if (!countCorner(point)) return;
    enclose(point);
    run_.trace("vertex[%u] (%f %f %f)\n", survey_.vertices - 1, point.x, point.y, -point.z);
  }

  void endFace() override {
    if (corners_ < 3) return;
    countFace(corners_);
    survey_.polygons += polygonsOf(corners_);
  }

  void beginPolyline() override {
    beginEntity();
    ++survey_.polylines;
  }

  void polylinePoint(const DrawnPoint& point) override {
    ++points_;
    // Under ignorePolylines the points still count as vertices, but stay out of the box, and their
    // faces out of the polygon estimate.
    countCorner(point.position);
    if (!options_.ignorePolylines) enclose(point.position);
  }

  void meshFace(const MeshFace& face) override {
    const std::size_t corners = face[2] == face[3] ? 3 : 4;
    countPolylineFace(corners, polygonsOf(corners));
  }

  // For fewer than two corners the unsigned subtraction wraps, but countPolylineFace returns
  // before it uses the result. Four corners count as two triangles here, whatever keepsQuadrangles
  // says.
  void endOutline() override { countPolylineFace(corners_, corners_ - 2); }

 private:
  void beginEntity() {
    corners_ = points_ = 0;
    previous_.reset();
  }

  /// False for a corner that only repeats the one before it.
  bool countCorner(Vector3 point) {
    // Only neighbours are compared: the corners a, b, c, c count as three, but a, b, c, a as four.
    // After a reset previous_ is empty, so the first corner always counts, even at the origin.
    if (previous_ == point) return false;
    previous_ = point;
    ++corners_;
    ++survey_.vertices;
    return true;
  }

  void enclose(Vector3 point) {
    Vector3& low = survey_.low;
    Vector3& high = survey_.high;
    low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
  }

  [[nodiscard]] std::size_t polygonsOf(std::size_t corners) const {
    return corners == 4 && options_.keepsQuadrangles() ? 1 : corners - 2;
  }

  void countFace(std::size_t corners) {
    ++survey_.facesByCorners[std::min(corners, Survey::manyCorners)];
  }

  void countPolylineFace(std::size_t corners, std::size_t polygons) {
    if (corners_ < 3) return;
    countFace(corners);
    survey_.longestCornerList = std::max(survey_.longestCornerList, points_);
    if (!options_.ignorePolylines) survey_.polygons += polygons;
  }

  const Run& run_;
  const Options& options_;
  Survey& survey_;
  std::size_t points_ = 0;   // of the entity being read
  std::size_t corners_ = 0;  // the same, without repeats
  std::optional<Vector3> previous_;
};

/// Centres the box on the origin and, if it has a size, scales it.
Placement fit(Vector3 low, Vector3 high) {
  const Vector3 size = high - low;
  const double extent = std::max({size.x, size.y, size.z});
  // A box without points has a negative extent, and one of a single point has 0; both keep the
  // scale 1. For a box from (0, 0, 0) to (200, 100, 50) the scale is 5 and the move (-500, -250,
  // -125), so x then runs from -500 to 500.
  const double scale = std::isnormal(extent) && extent > 0 ? fittedSize / extent : 1;
  return {scale, -scale / 2 * (low + high)};
}

}  // namespace

Survey surveyDrawing(const Run& run, std::string_view name, PointLog& points) {
  GroupReader groups(run, name, Pass::first);
  run.progress("Reading...\r");
  Survey survey;
  Surveyor surveyor(run, survey);
  read_dxf(run, groups, surveyor, points);
  points.endRecording();
  survey.lines = groups.line();
  survey.placement = run.options.autoFit ? fit(survey.low, survey.high) : run.options.placement;
  return survey;
}

}  // namespace mshconv
