/*
 * Prints the report in three parts: the drawing as surveyed, the model made from it, and the
 * normals. All of it goes through Run::verbose, so nothing appears unless the run is verbose at
 * that moment. Some lines are built from several calls, and the helpers that extend them must run
 * before the newline is printed.
 */
#include "mshconv/statistics.h"

namespace mshconv {
namespace {

void printReduction(const Run& run, std::size_t before, std::size_t after) {
  // The test also guards the unsigned subtraction and the division, as before cannot be 0 when
  // after is less. From 300 to 200 gives 33, rounded down.
  run.verbose(" (%u%% reduced)", after < before ? (before - after) * 100 / before : 0);
}

void printRange(const Run& run, Vector3 low, Vector3 high) {
  run.verbose("\tRANGE  x: %+8.3f ... %+8.3f\n", low.x, high.x);
  run.verbose("\t       y: %+8.3f ... %+8.3f\n", low.y, high.y);
  // The z axis is shown with its sign turned, so the bounds change places: -5 to 2 is printed as
  // -2 to 5.
  run.verbose("\t       z: %+8.3f ... %+8.3f\n", -high.z, -low.z);
}

void printHistogram(const Run& run, const Survey& survey) {
  for (std::size_t corners = 3; corners < Survey::manyCorners; ++corners) {
    const std::size_t faces = survey.facesByCorners[corners];
    if (faces != 0) run.verbose("\t\t  %d-poly     : %4u\n", corners, faces);
  }
  if (const std::size_t faces = survey.facesByCorners.back(); faces != 0) {
    run.verbose("\t\t  (9<)-poly  : %4u\n", faces);
  }
  if (survey.polylines != 0) {
    run.verbose("\t\t  polylines  : %4u (max size=%u)\n", survey.polylines,
                survey.longestCornerList);
  }
}

void printKinds(const Run& run, const Model& model) {
  const bool allQuadrangles = run.options.polygonMode == PolygonMode::allQuadrangles;
  const std::size_t copies = run.release.countsBackCopies ? run.options.copies() : 1;
  // When all polygons are to be quadrangles, none is counted as a triangle, and the quadrangle
  // line appears even for 0.
  const std::size_t triangles = allQuadrangles ? 0 : model.countTriangles();
  const std::size_t quadrangles = model.polygons.size() - triangles;
  if (triangles != 0) run.verbose("\t\t  triangles  : %4u\n", triangles * copies);
  if (quadrangles != 0 || allQuadrangles) {
    run.verbose("\t\t  quadrangles: %4u\n", quadrangles * copies);
  }
}

}  // namespace

void print_statistics(const Run& run, const Survey& survey) {
  // Without a vertex the box still holds its starting bounds of plus and minus 1e20, which are no
  // range to print.
  if (survey.vertices == 0) return;
  run.verbose("\n  [DXF] SIZE    : %4lu lines   \n", survey.lines);
  run.verbose("\tVERTEX  : %4u\n", survey.vertices);
  run.verbose("\tPOLYGON : %4u (estimate)\n", survey.polygons);
  printHistogram(run, survey);
  printRange(run, survey.low, survey.high);

  const auto& [scale, move] = survey.placement;
  if (scale != 1) run.verbose("\tSCALE   : %8.3f\n", scale);
  if (move != Vector3{}) {
    run.verbose("\tMOVE    : (dx,dy,dz)=(%8.3f, %8.3f, %8.3f)\n", move.x, move.y, -move.z);
  }
  run.verbose("\tMATERIAL: %4u\n", survey.colourGroups);
}

void print_statistics(const Run& run, const Survey& survey, const Model& model) {
  if (model.vertices.size() == 0) return;
  run.verbose("\n  [MSH] VERTEX  : %4u\n", model.vertices.size());
  run.verbose("\tPOLYGON : %4u", model.polygons.size() * run.options.copies());
  if (run.options.mergeDistance != 0) printReduction(run, survey.polygons, model.polygons.size());
  run.verbose("\n");
  printKinds(run, model);
  if (survey.placement != Placement{}) {
    printRange(run, survey.placement.apply(survey.low), survey.placement.apply(survey.high));
  }
  run.verbose("\tMATERIAL: %4u\n", model.materials.size() - 1);  // without the default one
}

void printNormalStatistics(const Run& run, const Model& model, std::optional<double> widestPair) {
  const std::size_t normals = model.normals.size();
  run.verbose("\tNORMAL  : %4u", normals * run.options.copies());
  if (run.state.normalsMode == NormalsMode::reduced) {
    // Without smoothing the measure is one normal for each polygon: 50 normals for 200 polygons
    // are 75% reduced. With it, the count is compared with itself, which always gives 0%.
    printReduction(run, run.options.smooth ? normals : model.polygons.size(), normals);
  }
  if (widestPair) run.verbose(" (quad2 < %.4f)", *widestPair);
  run.verbose("\n\n");
}

}  // namespace mshconv
