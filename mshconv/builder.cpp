#include "mshconv/builder.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "mshconv/dxf_reader.h"
#include "mshconv/exit_codes.h"
#include "mshconv/triangulate.h"
#include "mshconv/vertex_finder.h"

namespace mshconv {
namespace {

/// The first pass counts every corner and colour group, and most of those will turn out the same.
constexpr std::size_t firstVertexCapacity = 5000;
constexpr std::size_t firstMaterialCapacity = 234;

[[noreturn]] void tooMany(const Run& run, std::string_view what, std::size_t count) {
  run.fail(exitCodes::tooMany, "\tSorry...Too many %s: %ld\n\n", what, count);
}

void dropNeighbouringRepeats(std::vector<Index>& corners) {
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  if (corners.back() == corners.front()) corners.pop_back();
}

bool retracesAnEdge(const std::vector<Index>& corners) {
  std::vector<std::pair<Index, Index>> edges;
  edges.reserve(corners.size());
  for (std::size_t k = 0; k < corners.size(); ++k) {
    edges.emplace_back(corners[k], corners[(k + 1) % corners.size()]);
  }
  std::sort(edges.begin(), edges.end());
  return std::adjacent_find(edges.begin(), edges.end()) != edges.end();
}

/// Whether the vertices are the drawn points that differ in value: so they are when no merge
/// distance or placement can bring two together.
bool pointsLieApart(const Options& options, const Survey& survey, const PointLog& points) {
  return options.mergeDistance == 0 && survey.placement == Placement{} && points.differInValue();
}

/// As many as the log kept, or, when it kept none, the points drawn.
std::size_t distinctPoints(const Survey& survey, const PointLog& points) {
  return points.keepsPoints() ? points.distinctPoints() : survey.vertices;
}

class Builder final : public DrawingListener {
 public:
  Builder(const Run& run, const GroupReader& groups, const Survey& survey, const PointLog& points,
          Colours& colours, Model& model)
      : run_(run),
        options_(run.options),
        groups_(groups),
        survey_(survey),
        points_(points),
        colours_(colours),
        model_(model),
        finder_(model.vertices, options_.mergeDistance,
                std::min(distinctPoints(survey, points), maxElements),
                pointsLieApart(options_, survey, points)),
        maxPolygons_(run.pairsTriangles() ? 2 * maxElements : maxElements),
        progressStep_(static_cast<std::uint64_t>(std::sqrt(static_cast<double>(survey.lines)))),
        vertexOfPoint_(points.distinctPoints(), noIndex),
        seen_(std::min(distinctPoints(survey, points), maxElements)) {
    model.polygons.reset(std::min(survey.polygons, maxPolygons_));
    model.vertices.reset(std::min(survey.vertices, firstVertexCapacity));
    model.materials.reset(std::min(survey.colourGroups + 1, firstMaterialCapacity));
    model.materials.add({.colour = options_.defaultColour});
  }

  void colour(std::int16_t number) override {
    material_ = find_material(number);
    if (material_ != noIndex) return;
    if (options_.listColours) run_.out().print("%d\n", number);
    material_ = add_material(number);
  }

  void beginFace() override { beginEntity(); }

  void faceCorner(const DrawnPoint& drawn) override {
    const Vector3 point = place(drawn.position, "3DFACE");
    showProgress(faceCornersRead_);
    if (previous_ == point) return;
    previous_ = point;
    corners_.push_back(vertexAt(point, drawn.id));
    run_.trace("vertex[%u] (%f %f %f)\n", corners_.back(), point.x, point.y, -point.z);
  }

  void endFace() override {
    run_.trace("END OF FACE: n_corner = %d(%s)\n", corners_.size(), groups_.value());
    addFace(corners_, options_.keepsQuadrangles());
  }

  void beginPolyline() override { beginEntity(); }

  void polylinePoint(const DrawnPoint& point) override {
    if (options_.ignorePolylines) return;
    corners_.push_back(vertexAt(place(point.position, "VERTEX"), point.id));
    showProgress(polylinePointsRead_);
  }

