/*
 * Reads a model's PLY and MAT files into the tables from which packets are made. Both readers size
 * their tables by the counts in the object record, pass the two head lines again, and then take
 * one line for each item in file order. Coordinates become 16-bit fixed point, while the full
 * extent is kept aside so that an overflow can still be reported. Polygons refer to materials by
 * entry number, and a line of the wrong form ends the run.
 */
#include "mshbind/model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "mshbind/failure.h"
#include "mshformat/mat_lines.h"
#include "mshformat/model_check.h"
#include "mshformat/polygon_list.h"

namespace mshbind {
namespace {

using namespace toollib;
using mshformat::FileKind;

constexpr double unitNormal = 4096;
constexpr Colour neutralTint{128, 128, 128};  // leaves a texture as it is

template <typename T>
BigArray<T> newTable(Context& context, std::size_t count, std::string_view name) {
  return bigArrayNew<T>(context, count, name).value();
}

/// Passes the version and count lines, which the object record was made from.
void skipHead(FileRec& file, FileKind kind) {
  checkVersionLine(file, kind);
  fileGetLine(file);
}

/// Rounds halves away from zero.
std::int64_t toFixed(double value) {
  constexpr double limit = 0x1p62;  // leaves room for a translation
  // The cast cuts towards zero, so half is first added away from zero: 2.5 becomes 3.0 and gives
  // 3, -2.5 becomes -3.0 and gives -3. The clamp keeps infinities and huge values within what the
  // cast can hold.
  return static_cast<std::int64_t>(std::clamp(value + (value > 0 ? 0.5 : -0.5), -limit, limit));
}

std::array<float, 3> readVector(FileRec& file, int code) {
  const std::string_view line = fileGetLine(file);
  const auto vector = mshformat::parseVectorLine(line);
  // A NaN would pass through the clamp in toFixed, as every comparison with it is false, and its
  // cast to an integer is undefined.
  if (!vector || std::ranges::any_of(*vector, [](float c) { return std::isnan(c); })) {
    syntaxError(file, code, line);
  }
  return *vector;
}

Vector readVertex(FileRec& file, const Placement& placement, Range& range) {
  using Limits = std::numeric_limits<std::int32_t>;
  const std::array<float, 3> read = readVector(file, exitCodes::vertexLine);
  Vector vertex{};
  for (std::size_t axis = 0; axis < vertex.size(); ++axis) {
    // Rounding comes before moving, so that a model has the same shape wherever it is put.
    const std::int64_t value =
        toFixed(read[axis] * placement.multiplier) + placement.translation[axis];
    // Only the low 16 bits are kept, so 40000 is stored as -25536. The extent below is taken from
    // `value`, not from the vertex, or the overflow would go unseen.
    vertex[axis] = static_cast<std::int16_t>(value);

    // The sum may need more than 32 bits; clamping keeps a far-off value out of range instead of
    // letting it wrap back in.
    const auto extent =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
    range.minimum[axis] = std::min(range.minimum[axis], extent);
    range.maximum[axis] = std::max(range.maximum[axis], extent);
  }
  return vertex;
}

Vector readNormal(FileRec& file) {
  Vector normal{};
  std::ranges::transform(readVector(file, exitCodes::normalLine), normal.begin(), [](float c) {
    // A component of 0.5 becomes 2048. Placement plays no part here: normals are neither scaled
    // nor moved with the model.
    return static_cast<std::int16_t>(toFixed(c * unitNormal));
  });
  return normal;
}

Polygon readPolygon(FileRec& file, bool oldForm) {
  const std::string_view line = fileGetLine(file);
  auto polygon = mshformat::parsePolygonLine(line);
  if (!polygon) syntaxError(file, exitCodes::polygonLine, line);
  // Type bits outside the mask are dropped without a message.
  polygon->type &= mshformat::polygonTypes::mask;
  // readMaterial swaps the corners of the material numbers under the same condition; the two must
  // go together, or colours and texture coordinates would land on the wrong corners.
  if (oldForm) mshformat::swapCorners(*polygon);
  return *polygon;
}

void applyMaterial(const FileRec& file, std::string_view polygonList, std::uint16_t entry,
                   std::vector<std::uint16_t>& entryOfPolygon) {
  const mshformat::PolygonList list = mshformat::parsePolygonList(polygonList);
  if (list.malformed) {
    fatalError(file.context, exitCodes::badPolygonList, "\nERROR:\tBad MAT Format : %s\n",
               list.rest);
  }
  // The ranges index the vector directly below, so they have to be checked against the number of
  // polygons before the fill.
  if (const auto fault = mshformat::listFault(list, entryOfPolygon.size())) badData(file, *fault);
  for (const auto [first, last] : list.ranges) {
    // A range that runs backwards, such as 5 to 3, names no polygons; std::fill would be given its
    // end before its start.
    if (first > last) continue;
    // `last` is included, hence the + 1. Material lines are applied in file order, so a polygon
    // named by two of them keeps the later one.
    std::fill(entryOfPolygon.begin() + first, entryOfPolygon.begin() + last + 1, entry);
  }
}

template <std::size_t Size>
std::array<std::uint8_t, Size> lowBytes(const std::array<std::int32_t, Size>& numbers) {
  std::array<std::uint8_t, Size> bytes{};
  // Numbers outside 0 to 255 wrap: 256 becomes 0 and -1 becomes 255.
  std::ranges::transform(numbers, bytes.begin(),
                         [](std::int32_t number) { return static_cast<std::uint8_t>(number); });
  return bytes;
}

Material makeMaterial(const mshformat::MaterialHead& head, const mshformat::MaterialKind& kind,
                      const mshformat::MaterialNumbers& numbers) {
  namespace flags = mshformat::materialFlags;
  const mshformat::Drawing drawing = mshformat::drawingOf(head, kind);
  Material material{
      .textured = drawing.textured,
      .gouraud = drawing.gouraud,
      .translucent = (head.flag & flags::translucent) != 0,
      .twoSided = (head.flag & flags::twoSided) != 0,
      .lightOff = drawing.lightOff,
      .gradation = kind.colours > 1,
      .rate = static_cast<std::uint8_t>((head.flag & flags::rateMask) >> flags::rateShift),
      .texture = static_cast<std::uint16_t>(numbers.texture),
  };
  std::ranges::transform(numbers.uv, material.uv.begin(), lowBytes<2>);
  std::ranges::transform(numbers.colours, material.colours.begin(), lowBytes<3>);
  // The copy above has replaced the default white, so a kind without colours needs its first
  // colour set here.
  if (kind.colours == 0) material.colours[0] = neutralTint;
  return material;
}

void readMaterial(FileRec& file, const ObjectRecord& object, std::uint16_t entry,
                  Materials& materials) {
  const std::string_view line = fileGetLine(file);
  const auto head = mshformat::parseMaterialHead(line);
  if (!head) syntaxError(file, exitCodes::materialLine, line);
  // The polygon list is handled before the kind and numbers, so on a line with several faults the
  // list's is the one reported.
  applyMaterial(file, head->polygons, entry, materials.entryOfPolygon);

  const mshformat::MaterialKind* kind = mshformat::findMaterialKind(head->kind);
  // The result is dereferenced unchecked, so materialFault has to return a fault whenever `kind`
  // is null.
  if (!kind) badData(file, *mshformat::materialFault(*head, kind, {}, 0));
  auto numbers = mshformat::parseMaterialNumbers(head->numbers, *kind);
  if (!numbers) {
    // The letter's place in "GCTDH" picks the exit code: a short T line ends the run with
    // shortMaterialLine + 2. A new kind needs its letter in that string as well, since find would
    // otherwise return npos.
    const auto place = static_cast<int>(exitCodes::shortLineKinds.find(kind->letter));
    syntaxError(file, exitCodes::shortMaterialLine + place, line);
  }
  if (const auto fault =
          mshformat::materialFault(*head, kind, *numbers, object.textureNames.size())) {
    badData(file, *fault);
  }
  if (object.oldForm) mshformat::swapCorners(*numbers);
  materials.entries[entry] = makeMaterial(*head, *kind, *numbers);
}

}  // namespace

std::uint64_t PolygonLines::of(std::size_t polygon) const {
  const auto after = std::ranges::upper_bound(runs_, polygon, {}, &Run::polygon);
  const Run& run = *std::prev(after);
  return run.line + (polygon - run.polygon);
}

bool Range::fitsSixteenBits() const {
  using Limits = std::numeric_limits<std::int16_t>;
  // A model without vertices fits: its untouched minimum of 65535 and maximum of -65536 pass both
  // tests.
  return std::ranges::min(minimum) >= Limits::min() && std::ranges::max(maximum) <= Limits::max();
}

Geometry readGeometry(Context& context, const ObjectRecord& object) {
  const FilePtr file = openPly(context, object);
  skipHead(*file, FileKind::ply);

  const Counts& counts = object.counts;
  Geometry geometry{
      .plyPath = std::string(file->path()),
      .vertices = newTable<Vector>(context, counts.vertices, "vertex"),
      .normals = newTable<Vector>(context, counts.normals, "normal"),
      .polygons = newTable<Polygon>(context, counts.polygons, "polygon"),
  };
  for (std::size_t index = 0; index < counts.vertices; ++index) {
    geometry.vertices[index] = readVertex(*file, object.placement, geometry.range);
  }
  for (std::size_t index = 0; index < counts.normals; ++index) {
    geometry.normals[index] = readNormal(*file);
  }
  for (std::size_t index = 0; index < counts.polygons; ++index) {
    geometry.polygons[index] = readPolygon(*file, object.oldForm);
    // file->line() is the line just read, so this has to follow readPolygon directly.
    geometry.polygonLines.add(index, file->line());
  }
  return geometry;
}

Materials readMatLines(Context& context, const ObjectRecord& object) {
  const FilePtr file = openMat(context, object);
  skipHead(*file, FileKind::mat);

  // The extra entry is the default at 0, which stays as constructed. Polygons that no material
  // line names keep pointing to it.
  Materials materials{
      .entries = newTable<Material>(context, object.counts.materials + 1, "material"),
      .entryOfPolygon = std::vector(object.counts.polygons, Materials::defaultEntry),
  };
  // Starts at 1 to leave the default alone; the first material line becomes entry 1.
  for (std::size_t entry = 1; entry < materials.entries.size(); ++entry) {
    readMaterial(*file, object, static_cast<std::uint16_t>(entry), materials);
  }
  return materials;
}

}  // namespace mshbind
