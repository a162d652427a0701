/*
 * Writes which polygons belong to which material, and which form the named groups by shape and
 * colour. Both outputs gather polygon numbers into IndexLists, which shorten consecutive numbers
 * to ranges. When faces are doubled, the back copy of polygon i has the number i plus the polygon
 * count: the material lists hold these numbers themselves, while the groups write the front lists
 * again with an offset.
 */
#include "mshconv/list_writer.h"

#include <string>
#include <vector>

#include "mshconv/index_list.h"
#include "mshformat/mat_lines.h"

namespace mshconv {
namespace {

// Both the line count in a group's head and the line breaks in its list come from this, so that
// they agree.
constexpr std::size_t entriesPerGroupLine = 100;

struct MaterialInUse {
  Material material;
  IndexList polygons;
};

/// In the order of their first polygons. With two copies, the lists hold the back faces too.
std::vector<MaterialInUse> materialsInUse(const Model& model, std::size_t copies) {
  std::vector<MaterialInUse> used;
  // Maps a material's index to its place in `used`, with noIndex until its first polygon turns up.
  std::vector<Index> placeOf(model.materials.size(), noIndex);
  const Index count = model.polygons.size();
  for (Index i = 0; i < count * copies; ++i) {
    // With 3 polygons and 2 copies, number 4 is the back of polygon 1 and takes its material. The
    // rising i also keeps the order that IndexList::add needs.
    const Index material = model.polygons[i % count].material;
    if (placeOf[material] == noIndex) {
      placeOf[material] = static_cast<Index>(used.size());
      used.push_back({model.materials[material]});
    }
    used[placeOf[material]].polygons.add(i);
  }
  return used;
}

/// The number of materials that the polygons use.
std::size_t materialsUsed(const Model& model) {
  // Must count as materialsInUse does, since the number of groups is written before those lists
  // are built.
  std::vector<bool> used(model.materials.size());
  std::size_t count = 0;
  for (Index i = 0; i < model.polygons.size(); ++i) {
    const Index material = model.polygons[i].material;
    if (!used[material]) ++count;
    used[material] = true;
  }
  return count;
}

/// Writes the groups straight to their file. Their number comes before them, and is known from
/// the kinds of polygon and the materials in use, so no group is held while the others are found.
class GroupWriter {
 public:
  GroupWriter(const Model& model, const Options& options, dos::Output& file)
      : model_(model),
        doubled_(options.faceMode == FaceMode::doubled),
        wholeQuadrangles_(options.polygonMode == PolygonMode::allQuadrangles),
        file_(file) {}

  void write() {
    const std::size_t colours = materialsUsed(model_);
    file_.print("%d\n# Groups\n", groupCount(colours));
    if (wholeQuadrangles_) {
      writeWhole("Quadrangles\t", "Quadrangles(back)\t");
    } else {
      write_kind_list("Triangles", true);
      write_kind_list("Quadrangles", false);
    }

    if (colours > 1) {
      // One copy lists the fronts only; the back groups reuse these lists, raised by the number of
      // polygons.
      const std::vector<MaterialInUse> used = materialsInUse(model_, 1);
      writeColours(used, "Color", 0);
      if (doubled_) writeColours(used, "Back", model_.polygons.size());
    } else if (doubled_) {
      writeWhole("SurFaces  ", "Backfaces  ");
    }
  }

 private:
  /// Each group of front faces has one of back copies when the faces are doubled.
  [[nodiscard]] std::size_t groupCount(std::size_t colours) const {
    // Must match what write() puts out. With triangles, quadrangles and 3 colours in use, fronts
    // is 2 + 3 = 5, and doubling makes 10 groups.
    std::size_t fronts = 1;
    if (!wholeQuadrangles_) fronts = (hasKind(true) ? 1 : 0) + (hasKind(false) ? 1 : 0);
    if (colours > 1) {
      fronts += colours;
    } else if (doubled_) {
      // The SurFaces group, which stands in for the colour groups; its Backfaces partner comes
      // from the doubling below.
      ++fronts;
    }
    return doubled_ ? 2 * fronts : fronts;
  }

  [[nodiscard]] bool hasKind(bool triangles) const {
    for (Index i = 0; i < model_.polygons.size(); ++i) {
      if (model_.polygons[i].isTriangle() == triangles) return true;
    }
    return false;
  }

  /// A group of all the front faces, and one of all the back copies.
  void writeWhole(std::string_view frontHead, std::string_view backHead) {
    const Index count = model_.polygons.size();
    // A single entry on a single line, so no list is built: 5 polygons give 0-4, and their backs
    // 5-9.
    file_.print("%s1  1\n0-%d\n", frontHead, count - 1);
    if (doubled_) file_.print("%s1  1\n%d-%d\n", backHead, count, 2 * count - 1);
  }

  void write_kind_list(const std::string& name, bool triangles) {
    IndexList list;
    for (Index i = 0; i < model_.polygons.size(); ++i) {
      if (model_.polygons[i].isTriangle() == triangles) list.add(i);
    }
    // A kind without polygons gets no group, just as hasKind leaves it out of the count.
    if (list.entries() == 0) return;
    writeGroup(name, "  ", list, 0);
    if (doubled_) writeGroup(name + "(back)", "  ", list, model_.polygons.size());
  }

  void writeColours(const std::vector<MaterialInUse>& used, std::string_view prefix, Index offset) {
    for (const auto& [material, polygons] : used) {
      file_.write("# Color_ID Lines Polygons\n");
      writeGroup(dos::format("%s_%d", prefix, material.number), " ", polygons, offset);
    }
  }

  void writeGroup(std::string_view name, std::string_view gap, const IndexList& list,
                  Index offset) {
    // Rounds up: 100 entries take 1 line, and 101 take 2.
    const std::size_t lines = (list.entries() + entriesPerGroupLine - 1) / entriesPerGroupLine;
    file_.print("%s\t%d%s%d\n", name, lines, gap, list.entries());
    list.write_index_list(file_, offset, entriesPerGroupLine);
    file_.write("\n");
  }

  const Model& model_;
  bool doubled_;
  bool wholeQuadrangles_;
  dos::Output& file_;
};

}  // namespace

void write_materials(dos::Output& file, const Model& model, const Run& run) {
  namespace flags = mshformat::materialFlags;
  const Options& options = run.options;
  const std::int32_t flag = (options.faceMode == FaceMode::both ? flags::twoSided : 0) |
                            (run.state.normalsMode == NormalsMode::none ? flags::lightOff : 0);
  const std::vector<MaterialInUse> used = materialsInUse(model, options.copies());

  file.print("# Number of Items\n%u\n# Materials\n", used.size());
  for (const auto& [material, polygons] : used) {
    // A lone material covers every polygon and copy, so one range is written in place of its list.
    if (used.size() == 1) {
      file.print("0-%d", model.polygons.size() * options.copies() - 1);  // "0-0" for one polygon
    } else {
      polygons.write_index_list(file, 0, IndexList::oneLine);
    }
    const auto [red, green, blue] = material.colour;
    file.print("\t%d %c C %3d %3d %3d\n", flag, options.smooth ? 'G' : 'F', red, green, blue);
  }
}

void write_groups(dos::Output& file, const Model& model, const Options& options) {
  GroupWriter(model, options, file).write();
}

}  // namespace mshconv