  void meshFace(const MeshFace& face) override {
    if (options_.ignorePolylines) return;
    meshCorners_.clear();
    for (const std::size_t slot : face) meshCorners_.push_back(corners_[slot]);
    if (meshCorners_[3] == meshCorners_[2]) meshCorners_.pop_back();
    addFace(meshCorners_, options_.keepsQuadrangles());
  }

  void endOutline() override {
    run_.trace("END OF POLYLINE: n_corner = %d\n", corners_.size());
    addFace(corners_, false);
  }

 private:
  void beginEntity() {
    material_ = defaultMaterial;
    corners_.clear();
    previous_.reset();
  }

  [[nodiscard]] Vector3 place(Vector3 point, std::string_view entity) const {
    point = survey_.placement.apply(point);
    if (!isFinite(point)) groups_.syntaxError(entity, groups_.line(), groups_.value());
    return point;
  }

  void showProgress(std::uint64_t& pointsRead) const {
    if (progressStep_ == 0 || ++pointsRead < progressStep_) return;
    pointsRead = 0;
    run_.progress(dos::format("Converting... %3d%%\r", 100 * groups_.line() / survey_.lines));
  }

  /// One drawn point always comes to the same vertex, which is looked for only once when the
  /// point has its number.
  Index vertexAt(Vector3 point, Index pointId) {
    if (pointId == noIndex) return findOrAddVertex(point);
    Index& vertex = vertexOfPoint_[pointId];
    if (vertex == noIndex) vertex = findOrAddVertex(point);
    return vertex;
  }

  Index findOrAddVertex(Vector3 point) {
    const Index vertex = finder_.find_vertex(point);
    if (vertex != noIndex) return vertex;
    if (model_.vertices.size() == maxElements) tooMany(run_, "new vertex", maxElements);
    return finder_.add_vertex(point);
  }

  [[nodiscard]] Index find_material(std::int16_t number) const {
    if (number < 0) return defaultMaterial;
    const auto found = materialOfColour_.find(number);
    return found == materialOfColour_.end() ? noIndex : found->second;
  }

  Index add_material(std::int16_t number) {
    const Rgb colour = colours_.lookUp(run_, number, groups_.line());
    return materialOfColour_[number] = model_.materials.add({number, colour});
  }

  /// Keeps the first of the corners that are one vertex, as far as the release does that.
  void dedupe_corners(std::vector<Index>& corners) {
    if (options_.mergeDistance == 0 && !run_.release.dedupesExactCorners) return;
    // Corners that are all distinct stay as they are, whichever way the release goes.
    if (allDistinct(corners)) return;
    findDistinctCorners(corners);
    if (keepsEveryCorner() || keepsOutlineThatTouchesItself(corners, distinct_.size())) return;
    corners.swap(distinct_);
  }

  /// Whether no two corners are one vertex.
  bool allDistinct(const std::vector<Index>& corners) {
    std::size_t marked = 0;
    for (; marked < corners.size() && !seen_[corners[marked]]; ++marked) {
      seen_[corners[marked]] = true;
    }
    for (std::size_t k = 0; k < marked; ++k) seen_[corners[k]] = false;
    return marked == corners.size();
  }

  /// The first corner of each vertex, in `distinct_`.
  void findDistinctCorners(const std::vector<Index>& corners) {
    distinct_.clear();
    for (const Index corner : corners) {
      if (!seen_[corner]) distinct_.push_back(corner);
      seen_[corner] = true;
    }
    for (const Index corner : distinct_) seen_[corner] = false;
  }

  /// Release 2.7 reduces only the faces that become triangles.
  [[nodiscard]] bool keepsEveryCorner() const {
    return distinct_.size() >= 4 && !run_.release.dedupesLongOutlines;
  }

