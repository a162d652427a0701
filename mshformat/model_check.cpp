/*
 * Checks a model's polygons and materials against the sizes of its tables. What a polygon uses
 * depends on its material, and a later material line can replace an earlier one, so ModelCheck
 * stores the polygons as they come and judges them at the end. Material lines are tested as they
 * are added; firstFault, called after everything is in, tests the polygons in turn with the
 * Drawing that the last material left for each.
 */
#include "mshformat/model_check.h"

#include <algorithm>
#include <utility>

#include "platform/dos/format.h"

namespace mshformat {
namespace {

/// The first index that no entry of a table of `count` has, or null. Every polygon is checked, so
/// the words are made apart, only for a fault.
const std::int32_t* outsideIndex(std::span<const std::int32_t> indices, std::size_t count) {
  const auto outside = std::ranges::find_if(indices, [count](std::int32_t index) {
    // The negative test is needed: cmp_greater_equal compares by value, so -1 is below any count.
    return index < 0 || std::cmp_greater_equal(index, count);
  });
  return outside == indices.end() ? nullptr : &*outside;
}

std::string indexFault(std::int32_t index, std::size_t count, std::string_view thing) {
  return dos::format("no %s %d: the model has %u", thing, index, count);
}

}  // namespace

Drawing drawingOf(const MaterialHead& head, const MaterialKind& kind) {
  const bool lightOff = (head.flag & materialFlags::lightOff) != 0;
  // With light off the number of colours decides, so G and H count as Gouraud whatever the shading
  // letter; with light on the letter alone decides.
  return {.textured = kind.textured,
          .lightOff = lightOff,
          .gouraud = lightOff ? kind.colours > 1 : head.shading == 'G'};
}

UsedIndices usedIndices(std::int32_t type, const Drawing& drawing) {
  switch (type & polygonTypes::mask) {
    case polygonTypes::line:
      return {2, 0};
    // A sprite has one vertex index; the next two vertex slots hold its width and height.
    case polygonTypes::sprite:
      return {1, 0};
    case polygonTypes::triangle:
    case polygonTypes::quadrangle: {
      const std::size_t corners = (type & polygonTypes::mask) == polygonTypes::triangle ? 3 : 4;
      // Normals matter only with light: a lit quadrangle uses 4 when Gouraud and 1 when flat.
      return {corners, drawing.lightOff ? 0 : drawing.gouraud ? corners : 1};
    }
    default:
      return {};
  }
}

std::optional<std::string> polygonFault(const PolygonLine& polygon, const Drawing& drawing,
                                        std::size_t vertexCount, std::size_t normalCount) {
  const std::int32_t type = polygon.type & polygonTypes::mask;
  const bool sprite = type == polygonTypes::sprite;
  if (sprite && !drawing.textured) return "a sprite needs a textured material";
  // Has to come before usedIndices, which gives an unknown type no indices and so would let it
  // through.
  if (!isKnownType(type)) return dos::format("no type %d", type);

  const UsedIndices used = usedIndices(type, drawing);
  if (const auto* index =
          outsideIndex(std::span(polygon.vertices).first(used.vertices), vertexCount)) {
    return indexFault(*index, vertexCount, "vertex");
  }
  if (const auto* index =
          outsideIndex(std::span(polygon.normals).first(used.normals), normalCount)) {
    return indexFault(*index, normalCount, "normal");
  }
  const std::int32_t width = polygon.vertices[1];
  const std::int32_t height = polygon.vertices[2];
  // Each side must lie in 0 to 65535, so 65536 and -1 are refused.
  if (sprite && !(std::in_range<std::uint16_t>(width) && std::in_range<std::uint16_t>(height))) {
    return dos::format("a sprite cannot be %dx%d", width, height);
  }
  return std::nullopt;
}

std::optional<std::string> listFault(const PolygonList& list, std::size_t polygonCount) {
  for (const auto [first, last] : list.ranges) {
    // Both ends are inclusive, and a range with first above last is empty and passes. In a model
    // of 10 polygons, 8 to 10 yields "no polygon 10".
    if (first <= last && (first < 0 || std::cmp_greater_equal(last, polygonCount))) {
      return dos::format("no polygon %d: the model has %u", first < 0 ? first : last, polygonCount);
    }
  }
  return std::nullopt;
}

std::optional<std::string> materialFault(const MaterialHead& head, const MaterialKind* kind,
                                         const MaterialNumbers& numbers, std::size_t textureCount) {
  // Must stay first, as the tests below dereference `kind`.
  if (!kind) return dos::format("no material kind '%c'", head.kind);
  if (kind->textured &&
      (numbers.texture < 0 || std::cmp_greater_equal(numbers.texture, textureCount))) {
    return dos::format("no texture %d: the model has %u", numbers.texture, textureCount);
  }
  // With 300 textures, number 256 passes the test above and fails here.
  if (kind->textured && numbers.texture > maxTextureNumber) {
    return dos::format("texture %d: a material can use the first %d textures only", numbers.texture,
                       maxTextureNumber + 1);
  }
  return std::nullopt;
}

// Starts each polygon with a default Drawing, which stays if no material names that polygon. The
// polygon count must not be negative, since the cast would make it a huge size.
ModelCheck::ModelCheck(PlyCounts counts, std::size_t textureCount)
    : counts_(counts),
      textureCount_(textureCount),
      drawingOfPolygon_(static_cast<std::size_t>(counts.polygons)) {
  polygons_.reserve(drawingOfPolygon_.size());
}

// The order of calls gives the polygon numbers. No more may be added than the count announced,
// because firstFault uses the same index in drawingOfPolygon_.
void ModelCheck::addPolygon(const PolygonLine& polygon) { polygons_.push_back(polygon); }

std::optional<std::string> ModelCheck::addMaterial(const MaterialHead& head,
                                                   const MaterialKind* kind,
                                                   const MaterialNumbers& numbers) {
  return addMaterial(head, parsePolygonList(head.polygons), kind, numbers);
}

std::optional<std::string> ModelCheck::addMaterial(const MaterialHead& head,
                                                   const PolygonList& list,
                                                   const MaterialKind* kind,
                                                   const MaterialNumbers& numbers) {
  // The tests all run before the fill, so a refused line changes nothing, and the fill can rely on
  // ranges within the table and a kind that is not null.
  if (list.malformed) return dos::format("bad polygon list: %s", list.rest);
  if (auto fault = listFault(list, drawingOfPolygon_.size())) return fault;
  if (auto fault = materialFault(head, kind, numbers, textureCount_)) return fault;
  const Drawing drawing = drawingOf(head, *kind);
  for (const auto [first, last] : list.ranges) {
    if (first > last) continue;
    // Adding 1 takes in the inclusive end: 3 to 5 sets three entries. A later line overwrites an
    // earlier one.
    std::fill(drawingOfPolygon_.begin() + first, drawingOfPolygon_.begin() + last + 1, drawing);
  }
  return std::nullopt;
}

std::optional<ModelCheck::Fault> ModelCheck::firstFault() const {
  const auto vertices = static_cast<std::size_t>(counts_.vertices);
  const auto normals = static_cast<std::size_t>(counts_.normals);
  for (std::size_t index = 0; index < polygons_.size(); ++index) {
    if (auto what = polygonFault(polygons_[index], drawingOfPolygon_[index], vertices, normals)) {
      return Fault{index, std::move(*what)};
    }
  }
  return std::nullopt;
}

}  // namespace mshformat
