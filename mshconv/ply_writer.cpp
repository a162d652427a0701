#include "mshconv/ply_writer.h"

#include "mshformat/ply_lines.h"

namespace mshconv {
namespace {

enum class Side { front, back };

void writeVector(dos::Output& file, Vector3 v) { file.print("% 10E % 10E % 10E\n", v.x, v.y, v.z); }

void write_vertices(dos::Output& file, const Model& model) {
  for (Index i = 0; i < model.vertices.size(); ++i) {
    writeVector(file, flipZ(model.vertices[i].position));
  }
}

void write_normals(dos::Output& file, const Model& model, Side side) {
  for (Index i = 0; i < model.normals.size(); ++i) {
    const Vector3 normal = flipZ(normalize(model.normals[i]));
    writeVector(file, side == Side::back ? -normal : normal);
  }
}

void write_polygons(dos::Output& file, const Model& model, const Options& options, Side side) {
  namespace types = mshformat::polygonTypes;
  const bool back = side == Side::back;
  const bool turnedOver = back != (options.version == mshformat::versions::oldForm);
  const Index firstNormal =
      back && options.faceMode == FaceMode::doubled ? model.normals.size() : 0;

  std::string text;  // kept from line to line for its capacity
  for (Index i = 0; i < model.polygons.size(); ++i) {
    const Polygon& polygon = model.polygons[i];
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
    text.clear();
    mshformat::appendPolygonLine(text, line);
    file.write(text += '\n');
  }
}

}  // namespace

void writeGeometry(dos::Output& file, const Model& model, const Options& options) {
  std::vector<Side> sides{options.faceMode == FaceMode::back ? Side::back : Side::front};
  if (options.faceMode == FaceMode::doubled) sides.push_back(Side::back);

  file.write("# Numbers of Vertices, Normals, and Polygons\n");
  file.print("%u %u %u\n", model.vertices.size(), model.normals.size() * sides.size(),
             model.polygons.size() * sides.size());
  file.write("# Vertices\n");
  write_vertices(file, model);
  file.write("# Normals\n");
  for (const Side side : sides) write_normals(file, model, side);
  file.write("# Polygons\n");
  for (const Side side : sides) write_polygons(file, model, options, side);
}

}  // namespace mshconv