  /// An outline may come back to a corner on purpose, as on the way to a hole and out again. Then
  /// it keeps its corners, but not those that repeat their neighbours, unless it retraces an edge.
  static bool keepsOutlineThatTouchesItself(std::vector<Index>& corners, std::size_t distinct) {
    if (distinct <= 4) return false;
    dropNeighbouringRepeats(corners);
    return !retracesAnEdge(corners);
  }

  void addFace(std::vector<Index>& corners, bool keepQuadrangle) {
    dedupe_corners(corners);
    if (corners.size() == 3) {
      add_triangle(corners[0], corners[1], corners[2]);
    } else if (corners.size() == 4 && keepQuadrangle) {
      add_quadrangle(corners[0], corners[1], corners[2], corners[3]);
    } else if (corners.size() >= 4) {
      addTriangulated(corners);
    }
  }

  void addTriangulated(const std::vector<Index>& corners) {
    // Once the log has replayed its last point, no point comes to a vertex again: the map goes
    // with the points, before a long outline is cut.
    if (points_.distinctPoints() == 0) vertexOfPoint_ = decltype(vertexOfPoint_)();
    outline_.clear();
    for (const Index corner : corners) outline_.push_back(model_.vertices[corner].position);
    triangulate_polygon(outline_, triangles_);
    for (const Triangle& triangle : triangles_) {
      const Index a = corners[triangle[0]];
      const Index b = corners[triangle[1]];
      const Index c = corners[triangle[2]];
      const bool repeatsCorner = a == b || b == c || c == a;
      if (!repeatsCorner || !run_.release.dedupesLongOutlines) add_triangle(a, b, c);
    }
    if (triangles_.size() + 2 < corners.size()) {
      run_.err().write("Fail to triangulate!\n");
      model_.lostFace = true;
    }
  }

  void add_triangle(Index c0, Index c1, Index c2) { new_polygon({c0, c1, c2, c2}); }
  void add_quadrangle(Index c0, Index c1, Index c2, Index c3) { new_polygon({c0, c1, c3, c2}); }

  void new_polygon(const std::array<Index, 4>& corners) {
    if (model_.polygons.size() == maxPolygons_) tooMany(run_, "new polygon", maxPolygons_);
    model_.polygons.add({corners, material_});
  }

  const Run& run_;
  const Options& options_;
  const GroupReader& groups_;
  const Survey& survey_;
  const PointLog& points_;
  Colours& colours_;
  Model& model_;
  VertexFinder finder_;
  std::unordered_map<std::int16_t, Index> materialOfColour_;
  std::size_t maxPolygons_;  // pairing may yet halve their number

  std::uint64_t progressStep_;
  std::uint64_t faceCornersRead_ = 0;
  std::uint64_t polylinePointsRead_ = 0;
  std::vector<Index> vertexOfPoint_;  // by the drawn point's id

  // The entity being read.
  Index material_ = defaultMaterial;
  std::vector<Index> corners_;
  std::optional<Vector3> previous_;

  // Work lists, kept from face to face for their capacity.
  std::vector<Index> meshCorners_;
  std::vector<Index> distinct_;
  std::vector<bool> seen_;  // by vertex, of which there are no more than drawn points
  std::vector<Vector3> outline_;
  std::vector<Triangle> triangles_;
};

}  // namespace

Model buildModel(const Run& run, std::string_view name, const Survey& survey, PointLog points,
                 Colours& colours) {
  run.progress("Converting...\r");
  GroupReader groups(run, name, Pass::second);
  Model model(run.context);
  Builder builder(run, groups, survey, points, colours, model);
  read_dxf(run, groups, builder, points);
  run.progress("Converting... done.\r");
  return model;
}

void checkModelSize(const Run& run, const Model& model) {
  const std::size_t polygons = model.polygons.size() * run.options.copies();
  const std::size_t normals = model.normals.size() * run.options.copies();
  if (polygons > maxElements) tooMany(run, "new polygon", polygons);
  if (normals > maxElements) tooMany(run, "new normal", normals);
}

}  // namespace mshconv
