#include "mshconv/list_writer.h"

#include <string>
#include <vector>

#include "mshconv/index_list.h"
#include "mshformat/mat_lines.h"

namespace mshconv {
namespace {

constexpr std::size_t entriesPerGroupLine = 100;

struct MaterialInUse {
  Material material;
  IndexList polygons;
};

/// In the order of their first polygons. With two copies, the lists hold the back faces too.
std::vector<MaterialInUse> materialsInUse(const Model& model, std::size_t copies) {
  std::vector<MaterialInUse> used;
  std::vector<Index> placeOf(model.materials.size(), noIndex);
  const Index count = model.polygons.size();
  for (Index i = 0; i < count * copies; ++i) {
    const Index material = model.polygons[i % count].material;
    if (placeOf[material] == noIndex) {
      placeOf[material] = static_cast<Index>(used.size());
      used.push_back({model.materials[material]});
    }
    used[placeOf[material]].polygons.add(i);
  }
  return used;
}

/// Collects the groups, because their number has to be written before them.
class GroupWriter {
 public:
  GroupWriter(const Model& model, const Options& options)
      : model_(model), doubled_(options.faceMode == FaceMode::doubled) {
    if (options.polygonMode == PolygonMode::allQuadrangles) {
      writeWhole("Quadrangles\t", "Quadrangles(back)\t");
    } else {
      write_kind_list("Triangles", true);
      write_kind_list("Quadrangles", false);
    }

    const std::vector<MaterialInUse> used = materialsInUse(model, 1);
    if (used.size() > 1) {
      writeColours(used, "Color", 0);
      if (doubled_) writeColours(used, "Back", model.polygons.size());
    } else if (doubled_) {
      writeWhole("SurFaces  ", "Backfaces  ");
    }
  }

  void writeTo(dos::Output& file) const {
    file.print("%d\n# Groups\n", groups_);
    file.write(text_.text());
  }

 private:
  /// A group of all the front faces, and one of all the back copies.
  void writeWhole(std::string_view frontHead, std::string_view backHead) {
    const Index count = model_.polygons.size();
    text_.print("%s1  1\n0-%d\n", frontHead, count - 1);
    if (doubled_) text_.print("%s1  1\n%d-%d\n", backHead, count, 2 * count - 1);
    groups_ += doubled_ ? 2 : 1;
  }

  void write_kind_list(const std::string& name, bool triangles) {
    IndexList list;
    for (Index i = 0; i < model_.polygons.size(); ++i) {
      if (model_.polygons[i].isTriangle() == triangles) list.add(i);
    }
    if (list.entries() == 0) return;
    writeGroup(name, "  ", list, 0);
    if (doubled_) writeGroup(name + "(back)", "  ", list, model_.polygons.size());
  }

  void writeColours(const std::vector<MaterialInUse>& used, std::string_view prefix, Index offset) {
    for (const auto& [material, polygons] : used) {
      text_.write("# Color_ID Lines Polygons\n");
      writeGroup(dos::format("%s_%d", prefix, material.number), " ", polygons, offset);
    }
  }

  void writeGroup(std::string_view name, std::string_view gap, const IndexList& list,
                  Index offset) {
    const std::size_t lines = (list.entries() + entriesPerGroupLine - 1) / entriesPerGroupLine;
    text_.print("%s\t%d%s%d\n", name, lines, gap, list.entries());
    list.write_index_list(text_, offset, entriesPerGroupLine);
    text_.write("\n");
    ++groups_;
  }

  const Model& model_;
  bool doubled_;
  dos::StringOutput text_;
  std::size_t groups_ = 0;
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
  GroupWriter(model, options).writeTo(file);
}

}  // namespace mshconv
