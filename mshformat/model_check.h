// The checks that mshbind makes of a model before it links it: every index that a packet uses is
// within the model, every material line names polygons and a texture that the model has, and a
// sprite is textured. The tools that rewrite a model make them too, so that nothing they pass is
// refused later. Faults are told in words; each tool gives them its own message and code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mshformat/mat_lines.h"
#include "mshformat/ply_lines.h"
#include "mshformat/polygon_list.h"

namespace mshformat {

/// What of a material decides which of a polygon's indices are used. The default is lit and flat.
struct Drawing {
  bool textured = false;
  bool lightOff = false;
  bool gouraud = false;
};

/// Without light, the corners' colours are all there is to shade between.
Drawing drawingOf(const MaterialHead& head, const MaterialKind& kind);

/// How many of a polygon's vertex and normal indices its packet holds, from the first.
struct UsedIndices {
  std::size_t vertices = 0;
  std::size_t normals = 0;
};

/// A line uses two vertices and a sprite one, and neither uses normals.
UsedIndices usedIndices(std::int32_t type, const Drawing& drawing);

/// What is wrong with a polygon in the current form, drawn so, in a model of so many vertices and
/// normals.
std::optional<std::string> polygonFault(const PolygonLine& polygon, const Drawing& drawing,
                                        std::size_t vertexCount, std::size_t normalCount);

/// What is wrong with a material line's list, in a model of so many polygons.
std::optional<std::string> listFault(const PolygonList& list, std::size_t polygonCount);

/// What is wrong with a material line's kind and texture, in a model of so many textures. `kind`
/// is null for a letter that is no kind.
std::optional<std::string> materialFault(const MaterialHead& head, const MaterialKind* kind,
                                         const MaterialNumbers& numbers, std::size_t textureCount);

/// The polygons of a whole model and the drawing that its materials give each, for a tool that
/// reads the model line by line and checks it as mshbind would.
class ModelCheck {
 public:
  ModelCheck(PlyCounts counts, std::size_t textureCount);

  /// In the order of the PLY file, in the current form.
  void addPolygon(const PolygonLine& polygon);

  /// Takes a material line, and tells what is wrong with it. A polygon keeps the last material
  /// that names it.
  std::optional<std::string> addMaterial(const MaterialHead& head, const MaterialKind* kind,
                                         const MaterialNumbers& numbers);
  /// The same, for a caller that has read the line's list already.
  std::optional<std::string> addMaterial(const MaterialHead& head, const PolygonList& list,
                                         const MaterialKind* kind, const MaterialNumbers& numbers);

  /// The first polygon at fault, by its number, and what is wrong with it.
  struct Fault {
    std::size_t polygon;
    std::string what;
  };
  [[nodiscard]] std::optional<Fault> firstFault() const;

  [[nodiscard]] std::span<const PolygonLine> polygons() const { return polygons_; }

 private:
  PlyCounts counts_;
  std::size_t textureCount_;
  std::vector<PolygonLine> polygons_;
  std::vector<Drawing> drawingOfPolygon_;
};

}  // namespace mshformat
