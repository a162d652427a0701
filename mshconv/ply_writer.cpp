/*
 * Writes the counts, vertices, normals and polygons of a model as lines of text. Polygon lines
 * refer to vertices and normals by their place in the output, so these are written in table order.
 * Doubled faces repeat the normals and polygons for the back side, but share the vertices.
 */
#include "mshconv/ply_writer.h"

#include "mshformat/ply_lines.h"
#include "platform/dos/line_writer.h"

namespace mshconv {
namespace {

enum class Side { front, back };

void writeVector(dos::LineWriter& lines, Vector3 v) {
  // Room is asked for the longest possible line, and the writer then advances by what was really
  // written.
  lines.advance(
      mshformat::writeVectorLine(lines.room(mshformat::maxVectorLineLength), v.x, v.y, v.z));
  lines.endLine();
}

void write_vertices(dos::LineWriter& lines, const Model& model) {
  for (Index i = 0; i < model.vertices.size(); ++i) {
    writeVector(lines, flipZ(model.vertices[i].position));
  }
}

void write_normals(dos::LineWriter& lines, const Model& model, Side side) {
  for (Index i = 0; i < model.normals.size(); ++i) {
    const Vector3 normal = flipZ(normalize(model.normals[i]));
    writeVector(lines, side == Side::back ? -normal : normal);
  }
}

void write_polygons(dos::LineWriter& lines, const Model& model, const Options& options, Side side) {
  namespace types = mshformat::polygonTypes;
  const bool back = side == Side::back;
  // The back side and the old form each reverse the corners, so together they cancel out.
  const bool turnedOver = back != (options.version == mshformat::versions::oldForm);
  // The back normals follow all the front ones: with 12 normals, a back polygon whose normal is 3
  // refers to 15.
  const Index firstNormal =
      back && options.faceMode == FaceMode::doubled ? model.normals.size() : 0;

  for (Index i = 0; i < model.polygons.size(); ++i) {
    const Polygon& polygon = model.polygons[i];
    // With allQuadrangles, a triangle is written with four corners, the last one repeated.
    const bool triangle =
        polygon.isTriangle() && options.polygonMode != PolygonMode::allQuadrangles;
    mshformat::PolygonLine line{triangle ? types::triangle : types::quadrangle};
    for (std::size_t k = 0; k < (triangle ? 3 : 4); ++k) {
      const Index vertex = polygon.corner[k];
      const Index normal =
          polygon.normal != noIndex ? polygon.normal : model.vertices[vertex].normal;
      line.vertices[k] = static_cast<std::int32_t>(vertex);
      line.normals[k] = static_cast<std::int32_t>(firstNormal + normal);
    }
    if (turnedOver) mshformat::swapCorners(line);
    lines.advance(mshformat::writePolygonLine(lines.room(mshformat::maxPolygonLineLength), line));
    lines.endLine();
  }
}

}  // namespace

void writeGeometry(dos::Output& file, const Model& model, const Options& options) {
  // FaceMode::both writes the front side alone here; only doubled faces add a second side.
  std::vector<Side> sides{options.faceMode == FaceMode::back ? Side::back : Side::front};
  if (options.faceMode == FaceMode::doubled) sides.push_back(Side::back);

  file.write("# Numbers of Vertices, Normals, and Polygons\n");
  // Has to agree with the loops below: 100 polygons are announced as 200 when doubled.
  file.print("%u %u %u\n", model.vertices.size(), model.normals.size() * sides.size(),
             model.polygons.size() * sides.size());
  dos::LineWriter lines(file);
  lines.text("# Vertices").endLine();
  write_vertices(lines, model);
  lines.text("# Normals").endLine();
  for (const Side side : sides) write_normals(lines, model, side);
  lines.text("# Polygons").endLine();
  for (const Side side : sides) write_polygons(lines, model, options, side);
}

}  // namespace mshconv
