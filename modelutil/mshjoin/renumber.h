// Reads the files of one input set, and renumbers their lines for their place in the joined set.
// Each reader gives all the lines of its file, or throws modelutil::InputFailure.
#pragma once

#include <cstdint>
#include <string>

#include "modelutil/common/set_file.h"
#include "mshformat/model_check.h"

namespace mshjoin {

/// One table of an input.
struct Table {
  std::int32_t offset = 0;  ///< The number that its first item has in the joined set.
  std::int32_t count = 0;
  std::string lines;  ///< Each ended by dos::endLine, to be written as they stand.
};

struct Tables {
  Table vertices;
  Table normals;
  Table polygons;
  Table materials;
  Table groups;
  Table textures;
};

/// Each changes `tables` only when it succeeds. The last two check their lines against the counts
/// of the polygons and the textures, and readMat checks the model as the linker would.
mshformat::ModelCheck readPly(modelutil::SetFile& file, Tables& tables);
void readMat(modelutil::SetFile& file, Tables& tables, mshformat::ModelCheck& check);
void readGrp(modelutil::SetFile& file, Tables& tables);

/// Whether the line is what writePolygonLine writes for the polygon read from it, so that it may
/// be kept as it stands. False also for some numbers too long to be judged quickly.
bool isWrittenPolygonLine(std::string_view line, const mshformat::PolygonLine& polygon);

/// Adds the group that holds all polygons of the input.
void addInputGroup(std::string_view name, Tables& tables);

}  // namespace mshjoin
